#include "programy/trade/order.h"

#include "core/vat.h"
#include "programy/documents/amounts.h"
#include "programy/documents/document_checks.h"
#include "programy/documents/exchange_rate.h"
#include "programy/documents/goods.h"
#include "programy/documents/partner.h"
#include "programy/documents/row_vat.h"
#include "programy/trade/reorder.h"

namespace zepo {
namespace {

/// An order has no discount of its own, so the row keeps the one that was typed. A template is used
/// for long, so it does not take the price of whichever receipt came last.
void orderPrice(const Document& document, Record& row, const Record& card, const Conversion& convert)
{
    const bool sent = document.agenda == kinds::objednavky;
    if (sent && !document.isTemplate())
        return purchasePrice(document, row, card, convert);
    row.set(f::kusova, convert(document, card[sent ? f::nakupni_cena : f::prod_zaklad]));
    prepoctiCastky(row, RowChange::Price);
}

} // namespace

void addOrderRules(Document& document)
{
    followPartner(document, partnerAddress);
    followPartnerCurrency(document);
    followCurrency(document);
    followGoods(document, orderPrice, finePrice, UnpricedRow::Refused);
    followVatKind(document);
    followAmounts(document);
    keepTotals(document);
    document.requireCell(f::lokace);
}

Order::Order(Context& context, const DocumentKind& kind) : TradeDocument(context, kind)
{
    addOrderRules(*this);
}

void Order::takeContent(const DocumentData& from)
{
    Fields fields = itemFields() + Fields{f::dph_proc, f::dph_radek, f::dph, f::vratne_dph, f::eu_dph};
    if (kind.rows->has(f::sleva))
        fields.push_back(f::sleva);
    copyRows(from.rows, fields);
}

void OrderReceived::check()
{
    checkHead();
    for (Record& row : rows) {
        clearUnused(*this, row);
        checkVatGiven(*this, row);
        checkGoods(*this, row);
        checkLocation(*this, row);
    }
}

OrderSent::OrderSent(Context& context) : Order(context, kinds::objednavky)
{
    followDateWithRate(*this);
}

void OrderSent::takeProposal(const Records& priobjednej)
{
    if (isBlankRow(rows.back()))
        rows.pop_back();
    for (const Record& line : priobjednej) {
        // A row without a quantity would be charged as one unit.
        if (line[f::priobjednat].isZero())
            continue;
        const int row = appendRow();
        enter(row, f::mnozstvi, line[f::priobjednat]).enter(row, f::zbozi, line[f::zbozi]);
    }
    if (rows.empty())
        appendRow();
}

void OrderSent::check()
{
    checkHead();
    for (Record& row : rows) {
        // The supplier reads quantity and price, so the base must be their product.
        row.set(f::zaklad, (quantityOrOne(row[f::mnozstvi]) * row[f::kusova]).rounded(2));
        clearUnused(*this, row);
        checkVatGiven(*this, row);
        if (context.isVatPayer())
            checkVatKind(*this, row);
        checkGoods(*this, row);
        checkLocation(*this, row);
    }
}

} // namespace zepo
