/*
 * Finds the documents that pay a given document and shows them on a page of its list. The pairing
 * key, made from the list's letter and the current head, selects journal entries and the rows of
 * bank, cash and internal documents in one query; paymentLines makes these readable and
 * showPayments puts them in the grid. The search and edit callbacks share the grid that
 * addPaymentsPage creates, and opening a payment relies on the module letter and `spojeni` that
 * each line carries.
 */
#include "programy/documents/payments_page.h"

#include "core/modules.h"
#include "core/pairing.h"
#include "programy/framework/drill_down.h"
#include "programy/framework/grid_fit.h"

#include <QLabel>

namespace zepo {
namespace {

/// The `druh` of a cash-journal entry comes as a module letter.
constexpr const char* paymentsSql = R"(
    SELECT * FROM (
        SELECT 'D' AS modul, modul AS druh, doklad, cislo, datum, mena, celkem, celkemcz, rozdilkurz, text,
               spojeni, 0 AS id
        FROM denik_m WHERE parovano = ?1
        UNION ALL
        SELECT 'B', 'Banka', m.doklad, m.cislo, m.datum, m.mena, r.celkem, r.celkemcz, r.rozdilkurz, r.popis,
               spojeni, r.id
        FROM banka_r r JOIN banka_m m USING (spojeni) WHERE r.parovano = ?1
        UNION ALL
        SELECT 'P', 'Pokladna', m.doklad, m.cislo, m.datum, m.mena, r.celkem, r.celkemcz, r.rozdilkurz, m.popis,
               spojeni, r.id
        FROM pokladna_r r JOIN pokladna_m m USING (spojeni) WHERE r.parovano = ?1
        UNION ALL
        SELECT 'I', 'Interní', m.doklad, m.cislo, m.datum, r.mena, r.castka, r.castkacz, 0, m.popis, spojeni, r.id
        FROM interni_r r JOIN interni_m m USING (spojeni) WHERE r.parovano = ?1)
    ORDER BY datum, doklad COLLATE czech, cislo, id)";

GridColumns paymentColumns(const DocumentList& list, const PaymentsPage& page)
{
    // The columns are those of the cash journal, but the list's own head decides about currencies.
    // Without `mena` in that head `celkemcz` is the amount on view; with it `celkemcz` is hidden
    // and `celkem` is shown.
    const DocumentColumns c(list.context(), kinds::denik);
    const bool hasCurrency = list.documentKind().head->has(f::mena);
    return {col(f::druh, "Druh", 14).tip("Druh dokladu"),
            c.doklad(),
            c.cislo(),
            col(f::datum, "Datum", 10).tip("Datum dokladu"),
            c.mena().onlyIf(hasCurrency),
            c.celkem().onlyIf(hasCurrency),
            c.celkemcz().hidden(hasCurrency),
            col(f::rozdilkurz, "Kurzový rozdíl", 13).hidden(!page.showsRozdilkurz).onlyIf(hasCurrency),
            col(f::text, "Text", 50).tip("Popis účetního případu")};
}

/// Replaces the lines and returns to the same paying document, if it is still among them.
void showPayments(Grid& grid, Records lines)
{
    // The current line has to be copied before setRows replaces the lines. For an empty grid it is
    // a Record without fields, so orEmpty below gives empty values and no line matches.
    const Record was = grid.hasRows() ? grid.current() : Record();
    grid.setRows(std::move(lines));
    // A payment in a third currency shows its own amount, which without its currency reads as the invoice's.
    showCurrenciesOfRows(grid);
    grid.locate([&](const Record& line) {
        return line[f::modul] == was.orEmpty(f::modul) && line[f::spojeni] == was.orEmpty(f::spojeni);
    });
}

} // namespace

Records paymentLines(Database& db, const QString& parovano)
{
    Records lines;
    for (Record& line : db.rows(paymentsSql, parovano)) {
        if (line[f::modul] == u"D") {
            // Only journal entries need this, since the query already gives the other lines a
            // readable `druh`. An entry whose letter names no module, or a module whose own `druh`
            // is not D, is left out.
            const Module* entryKind = findModule(line[f::druh]);
            if (!entryKind || entryKind->druh != u"D")
                continue;
            line.set(f::druh, entryKind->nazev);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

void addPaymentsPage(DocumentList& list, const PaymentsPage& page)
{
    QLabel* caption = &heading("Úhrada dokladu:");
    caption->setObjectName("lblUhrada");
    auto* payments = new Grid(list, "TempUhrada", paymentColumns(list, page));
    payments->setAccessibleName(page.tip);
    fitToColumns(*payments);

    // Takes `page` by value because the callback runs after this function has returned. The head
    // is read anew at each search, so the caption and the key belong to the same document.
    const auto search = [&list, page, caption, payments] {
        const Record head = list.current();
        caption->setText(page.label + shownDocumentNumber(documentNumber(head)));
        withNotice(list.context(), page.notice, [&] {
            showPayments(*payments,
                         paymentLines(list.db(), PairingKey::of(list.documentKind().letter, head).text()));
        });
    };
    const auto edit = [&list, payments] {
        const Record line = payments->current();
        openDocument(list.workspace(), line[f::modul], line[f::spojeni]);
    };
    QWidget& widget = list.addPage({"Ú&hrada", page.tip, column({caption, payments}), search, true});
    list.offer(Command::tcmdedit, edit).within(widget).when([payments] { return payments->hasRows(); });
}

} // namespace zepo
