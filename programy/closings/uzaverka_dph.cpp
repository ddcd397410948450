/*
 * Shows a VAT return in a window of tabs, lets the user overwrite its amounts and prints it. The
 * layout supplies the pages, their lines and the computed rows, so one form serves both registered
 * layouts. nacti() gathers the documents into m_return on opening, on a change of period or
 * sources and after a document is edited from the list; a typed amount takes the other way, from
 * its box into the return. Changes to the firm's record are saved as they are made. When documents
 * are saved elsewhere, the return gathers itself again unless it holds typed amounts.
 */
#include "programy/closings/uzaverka_dph.h"

#include "core/pairing.h"
#include "core/print_data.h"
#include "programy/closings/vat_return.h"
#include "programy/closings/vat_sheet.h"
#include "programy/framework/binder.h"
#include "programy/framework/drill_down.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/grid.h"
#include "programy/framework/grid_export.h"
#include "programy/framework/layout_table.h"
#include "programy/framework/saving.h"
#include "programy/framework/scrolled.h"
#include "programy/framework/theme.h"
#include "programy/framework/workspace.h"
#include "schema/tables.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTabWidget>

namespace zepo {
namespace {

// The value of fyz_prav for which payerPage() hides the fields of a company.
constexpr int naturalPerson = 1;
/// In characters. On a wider page the eye would lose the way from a caption to its amount.
constexpr int widestPage = 120;

// The columns of the documents behind the return. A rate of zero is shown as a number, since a
// blank would look like a missing rate.
GridColumns listColumns()
{
    return {col(f::datum, "Datum", 11).tip("Datum zdanitelného plnění").sorted(),
            col(f::doklad, "Doklad", 16).picture(documentNumberPicture),
            col(f::radek_priznani, "Řádek", 8),
            col(f::dph_proc, "DPH%", 8).blankZero(false),
            col(f::sumzaklad, "Základ", 16),
            col(f::sumdph, "DPH", 16)};
}

class UzaverkaDph : public Pform, public Printable {
public:
    // The binder is built on m_firma, so the record is declared and loaded before it. Record "1"
    // of the table must exist, because value() is taken without a test. The layout is kept by
    // reference and must outlive the form.
    UzaverkaDph(const Opening& opening, const VatLayout& layout)
        : Pform(opening),
          m_layout(layout),
          m_return(context(), layout),
          m_firma(db().find(t::firma, "1").value()),
          ui(*this, m_firma),
          m_list(*new Grid(*this, "Grid1", listColumns()))
    {
        setObjectName(layout.objectName);
        setWindowTitle("Uzávěrka DPH");
        setHelpId(170);
        // Runs for the fields bound through this binder, which is why the form needs no command
        // for saving the firm.
        ui.onChange([this](const AnyField&) { saveFirm(); });
        m_list.setAccessibleName("Opis dokladů");

        // Starts empty, since the number of pages in the middle depends on the layout.
        QTabWidget& frame = pages({});
        frame.setDocumentMode(true);
        addPage(frame, {"Výpočet", "Nastavení výpočtu a výstup daňové povinnosti",
                        scrolled(resultPage(), widestPage)});
        for (const VatPage& page : layout.pages)
            addPage(frame, {page.caption, page.tip, scrolled(sheet(page.lines), widestPage)});
        addPage(frame, {"Nacionále", "Nacionále plátce", scrolled(payerPage(), widestPage)});
        // The page that addPage() returns is passed on, because the command for editing a document
        // is offered within it only.
        offerCommands(addPage(
            frame, {"Opis dokladů", "Opis dokladů zaúčtovaných do přiznání DPH podle výběru", m_list}));
        // Above the pages, since each of them shows figures of the return.
        QLabel& outdated =
            note("Od výpočtu byly uloženy doklady, které přiznání nezahrnuje. Přepočte se, když "
                 "změníte období či zdroje dokladů, nebo na vaši žádost před tiskem; přepsané "
                 "částky se tím ztratí.");
        outdated.setObjectName("neaktualni");
        setLook(&outdated, Look::Strong);
        // In line with the pages' text below it.
        outdated.setContentsMargins(8, 6, 8, 2);
        showWhen(outdated, [this] { return isOutdated(); });
        setContent(column({outdated, frame}), false);
        // Documents saved meanwhile elsewhere count as soon as the return is looked at again.
        connect(this, &Pform::activated, this, [this] { catchUpSoon(); });
        // Takes the same path as activation; the queued call decides whether the form is the
        // active one and still needs gathering.
        connect(this, &Pform::outdated, this, [this] { catchUpSoon(); });
    }

    PrintData printData() override
    {
        const BookedTax& booked = m_return.booked();
        PrintData data{.list = m_list.rows(),
                       .current = m_list.currentRow(),
                       .tables = {{"radky", printedVatSheet(m_layout, m_return.radky, m_firma)}},
                       .fields = {f::sumzaklad, f::sumdph, f::kraceny}};
        // The period code is passed only when the form asks for it. Otherwise a code left in the
        // firm's record from an earlier return would be printed.
        return data.set(Field<QString>("nadpis"), m_return.nadpis())
            .set(Field<QString>("kod_obdobi"), asksPeriodCode() ? m_firma[f::kod_dph] : QString())
            .set(Field<Money>("zauctovano"), booked.liability())
            .set(Field<Money>("zaokrouhleni"), m_return.zaokrouhleni());
    }

    /// The form has no "Uložit", so what is being typed into a field of the firm is kept too.
    void cancel() override
    {
        // A field that cannot be left keeps the form open, and nothing is saved.
        if (!leaveControl())
            return;
        saveFirm();
        zavrit();
    }

private:
    void started() override { nacti(); }

    // Gathers the return anew and gives up the typed amounts. The flags are set only after the
    // gathering: isOutdated() is the reverse of zmenenVyber(), so setting it to true marks the
    // return as current, and refresh() then hides the note above the pages.
    void nacti()
    {
        m_list.setRows({});
        m_return.nacti();
        m_list.setRows(m_return.tempDph());
        m_typed = false;
        setZmenenVyber(true);
        refresh();
    }

    /// Whether documents were saved since the return was gathered.
    bool isOutdated() const { return !zmenenVyber(); }

    /// Gathers the return again once documents were saved, unless that would discard what the user typed
    /// into it: then the return says that it is outdated, and the print asks.
    void catchUpSoon()
    {
        // Queued, so that the gathering starts after the signal's handlers have finished. If
        // activation and a save both queue a call, the first one gathers and the second finds the
        // return current and does nothing.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The state may have changed while the call waited. A form that is not active is
                // left as it is, since its next activation queues the call again.
                if (isClosed() || !isOutdated() || workspace().activeForm() != this)
                    return;
                // Gathering would discard the typed amounts, so only the note is brought up to
                // date.
                if (m_typed)
                    refresh();
                else
                    nacti();
            },
            Qt::QueuedConnection);
    }

    /// False when the user would rather not print.
    bool upToDateForPrint()
    {
        if (!isOutdated())
            return true;
        // The question is asked only when typed amounts are at stake; without them the return is
        // gathered at once. With an answer other than Ano it is printed as displayed.
        if (m_typed
            && messagebox(question(
                   "Uzávěrka DPH",
                   "Od výpočtu přiznání byly uloženy doklady, které v něm nejsou.\nPřepočítat přiznání před tiskem?",
                   "Přepočtem se ztratí částky přepsané v přiznání. Odpovíte-li Ne, vytiskne se přiznání tak, jak je "
                   "zobrazeno."))
                   != Button::Ano)
            return true;
        nacti();
        return true;
    }

    // Saves a copy and takes it over only after success. After a failed save m_firma still counts
    // as changed, so the next call tries again; an unchanged record is not saved at all.
    void saveFirm()
    {
        Record copy = m_firma;
        if (copy.changed() && ulozittabulky(context(), [&] { db().update(copy); }))
            m_firma = copy;
    }

    // Decides both whether the field for the code is visible and whether the code is printed.
    bool asksPeriodCode() const { return m_layout.hasPeriodCode && m_return.isLastPeriod(); }

    void offerCommands(QWidget& listPage)
    {
        offer(Command::tcmdprint, [this] {
            // The field being edited is left first, so that an amount just typed is in the return
            // and in m_typed before the question of gathering again arises.
            if (leaveControl() && upToDateForPrint())
                workspace().call("tisk", Arguments{objectName()}.with(static_cast<Pform*>(this)));
        });
        offer(Command::tcmdexcel, [this] { tcmdexcel(m_list); });
        offerDrillDown(m_list, listPage);
        // Opens the document behind the current row, found by its modul and spojeni. The return is
        // gathered afterwards whatever came of the editing, and typed amounts go with it.
        offer(Command::tcmdedit,
              [this] {
                  openDocument(workspace(), m_list.current()[f::modul], m_list.current()[f::spojeni]);
                  nacti();
              })
            .within(listPage)
            .when([this] { return m_list.hasRows(); });
    }

    QWidget& resultPage()
    {
        return column({periodLine(), sourceBoxes(), sheet(m_layout.result), bookedTaxBox()});
    }

    QWidget& periodLine()
    {
        // Stays null for a layout without a period code.
        QWidget* periodCode = nullptr;
        if (m_layout.hasPeriodCode)
            periodCode = &ui.combo(f::kod_dph, withEmpty(verbatim({"Q", "M", "Q2", "M10"})))
                              .tip("Kód zdaňovacího období následujícího roku")
                              .visibleWhen([this] { return asksPeriodCode(); });
        // Another period means other documents and so runs nacti(). Rounding only recalculates the
        // return, and the list and m_typed stay as they are.
        return row({"Daňové období",
                    ui.combo(m_return.obdobi, numbered(m_return.periodNames()))
                        .named("OBDOBI1")
                        .tip("Filtr období")
                        .onChange([this] { nacti(); }),
                    ui.check(m_return.zaokrouhlit, "Zaokrouhlit")
                        .named("ZAOKROUHLIT1")
                        .tip("Zaokrouhlit na celé koruny")
                        .onChange([this] { m_return.prepocti(); }),
                    "Kód zdaňovacího období", periodCode});
    }

    QWidget& sourceBoxes()
    {
        // Each box writes straight into a flag of m_return.sources, which lives as long as the
        // form, and then gathers again, because the set of documents has changed.
        const auto box = [this](bool& source, const char* name, const char* caption, const char* tip) {
            return Item(ui.check(source, caption).named(name).tip(tip).onChange([this] { nacti(); }));
        };
        VatSources& sources = m_return.sources;
        return row({box(sources.prijate, "PRIJATE1", "Faktury přijaté", "Filtr faktur přijatých"),
                    box(sources.vydane, "VYDANE1", "Faktury vydané", "Filtr faktur vydaných"),
                    box(sources.pokladna, "POKLADNA1", "Pokladna", "Filtr pokladních dokladů"),
                    box(sources.banka, "BANKA1", "Banka", "Filtr bankovních dokladů"),
                    box(sources.interni, "INTERNI1", "Interní doklady", "Filtr interních dokladů"),
                    box(sources.leasingy, "LEASINGY1", "Splátky", "Filtr leasingů")});
    }

    QWidget& bookedTaxBox()
    {
        // The amount is captured by reference and read whenever the box is shown anew. This relies
        // on booked() returning the same object each time, with nacti() changing its values in
        // place.
        const auto figure = [this](const Money& amount, const char* name, const QString& tip) {
            return Item(ui.say([&amount] { return amount; }).picture(vatAmountPicture).named(name).tip(tip));
        };
        const BookedTax& booked = m_return.booked();
        const QString output = "Daň na výstupu";
        const QString input = m_layout.inputTaxHeading;
        const QString reduced = "se sníženou sazbou daně";
        const QString standard = "se základní sazbou daně";
        return group("Součty daní zaúčtovaných v  účetnictví",
                     layoutTable({
                         {"včetně plnění bez nároku na odpočet a bez krácení odpočtu", output, input},
                         {reduced, figure(booked.snizenaVystup, "SnizenaVystup", output + ' ' + reduced),
                          figure(booked.snizenaVstup, "SnizenaVstup", input + ' ' + reduced)},
                         {standard, figure(booked.zakladniVystup, "ZakladniVystup", output + ' ' + standard),
                          figure(booked.zakladniVstup, "ZakladniVstup", input + ' ' + standard)},
                         {"Rozdíl daňové povinnosti a daní zaúčtovaných v účetnictví\n"
                          "(zaokrouhlení, plnění bez nároku, krácený odpočet)",
                          "",
                          ui.say([this] { return m_return.zaokrouhleni(); })
                              .picture(vatAmountPicture)
                              .named("Zaokrouhleni")
                              .tip("Rozdíl daňové povinnosti a daní zaúčtovaných v účetnictví")},
                     }));
    }

    QWidget& sheet(const VatLines& lines)
    {
        // vatSheet() arranges the lines and calls back into this form for each box, so the boxes
        // are bound to this form's return and firm.
        return vatSheet(lines, {std::bind_front(&UzaverkaDph::amountBox, this),
                                std::bind_front(&UzaverkaDph::coefficientBox, this)});
    }

    QWidget& amountBox(VatCell cell)
    {
        // The box is bound to the amount inside the return itself, so what is typed, gathered or
        // recalculated is one and the same value.
        Money& amount = m_return.radky[cell];
        // A computed row is shown as text and cannot be typed over; the other rows get an input.
        const bool computed = std::ranges::count(m_layout.computedRows, cell.row) > 0;
        QWidget& box = computed ? static_cast<QWidget&>(ui.say(amount).picture(vatAmountPicture).strong())
                                : ui.number(amount).picture(vatAmountPicture).onChange([this, cell] {
                                      // From now on a saved document no longer makes the return
                                      // gather by itself. The typed value is already in radky when
                                      // it is passed to type().
                                      m_typed = true;
                                      m_return.type(cell, m_return.radky[cell]);
                                  });
        box.setObjectName(cell.name());
        // Columns are numbered from zero, so the first column of row 5 is announced as "Řádek 5,
        // sloupec 1".
        box.setAccessibleName(QString("Řádek %1, sloupec %2").arg(cell.row).arg(int(cell.column) + 1));
        return box;
    }

    QWidget& coefficientBox(const Field<Decimal>& field)
    {
        // Exactly 1 is accepted; 1.01 is refused with a message.
        const auto atMostOne = [this](const Value& value) {
            const bool valid = value.as<Decimal>() <= 1;
            if (!valid)
                messagebox(inputError("Chyba výpočtu.", "Koeficient nemůže být větší než 1."));
            return valid;
        };
        QWidget& box = ui.number(field).picture(vatCoefficientPicture).validate(atMostOne).onChange([this] {
            // The return keeps its own koef_zal, so it has to be copied from the firm before
            // recalculating, or the old coefficient would be used. This runs for either of the two
            // coefficients.
            m_return.koef_zal = m_firma[f::koef_zal];
            m_return.prepocti();
        });
        box.setAccessibleName(field == f::koef_zal ? "Koeficient" : "Vypořádací koeficient");
        return box;
    }

    QWidget& payerPage()
    {
        const auto isCompany = [this] { return m_firma[f::fyz_prav] != naturalPerson; };
        auto& person = ui.options(f::fyz_prav, numbered({"Fyzická osoba", "Právnická osoba"})).horizontal();
        person.option(0).setToolTip("Pro fyzickou osobu");
        person.option(1).setToolTip("Pro právnickou osobu");
        // Made ahead of the table, because its row has no caption and the field needs an
        // accessible name of its own.
        auto& secondActivity = ui.text(f::cinnost2).chars(60).tip("Obory hlavní činnosti firmy");
        secondActivity.setAccessibleName("Hlavní činnosti, druhý řádek");
        return fields({
            {person},
            {"Finanční úřad", ui.text(f::urad).tip("Název finančního úřadu")},
            {"Obchodní jméno",
             ui.text(f::firma_dph).chars(60).tip("Celé obchodní jméno firmy").visibleWhen(isCompany)},
            {"Dodatek", ui.text(f::dodatek).tip("Dodatek obchodního jména").visibleWhen(isCompany)},
            {"Příjmení", ui.text(f::prijmeni).tip("Příjmení odpovědné osoby")},
            {"Jméno", ui.text(f::jmeno).tip("Jméno odpovědné osoby")},
            {"Titul", ui.text(f::titul).tip("Titul odpovědné osoby")},
            {"Postavení", ui.text(f::postaveni)
                              .chars(60)
                              .tip("Postavení odpovědné osoby ve firmě")
                              .visibleWhen(isCompany)},
            {"Hlavní činnosti", ui.text(f::cinnost1).chars(60).tip("Obory hlavní činnosti firmy")},
            {secondActivity},
        });
    }

    const VatLayout& m_layout;
    VatReturn m_return;
    Record m_firma;
    Binder ui;
    Grid& m_list;
    /// The user has put an amount of their own in place of a gathered one.
    bool m_typed = false;
};

} // namespace

// Both names open the same form and differ in the layout alone. Factories are used because the
// constructor needs that layout beside the opening, and the form keeps a reference to what
// vatLayout2004() or vatLayout2009() returns.
void registerUzaverkaDph(FormRegistry& registry)
{
    registry.addFactory("uzaverka_dph_2004", [](const Opening& opening) {
        return std::make_unique<UzaverkaDph>(opening, vatLayout2004());
    });
    registry.addFactory("uzaverka_dph_2009", [](const Opening& opening) {
        return std::make_unique<UzaverkaDph>(opening, vatLayout2009());
    });
}

} // namespace zepo
