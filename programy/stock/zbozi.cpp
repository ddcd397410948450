/*
 * Shows the goods cards in a list with further pages for the selected card's stock by location,
 * its movements, and an import. The stock and movement pages take the card from the list's current
 * row and read their data when shown, and the stock page also when its date changes. That same
 * date goes into the printed data. Opened as a pick list, the form returns the chosen card's code.
 */
#include "core/dialogue.h"
#include "core/event_log.h"
#include "programy/framework/ciselnik.h"
#include "programy/framework/drill_down.h"
#include "programy/framework/filter_grid.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/saving.h"
#include "programy/framework/workspace.h"
#include "programy/stock/import_page.h"
#include "programy/stock/movements.h"
#include "programy/stock/stock_by_location.h"
#include "programy/stock/stock_forms.h"
#include "schema/fields.h"
#include "schema/tables.h"

#include <QTabWidget>

namespace zepo {
namespace {

constexpr const char* editor = "zbozi_edit";
constexpr const char* price = "999 999 999.9999";
// Declared just for `printData`, which passes the day of the stock figures to the print under this
// name.
constexpr Field<QDate> kdatu{"kdatu"};

/// Without the pictures, which would make a long list slow to read.
View pzbozi()
{
    // The left join keeps cards whose supplier is not in the address book, or that have none;
    // their `firma` is then empty, not null.
    return {"pzbozi", R"(
        SELECT 0 AS vyber, z.cislo, z.skupina, z.nazev, z.dodavatel, z.cislo_dod, z.zasoby, z.minimum, z.vbaleni,
               z.nakupni_cena, z.prod_zaklad, z.dph_proc, z.prod_cena, z.nesleva, z.prum_porizeni,
               z.posl_porizeni, z.cca_porizeni, z.jednotka, z.hmotnost, z.poznamka, z.uzavreno,
               coalesce(a.firma, '') AS firma
        FROM zbozi z LEFT JOIN adresar a ON a.cislo = z.dodavatel WHERE {where})",
            "cislo COLLATE czech"};
}

ListDescription cards(bool isVatPayer)
{
    // For someone who does not pay VAT, the rate and the price with VAT are hidden and not left
    // out, so the set of columns is the same for everyone.
    const GridColumns columns{
        markColumn(),
        col(f::cislo_text, "Číslo", 14).tip("Číslo zboží").sorted(),
        col(f::nazev, "Název", 28).tip("Název zboží").stretch(),
        col(f::zasoby, "Zásoby", 10).tip("Zásoby na všech skladových lokacích"),
        col(f::prod_zaklad, "Kusová cena", 13).tip("Doporučená prodejní cena bez DPH").picture(price),
        col(f::dph_proc, "DPH%", 5).tip("Sazba DPH").picture("99").blankZero().hidden(!isVatPayer),
        col(f::prod_cena, "Cena s DPH", 12).tip("Doporučená prodejní cena s DPH").hidden(!isVatPayer),
        col(f::cca_porizeni, "Zásoby v poř.ceně", 16).tip("Zásoby v pořizovací ceně").hidden(),
        col(f::prum_porizeni, "Prům. poř.cena", 14).tip("Průměrná pořizovací cena").picture(price),
        col(f::posl_porizeni, "Posl.poř.cena", 14).tip("Poslední pořizovací cena").picture(price).hidden(),
        col(f::jednotka, "Jednotka", 8).hidden(),
        col(f::skupina, "Skupina", 8).hidden(),
        col(f::firma_nazev, "Dodavatel", 24).tip("Dodavatel zboží").hidden(),
        col(f::cislo_dod, "Číslo dod.", 14).tip("Číslo zboží dodavatele").hidden(),
        col(f::minimum, "Minimum", 10).tip("Minimální zásoba pro přiobjednání").hidden(),
        col(f::poznamka, "Poznámka", 24).hidden(),
    };
    return {
        .objectName = "ZbožíKarta",
        .caption = "Zboží",
        .helpId = 177,
        .view = pzbozi(),
        .key = f::cislo_text,
        .columns = columns,
        .filter = shippedFilter("zbozi"),
        .pageTip = "Přehled zboží",
    };
}

GridColumns stockColumns()
{
    return {
        col(f::kod, "Sklad", 6).tip("Skladová lokace"),
        col(f::popis, "Popis", 32).stretch(),
        col(f::zasoby, "Zásoby", 14).tip("Zásoby na skladové lokaci"),
        col(f::vcene, "V pořizovací ceně", 17).tip("Průměrná pořizovací cena"),
    };
}

GridColumns movementColumns()
{
    return withMovementColumns({movementSeriesColumn(), movementNumberColumn(), movementDateColumn()},
                               "Text");
}

Message deleteQuestion(const Record& card)
{
    // Starts from the common question about deleting a code, which receives the card's number and
    // name, and replaces the wording with that for goods.
    Message message = deleteCodeQuestion(card[f::cislo_text], card[f::nazev]);
    message.text = "Opravdu vymazat zboží ?";
    message.expanded =
        "Vymazat kartu zboží lze jen, pokud na něj není zaúčtován žádný doklad. Program provede kontrolu a pokud nalezne zaúčtovaný doklad s tímto zbožím ohlásí chybu.";
    return message;
}

/// The goods catalogue, which is also the pick list of every goods field.
class Zbozi : public ListForm {
public:
    explicit Zbozi(const Opening& opening)
        : ListForm(opening, cards(opening.workspace.context().isVatPayer()))
    {
        // A new card is opened as `N` with the key 0; `editCard` passes `E` with the code of the
        // current card.
        offerOnList(Command::tcmdnew, [this] { callEditor(editor, {"N", 0}); });
        offerOnRow(Command::tcmdedit, [this] { editCard(); });
        offerCopy(editor);
        offerOnRow(Command::tcmddelete, [this] { deleteCard(current()); });
        offerListPrint();
        addStockPage();
        addMovementsPage();
        addPage({"&Import", "Import číselníku zboží", m_import.content()});
        connect(&frame(), &QTabWidget::currentChanged, this, [this] { enableTabs(); });
        if (isPickList())
            startPicking(arguments()[0]);
    }

    PrintData printData() override
    {
        PrintData data = ListForm::printData();
        // Covers every card that the list holds at the moment, not just the selected one, on the
        // day set on the stock page.
        data.tables["TempZasoby"] = holdings(db(), grid().rows(), m_kdatu);
        // This field is declared beside the stock calculation and not in the schema, so the print
        // has to be given it separately.
        data.fields.push_back(f::vcene);
        return data.set(kdatu, m_kdatu);
    }

    QString helpSection() const override
    {
        switch (frame().currentIndex()) {
        case Zasoby:
            return "Zásoby";
        case Pohyby:
            return "Pohyby";
        case Import:
            return m_import.helpSection();
        default:
            return {};
        }
    }

private:
    // The values are tab positions. `ListForm` brings the first two and the constructor adds the
    // others in this order; moving a page without its value would mislead the help, the enabling
    // of tabs and the refresh of the stock page.
    enum Tab { Denik, Filtr, Zasoby, Pohyby, Import };

    QTabWidget& frame() const { return *findChild<QTabWidget*>(); }
    QString currentCode() const { return currentKey().as<QString>(); }

    void startPicking(const Value& typed)
    {
        // If the code already in the field belongs to a closed card, the filter on closed cards is
        // emptied so that the list can show it. `rtrim` lets a code with trailing blanks match.
        if (db().exists("SELECT 1 FROM zbozi WHERE cislo = rtrim(?) AND uzavreno", typed))
            filter().setValue("Uzavřeno", {});
        offer(Command::tcmdvybrat, [this] { closeWith(currentCode()); });
    }

    void editCard()
    {
        // The list is read again after the editor closes, since the card's values may have
        // changed.
        workspace().call(editor, {"E", currentKey()});
        nactivyber();
    }

    void deleteCard(const Record& card)
    {
        const auto remove = [&] {
            // The count of deleted rows decides about the log: if the card is already gone, it is
            // 0 and no deletion is recorded.
            if (db().exec("DELETE FROM zbozi WHERE cislo = ?", card[f::cislo_text]) > 0)
                logEvent(context(), "G", EventType::Deleted, card[f::cislo_text]);
        };
        // The other views are refreshed only if the user agreed and the deletion went through. The
        // list below is read again in either case.
        if (context().confirm(deleteQuestion(card)) && ulozittabulky(context(), remove))
            workspace().aktualizujPrehledy();
        if (nactivyber())
            grid().setCurrentRow(0);
    }

    void enableTabs()
    {
        // Import can be entered from the list only, so from the stock page the way leads back
        // through the first tab. While Import is shown it must stay enabled itself, and the filter
        // and the stock page are shut off. The movements tab is not touched here.
        const int shown = frame().currentIndex();
        frame().setTabEnabled(Filtr, shown != Import);
        frame().setTabEnabled(Zasoby, shown != Import);
        frame().setTabEnabled(Import, shown == Denik || shown == Import);
    }

    void addStockPage()
    {
        // One function serves both the opening of the page and a change of its date, so the two
        // show the same figures.
        const auto show = [this] { showStock(); };
        QWidget& day =
            Binder(*this).date(m_kdatu).named("txtKdatu").tip("Filtr data výpočtu zásob").onChange(show);
        m_stock->setAccessibleName("Zásoby na skladových lokacích");
        QWidget& page = addPage({"Zás&oby", "Zásoby na skladových lokacích vybraného zboží",
                                 column({row({"Zásoby k datu", day}), m_stock}), show});
        offerPrint().within(page);
        // The condition is never true, so the export to Excel stays off on this page and its empty
        // action is never run.
        offer(Command::tcmdexcel, {}).within(page).when([] { return false; });
        // When the list is read again while this page is in front, its first row is selected, so
        // that `currentCode()` refers to the new list.
        connect(this, &ListForm::listRead, this, [this] {
            if (frame().currentIndex() == Zasoby)
                grid().setCurrentRow(0);
        });
    }

    void showStock()
    {
        // The notice lasts until this variable goes out of scope, so it must stay a named local: a
        // temporary would be gone before the sums begin.
        const WorkNotice notice(context().dialogue(), "Sečítám data pohybu zboží.");
        m_stock->setRows(tempZasoby(db(), currentCode(), grid().rows(), m_kdatu));
    }

    void addMovementsPage()
    {
        m_movements->setAccessibleName("Pohyby zboží");
        QWidget& page =
            addPage({"Po&hyby", "Položky vybraného zboží", *m_movements, [this] { showMovements(); }, true});
        const auto hasMovements = [this] { return m_movements->hasRows(); };
        // `modul` and `spojeni` together tell which document a movement came from. Reading the
        // current movement needs a row, hence the condition `hasMovements` on the command.
        const auto showDocument = [this] {
            const Record movement = m_movements->current();
            openDocument(workspace(), movement[f::modul], movement[f::spojeni]);
        };
        offer(Command::tcmdedit, showDocument).within(page).when(hasMovements);
        offerPrint().within(page).when(hasMovements);
    }

    void showMovements()
    {
        const WorkNotice notice(context().dialogue(), "Načítám data pohybu zboží.");
        // Taken before `setRows` replaces the rows. With an empty grid there is no current
        // movement, so a blank record stands in for it.
        const Record before = m_movements->hasRows() ? m_movements->current() : Record(t::zbozi_polozky);
        // The code is bound as a value and not written into the condition, so quotes in it do no
        // harm.
        m_movements->setRows(
            pzb_polozky().read(db(), {.source = "p.zbozi = ?", .values = Bindings(currentCode())}));
        // Goes back to the same document by series and number, for example after it was opened
        // from here. When another card is selected, this finds the document again if it moved that
        // card too.
        m_movements->locate([&](const Record& movement) {
            return movement[f::cislo] == before[f::cislo] && movement[f::doklad] == before[f::doklad];
        });
    }

    // These are initialised in this order after `ListForm` and before the constructor's body, so
    // `context()` can be used here and the pages find their grids ready. The date field is bound
    // to `m_kdatu`, which the stock page and the print both read.
    QDate m_kdatu = context().today();
    Grid* m_stock = new Grid(*this, "GridZasoby", stockColumns());
    Grid* m_movements = new Grid(*this, "GridPohyby", movementColumns());
    ImportPage m_import{*this};
};

} // namespace

void registerZbozi(FormRegistry& registry)
{
    registry.add<Zbozi>("zbozi");
}

} // namespace zepo
