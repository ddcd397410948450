/*
 * Provides the lists of orders received and orders sent with one class, which an agenda object
 * turns into either. listOf() describes the head query, the head columns and the row columns, and
 * the base class gets that description at construction. The status label is computed in the query:
 * cstatutSql() adds it to the view as cstatut, and the column of that name shows it.
 */
#include "programy/documents/deletion.h"
#include "programy/documents/document_columns.h"
#include "programy/documents/document_list.h"
#include "programy/documents/document_view.h"
#include "programy/documents/head_controls.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/workspace.h"
#include "programy/trade/order_agenda.h"
#include "programy/trade/order_status.h"
#include "programy/trade/trade_forms.h"

namespace zepo {
namespace {

// The discount column depends on whether the row table of this kind has the field, so one column
// list serves both kinds. kind.rows is dereferenced and must not be null.
GridColumns rowColumns(const Context& context, const DocumentKind& kind)
{
    const DocumentColumns c(context, kind);
    // Old orders name closed entries too.
    return {c.hiddenWhileEmpty(c.zbozi(), t::zbozi),
            c.hiddenWhileEmpty(c.lokace(), t::zbozi),
            c.text(),
            c.mnozstvi(),
            c.kusova(),
            c.sleva().tip("Sleva").hidden(false).onlyIf(kind.rows->has(f::sleva)),
            c.celkem(),
            c.celkemcz(),
            c.dph_proc(),
            c.dph_radek(),
            c.forPayers(c.zaklad()),
            c.zakladcz(),
            c.dph(),
            c.dphcz(),
            c.hiddenWhileEmpty(c.stredisko(), t::strediska),
            c.hiddenWhileEmpty(c.zakazka(), t::zakazky)};
}

DocumentListDescription listOf(const Context& context, const OrderAgenda& agenda)
{
    const DocumentColumns c(context, agenda.kind);
    // cstatutSql() refers to the order as m, so the view has to know the head table by that alias.
    return {
        .kind = agenda.kind,
        .objectName = agenda.listName,
        .caption = agenda.caption,
        .helpId = agenda.helpId,
        .pageTip = agenda.pageTip,
        .view = documentView(agenda.kind, {f::celkem, f::celkemcz, f::zaklad, f::zakladcz, f::dph, f::dphcz},
                             {cstatutSql()}),
        .columns = {markColumn(), c.date(agenda.dateCaption, agenda.dateTip), c.doklad(), c.cislo(),
                    col(f::cstatut, "Stav", 12).tip("Stav vyřízení objednávky"),
                    c.partner(partnerLabel(agenda.kind)), c.mena(), c.celkem(), c.celkemcz(),
                    c.zaklad().hidden(), c.zakladcz(), c.dph().hidden(), c.dphcz(), c.kurz(), c.poznamka()},
        .rowColumns = rowColumns(context, agenda.kind),
    };
}

class OrderList : public DocumentList {
public:
    // listOf() is a free function because it runs before the base part of the object exists.
    OrderList(const Opening& opening, const OrderAgenda& agenda)
        : DocumentList(opening, listOf(opening.workspace.context(), agenda))
    {
        offerConversion(Command::tcmdfaktura, agenda.invoice, agenda.invoiceMode);
    }

private:
    /// An order has no effect on the books, so one of any year may go.
    bool remove(const Record& head) override { return removeWhenConfirmed(context(), documentKind(), head); }
};

} // namespace

void registerOrderLists(FormRegistry& registry)
{
    registry.add<OrderList>("nabidky", ordersReceived);
    registry.add<OrderList>("objednavky", ordersSent);
}

} // namespace zepo
