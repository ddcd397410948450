/*
 * Describes the lists of receipts and issues, stock takings and transfers as data: what they read,
 * their columns, and the columns of the rows under a document. A template turns each describing
 * function into a form class of its own, which the registry can then open by name. Stock takings
 * derive from theirs to take away one command.
 */
#include "programy/documents/document_list.h"
#include "programy/framework/form_registry.h"
#include "programy/stock/stock_columns.h"
#include "programy/stock/stock_forms.h"

namespace zepo {
namespace {

GridColumn descriptionColumn()
{
    return col(f::text, "Popis", 40).tip("Popis účetního případu").stretch();
}

// The note column is shown explicitly here; the other two lists leave its visibility to
// `poznamka()`.
DocumentListDescription receiptsAndIssues(const Context& context)
{
    const StockColumns c(context, kinds::zbpol);
    return {
        .kind = kinds::zbpol,
        .objectName = "ZboziPolozky",
        .caption = "Deník příjmů a výdajů zboží",
        .helpId = 179,
        .pageTip = "Deník zaúčtovaných dokladů podle výběru",
        .view = documentView(kinds::zbpol),
        .columns = {markColumn(), c.date(), c.doklad(), c.cislo(), descriptionColumn(),
                    c.poznamka().hidden(false)},
        .rowColumns = {c.zbozi(), c.lokace(), c.rowText(),
                       c.quantity(f::mnozstvi, "Množství", "Množství jednotek (+ příjem - výdej)"),
                       c.kusova(), c.cena()},
    };
}

// This list has no column for marking documents, unlike the other two. Its rows show three
// quantities side by side: with 10 in the books and 8 counted, the difference is -2.
DocumentListDescription stockTakings(const Context& context)
{
    const StockColumns c(context, kinds::zbinv);
    return {
        .kind = kinds::zbinv,
        .objectName = "ZboziInventury",
        .caption = "Skladové inventury",
        .helpId = 184,
        .pageTip = "Deník zaúčtovaných inventur podle výběru",
        .view = documentView(kinds::zbinv),
        .columns = {c.date(), c.doklad(), c.cislo(), descriptionColumn(), c.poznamka()},
        .rowColumns = {c.zbozi(), c.lokace(), c.rowText(),
                       c.quantity(f::evidence, "Evidence", "Množství podle evidence"),
                       c.quantity(f::skutecnost, "Skutečnost", "Skutečné množství podle inventury"),
                       c.quantity(f::mnozstvi, "Rozdíl", "Rozdíl množství"),
                       c.kusova().tip("Cena za jednotku"), c.cena()},
    };
}

// A row names two locations, the source before the target, where the other lists have one. Its
// quantity is therefore shown without the remark on signs that receipts and issues need.
DocumentListDescription transfers(const Context& context)
{
    const StockColumns c(context, kinds::zbtrans);
    return {
        .kind = kinds::zbtrans,
        .objectName = "ZboziTransfery",
        .caption = "Deník převodů zboží mezi sklady",
        .helpId = 197,
        .pageTip = "Deník zaúčtovaných dokladů podle výběru",
        .view = documentView(kinds::zbtrans),
        .columns = {markColumn(), c.date(), c.doklad(), c.cislo(), descriptionColumn(), c.poznamka()},
        .rowColumns = {c.zbozi(), c.rowText(), c.mnozstvi(), c.zlokace(), c.dolokace(), c.kusova(), c.cena()},
    };
}

// The function is a template argument and not a constructor argument, so each list becomes a
// distinct class that can be constructed from an `Opening` alone, as `registry.add` needs. A
// describing function must have exactly this signature.
template <DocumentListDescription (*describe)(const Context&)>
class StockDocumentList : public DocumentList {
public:
    explicit StockDocumentList(const Opening& opening)
        : DocumentList(opening, describe(opening.workspace.context()))
    {
        shadeOtherPeriods();
    }
};

class ZboziInventury : public StockDocumentList<stockTakings> {
public:
    explicit ZboziInventury(const Opening& opening) : StockDocumentList(opening)
    {
        // `StockTaking::prepare` ignores the mode and the key of a source and always builds its
        // rows from the books, so there is nothing for a copy to do.
        withdraw(Command::tcmdkopie);
    }
};

} // namespace

void registerStockDocumentLists(FormRegistry& registry)
{
    // Each name with `_edit` added is the name under which `registerStockDocumentEditors`
    // registers the matching editor. Keep the pairs together when renaming.
    registry.add<StockDocumentList<receiptsAndIssues>>("zbozi_polozky");
    registry.add<ZboziInventury>("zbozi_inventura");
    registry.add<StockDocumentList<transfers>>("zbozi_transfer");
}

} // namespace zepo
