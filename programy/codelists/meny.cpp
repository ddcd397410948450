/*
 * Shows the currencies with the latest rate known on a chosen day and, on a second page, all
 * stored rates of the current currency. The form also serves as a pick list, where its second
 * argument sets the day or marks a call from the firm's settings. Rates are added and changed in a
 * separate form that hands back the key of the saved rate, and they can also be downloaded. After
 * a change, the other lists are told first, then this form catches up and puts the cursor back.
 */
#include "core/checks.h"
#include "platform/picture.h"
#include "programy/codelists/code_list_forms.h"
#include "programy/codelists/meny_editors.h"
#include "programy/codelists/rate_download.h"
#include "programy/framework/ciselnik.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/saving.h"
#include "programy/framework/small_dialogs.h"
#include "programy/framework/workspace.h"
#include "schema/fields.h"
#include "schema/tables.h"

namespace zepo {
namespace {

constexpr auto ratePicture = "999 999.9999";

// Joins each currency with its newest rate not later than `pDatum`. With rates of 10.3. and 20.3.,
// the day 15.3. shows the one of 10.3. Rates with less than one unit are passed over, and a
// currency without a usable rate stays in the list with empty rate columns.
View pmeny()
{
    return {"pmeny", R"(
        SELECT m.*, k.datum, k.jednotka, k.kurz
        FROM meny m LEFT JOIN kurzy k ON k.mena = m.mena AND k.datum =
             (SELECT max(datum) FROM kurzy WHERE mena = m.mena AND datum <= :pDatum AND jednotka >= 1))",
            "mena COLLATE czech"};
}

GridColumn unitsColumn()
{
    return col(f::jednotka_kurzu, "Jednotka", 9)
        .tip("Jednotka kurzu měny")
        .picture("999 999 999")
        .blankZero();
}

// Double-entry firms see the four accounts for exchange differences, other firms the two analytic
// codes. `MenyEdit::differenceLines` makes the same choice for the editor, so the two should
// change together.
GridColumns currencyColumns(bool doubleEntry)
{
    const auto account = [&](const Field<QString>& field, const QString& caption, const QString& tip) {
        return col(field, caption, 13).tip(tip).account().onlyIf(doubleEntry);
    };
    return {
        col(f::mena, "Měna", 6).tip("Kód měny podle ČNB").sorted(),
        col(f::zkratka, "Zkratka", 7).tip("Zkratka měny"),
        col(f::nazev, "Země: měna", 28).tip("Země a název měny").stretch(),
        col(f::datum, "Datum", 10).tip("Datum posledního známého kurzu"),
        unitsColumn(),
        col(f::kurz, "Denní kurs", 12).tip("Poslední známý kurs měny k datumu").picture(ratePicture),
        account(f::re_zisk, "Realiz. zisk", "Účet realizovaného kurzového zisku"),
        account(f::re_ztrata, "Realiz.ztráta", "Účet realizované kurzové ztráty"),
        account(f::ne_zisk, "Nerealiz. zisk", "Účet nerealizovaného kurzového zisku"),
        account(f::ne_ztrata, "Nerealiz. ztráta", "Účet nerealizované kurzové ztráty"),
        col(f::an_zisk, "Analytika zisk", 14).onlyIf(!doubleEntry),
        col(f::an_ztrata, "Analytika ztráta", 14).onlyIf(!doubleEntry),
    };
}

GridColumns rateColumns()
{
    return {
        col(f::mena, "Měna", 6),
        col(f::datum, "Datum", 12).tip("Datum kurzu").sorted(),
        unitsColumn(),
        col(f::kurz, "Kurs", 14).tip("Kurs měny k datumu").picture(ratePicture),
    };
}

/// The currencies and their rates.
///
/// The second argument of its pick list is the day whose rates it shows. Documents store no code for the
/// firm's own currency, so that choice is a blank: it empties the field, and yet is no cancel. The firm's
/// settings, which do want the code, pass "firma" in place of the day.
class Meny : public ListForm {
public:
    explicit Meny(const Opening& opening)
        : ListForm(opening, {.caption = "Měny",
                             .helpId = MenyEdit::topic,
                             .view = pmeny(),
                             .key = f::mena,
                             .columns = currencyColumns(opening.workspace.context().isDoubleEntry()),
                             .page = "Mě&ny",
                             .pageTip = "Číselník měn"}),
          m_rates(new Grid(*this, "GridKurzy", rateColumns())),
          m_day(context().today())
    {
        // The argument is either a day or the word for the firm's settings, so the word must be
        // ruled out before the value is read as a date. Without a day the list shows the rates of
        // today.
        if (!arguments()[1].isEmpty() && !isForFirmSettings()) {
            m_day = arguments()[1].as<QDate>();
            setWindowTitle("Měny - kursy k " + formatDate(m_day));
        }
        offerEditor("meny_edit");
        offerDelete([this](const Record& currency) { return deleteCurrency(currency); });
        addFooter(buttons());
        addRatesPage();
    }

private:
    bool isForFirmSettings() const { return arguments()[1] == Value("firma"); }
    QString currentCode() const { return currentKey().as<QString>(); }
    bool standsOnFirmCurrency() const { return currentCode() == context().oschook.menafirmykod; }

    // The view's text contains `:pDatum`, so every read has to bind it.
    std::optional<Records> readRows(const ListCondition& condition) override
    {
        return description().view.read(db(), condition, Bindings().set("pDatum", m_day));
    }

    void tcmdvybrat() override
    {
        closeWith(standsOnFirmCurrency() && !isForFirmSettings() ? " " : currentCode());
    }

    // Called once for the footer and once for the rates page. Each call builds a new bar, because
    // a widget can have only one parent.
    QWidget& buttons()
    {
        const Binder ui(*this);
        QWidget& bar = row({ui.button("S&táhnout roční kursový lístek z ČNB", [this] { download(); }),
                            ui.button("Úpra&va směnných kursů", [this] { workspace().call("meny_uprava"); }),
                            stretch()});
        bar.setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        return bar;
    }

    // The firm's own currency is refused before anything is asked. For others, the DELETE runs
    // only after the user has confirmed, and the result tells whether the deletion went through.
    bool deleteCurrency(const Record& currency)
    {
        if (standsOnFirmCurrency()) {
            messagebox({.instruction = "Vymazat z číselníku",
                        .text = "Nelze vymazat účetní měnu firmy.",
                        .expanded = "Měna pro kterou je vedeno účetnictví musí zůstat v číselníku zachována.",
                        .icon = MessageIcon::Delete});
            return false;
        }
        Message message = deleteCodeQuestion(currency[f::mena], currency[f::nazev]);
        message.text = "Opravdu vymazat měnu i s kursy ?";
        message.expanded =
            "Vymazat měnu lze jen, pokud na ni není zaúčtován žádný doklad! Program provede kontrolu a pokud nalezne zaúčtovaný doklad s touto měnou ohlásí chybu.";
        return context().confirm(message) && ulozittabulky(context(), [&] {
                   db().exec("DELETE FROM meny WHERE mena = ?", currency[f::mena]);
               });
    }

    // Downloads rates for a whole year or one day, and for all currencies or the current one. An
    // empty day stands for the whole year and an empty code for all currencies: 15.3.2025 passes
    // the year 2025 with that day, the whole of 2025 passes the year with no day.
    void download()
    {
        if (!mayDownloadRates(context()))
            return;
        MenaKurs dialog(workspace(), currentCode());
        if (!dialog.ask())
            return;
        // The date matters only when a single day was chosen, so a whole year passes without one.
        if (!dialog.wholeYear() && !dialog.datum.isValid()) {
            messagebox(missingValue("Není zadán datum kursu."));
            return;
        }
        {
            // The block ends the waiting state before the lists are refreshed.
            const Workspace::Waiting waiting(workspace());
            downloadRates(context(), {.year = dialog.wholeYear() ? dialog.rok : dialog.datum.year(),
                                      .day = dialog.wholeYear() ? QDate() : dialog.datum,
                                      .mena = dialog.allCurrencies() ? QString() : currentCode()});
        }
        // The form may have been closed during the download; its grids are then left alone.
        if (isClosed())
            return;
        workspace().aktualizujPrehledy();
        catchUp();
        focusOn(m_rates->isVisible() ? *m_rates : grid());
    }

    // The commands are bound to this page, so here they act on rates and not on currencies. Adding
    // works on an empty grid, while editing and deleting need a current row.
    void addRatesPage()
    {
        m_rates->setAccessibleName("Kursy");
        QWidget& page = addPage(
            {"K&ursy", "Kursy vybrané měny", column({m_rates, buttons()}), [this] { showRates(); }, true});
        const auto hasRates = [this] { return m_rates->hasRows(); };
        offer(Command::tcmdnew, [this] { addRate(); }).within(page);
        offer(Command::tcmdedit, [this] { editRate("E", MenyKurz::keyOf(m_rates->current())); })
            .within(page)
            .when(hasRates);
        offer(Command::tcmddelete, [this] { deleteRate(); }).within(page).when(hasRates);
    }

    // Sorting by date and going to the last row makes the newest rate current. Unlike the list of
    // currencies, this shows rates of any day and any number of units.
    void showRates()
    {
        m_rates->setRows(db().select(t::kurzy, "mena = ? ORDER BY datum", currentCode()));
        m_rates->navigate(Grid::Step::Last);
    }

    void addRate()
    {
        if (standsOnFirmCurrency())
            messagebox(inputError("Nelze zadávat kurs pro měnu firmy.",
                                  "Účetní měna firmy se nemůže přepočítávat na jinou měnu."));
        else
            editRate("N", currentCode());
    }

    // `key` is the currency's code in mode N and the key of the rate in mode E. An empty result
    // means that nothing was saved. Otherwise the cursor is set by the returned key, which finds
    // the rate even if its date was changed.
    void editRate(const QString& mode, const QString& key)
    {
        const QString saved = workspace().call("meny_kurz", {mode, key}).as<QString>();
        if (saved.isEmpty())
            return;
        catchUp();
        m_rates->locate([&](const Record& rate) { return MenyKurz::keyOf(rate) == saved; });
    }

    void deleteRate()
    {
        // The row number and a copy of the rate are taken before the deletion, as the refresh
        // reloads the grid. Deleting the third of ten rows leaves the cursor on the third, which
        // was the fourth before.
        const int place = m_rates->currentRow();
        const Record rate = m_rates->current();
        Message message = deleteCodeQuestion(formatDate(rate[f::datum]),
                                             formatPicture(rate[f::kurz], QString(ratePicture)));
        message.text = "Opravdu vymazat kurs ?";
        message.expanded.clear();
        if (!context().confirm(message) || !ulozittabulky(context(), [&] { db().remove(rate); }))
            return;
        workspace().aktualizujPrehledy();
        catchUp();
        m_rates->setCurrentRow(place);
    }

    Grid* m_rates;
    QDate m_day;
};

} // namespace

// These names are used as plain text in `offerEditor` and in the calls of this form, so renaming
// one means changing both places.
void registerMeny(FormRegistry& registry)
{
    registry.add<Meny>("meny");
    registry.add<MenyEdit>("meny_edit");
    registry.add<MenyKurz>("meny_kurz");
}

} // namespace zepo
