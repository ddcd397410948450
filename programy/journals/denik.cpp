/*
 * Shows the cash journal as a list of entries with their rows and a statistics page, and routes
 * the commands on an entry. Editing, copying and deleting each ask first whether a record in
 * `jizdy` shares the entry's `spojeni`. Such an entry is edited through its trip and can be
 * neither copied nor deleted here, while any other goes the usual way of the list. The statistics
 * page sets balances beside sums by category, both computed from the entries it passes to their
 * functions.
 */
#include "core/context.h"
#include "platform/database.h"
#include "programy/documents/deletion.h"
#include "programy/documents/document_list.h"
#include "programy/documents/document_view.h"
#include "programy/documents/series.h"
#include "programy/documents/series_balances.h"
#include "programy/framework/workspace.h"
#include "programy/journals/category_totals.h"
#include "programy/journals/journal_balances.h"
#include "programy/journals/journal_columns.h"
#include "programy/journals/journal_forms.h"

namespace zepo {
namespace {

const char* const postedByTrip = "Doklad je zaúčtován z deníku jízd.";

/// The name of the entry's kind: any letter but those of cash and bank is an internal entry.
constexpr Field<QString> cmodul{"cmodul"};

View pdenik_m()
{
    View view =
        moneyView(kinds::denik, "modul",
                  {"CASE m.modul WHEN 'P' THEN 'Pokladna' WHEN 'B' THEN 'Banka' ELSE 'Interní' END AS "
                   + cmodul.name()});
    // `spojeni` comes last to settle ties, so entries alike in date, kind and number keep a fixed
    // order.
    view.order = "datum, modul, doklad COLLATE czech, cislo, spojeni";
    return view;
}

DocumentListDescription cashJournal(const Context& context)
{
    const DocumentColumns c(context, kinds::denik);
    return {
        .kind = kinds::denik,
        .objectName = "denik",
        .caption = "Peněžní deník",
        .helpId = 146,
        .pageTip = "Deník peněžních dokladů podle výběru",
        .view = pdenik_m(),
        .columns = {markColumn(),
                    c.date(),
                    col(f::modul, "Druh", 8).tip("Druh dokladu").text([](const Record& row) {
                        return row[cmodul];
                    }),
                    c.doklad(),
                    c.cislo(),
                    col(f::vypis, "Výpis", 5).tip("Číslo bankovního výpisu").picture("999").blankZero(),
                    col(f::text, "Text", 26).tip("Popis účetního případu").stretch(),
                    c.mena(),
                    c.amount(f::prijem, "Příjem"),
                    c.amount(f::vydej, "Výdej"),
                    c.converted(f::prijemcz, "Příjem"),
                    c.converted(f::vydejcz, "Výdej"),
                    c.forPayers(c.zaklad()),
                    c.zakladcz(),
                    c.dph(),
                    c.dphcz(),
                    c.paidDocument(),
                    col(f::firma_a, "Firma", 20),
                    c.kurz(),
                    col(f::rozdilkurz, "Kursový rozdíl", 13).tip("Kursový rozdíl (zisk / ztráta)").hidden(),
                    c.poznamka()},
        .rowColumns = {c.zbozi(), c.lokace(), c.text(), c.mnozstvi(), c.kusova(),
                       c.sleva().picture("999 999.99"), c.celkem(), c.celkemcz(), c.dph_proc(), c.dph_radek(),
                       c.forPayers(c.zaklad()), c.zakladcz(), c.dph(), c.dphcz(), analytikaColumn(),
                       c.stredisko(), c.zakazka()},
    };
}

class Denik : public DocumentList {
public:
    explicit Denik(const Opening& opening) : DocumentList(opening, cashJournal(opening.workspace.context()))
    {
        shadeOtherPeriods();
        grid().tintRows(moduleTint);
        // These rows take their tint from the entry current in the main grid and not from their
        // own data. `hasRows()` is asked first, because an empty list has no current entry to tint
        // by.
        findChild<Grid*>("Grid2")->tintRows(
            [this](const Record&) { return hasRows() ? moduleTint(grid().current()) : Tint::None; });
        offerOnRow(Command::tcmdedit, [this] { edit(current()); });
        offerOnRow(Command::tcmdkopie, [this] { copy(current()); });
        addStatisticsPage({
            .notice = "Sečítám salda peněžního deníku.",
            .periodRow = "Datum dokladu",
            .columns = balanceColumns(context()),
            .lines = [this](const Records& entries) { return journalBalances(context(), entries); },
            .beside =
                StatisticsTable{"TempAnalytika",
                                "Součty podle analytik",
                                {col(f::popis, "Analytika", 24).stretch(),
                                 col(f::SumCelkem, "Celkem CZK", 14).tip("Celkem ve vztažné měně")},
                                [this](const Records& entries) { return categoryTotals(db(), entries); }},
        });
    }

private:
    // Empty when no trip shares the key, which the callers take to mean that the entry stands on
    // its own.
    std::optional<Record> tripOf(const Record& entry) const
    {
        return db().find(t::jizdy, "spojeni = ?", entry[f::spojeni]);
    }

    void edit(const Record& entry)
    {
        // The trip's editor is opened with the trip's own key, `citac`; `spojeni` is the key only
        // for the journal's editor.
        if (const std::optional<Record> trip = tripOf(entry))
            workspace().call(kinds::jizdy.editor, {"E", (*trip)[f::citac]});
        else
            workspace().call(kinds::denik.editor, {"E", entry[f::spojeni]});
        // Whichever editor ran, the list is positioned by the entry's key, since `citac` belongs
        // to another table.
        nactivyber(entry[f::spojeni]);
    }

    void copy(const Record& entry)
    {
        // Only an entry without a trip reaches the editor in mode "K"; the rest ends in a message
        // that changes nothing.
        if (!tripOf(entry))
            return callEditor(kinds::denik.editor, {"K", entry[f::spojeni]});
        messagebox({.instruction = "Doklad nelze kopírovat",
                    .text = postedByTrip,
                    .buttons = Buttons::Storno,
                    .icon = MessageIcon::Warning,
                    .footer = documentLabel(entry)});
    }

    bool remove(const Record& entry) override
    {
        // The base class does the deleting, and its result is passed on unchanged.
        if (!tripOf(entry))
            return DocumentList::remove(entry);
        // The period is examined first, so the message about the trip appears only if the entry
        // could be deleted in its period.
        if (mayDeleteInPeriod(context(), kinds::denik, entry)) {
            Message refusal = cannotDelete("Doklad nelze vymazat!", postedByTrip, documentLabel(entry));
            refusal.instruction = "Vymazat doklad";
            messagebox(refusal);
        }
        // False on both paths: an entry posted from a trip is not deleted here, whatever the
        // period allows.
        return false;
    }
};

} // namespace

void registerCashJournalList(FormRegistry& registry)
{
    registry.add<Denik>("denik");
}

} // namespace zepo
