/*
 * Equips the lists of issued and received invoices with colours by kind, shading of other periods,
 * a page of sums and a page of payments. The derived lists pass in their description and texts,
 * and the sums come from invoiceStatistics() for the invoices handed to the callback.
 */
#include "programy/invoices/invoice_list.h"

#include "programy/documents/payments_page.h"
#include "programy/documents/series_sums.h"
#include "programy/invoices/invoice_controls.h"
#include "programy/invoices/invoice_statistics.h"

#include <algorithm>

namespace zepo {
namespace {

// A value outside invoiceKinds() gets the name of its last entry, so the order of that list
// matters here.
QString kindName(const Record& head)
{
    static const Choices names = invoiceKinds();
    const auto found = std::ranges::find(names, head.value(f::druh), &Choice::value);
    return (found != names.end() ? *found : names.back()).text;
}

Tint kindTint(const Record& head)
{
    const QString druh = head[f::druh];
    return druh == u"D" ? Tint::Blue : druh == u"V" ? Tint::Red : druh == u"Z" ? Tint::Green : Tint::None;
}

} // namespace

InvoiceList::InvoiceList(const Opening& opening, const DocumentListDescription& description,
                         const Texts& texts)
    : DocumentList(opening, description)
{
    shadeOtherPeriods();
    grid().tintRows(kindTint);
    // The callback outlives the constructor, so it keeps its own copy of the heading instead of a
    // reference to `texts`.
    addStatisticsPage({.notice = texts.summing,
                       .periodRow = texts.periodRow,
                       .columns = totalAndVatColumns(context()),
                       .lines = [this, totals = texts.totals](const Records& invoices) {
                           return invoiceStatistics(db(), documentKind(), invoices, totals);
                       }});
    addPaymentsPage(*this,
                    {.label = "Úhrada faktury:  ", .notice = "Hledám doklady, kterými je faktura uhrazena."});
}

View invoiceView(const DocumentKind& kind)
{
    return documentView(kind, {f::zaklad, f::zakladcz, f::dph, f::dphcz});
}

GridColumn invoiceKindColumn()
{
    return col(f::druh, "Typ", 9).tip("Druh faktury").text(kindName);
}

} // namespace zepo
