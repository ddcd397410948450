/*
 * Composes the editing rules for cash and bank documents from shared building blocks; the cash set
 * ends by adding the bank's.
 */
#include "programy/cashbank/money_rules.h"

#include "programy/documents/amounts.h"
#include "programy/documents/exchange_rate.h"
#include "programy/documents/goods.h"
#include "programy/documents/partner.h"
#include "programy/documents/row_accounts.h"
#include "programy/documents/row_vat.h"

namespace zepo {

void addBankRules(Document& document)
{
    followSeriesCurrency(document);
    followPostingRule(document);
    followVatKindFromTotal(document);
    followAmounts(document, RowChange::RateKeepingCelkem);
    // Without a VAT rate the row's VAT amount is cleared and can't be typed.
    document.allowOrClearCell(f::dph, hasVatRate);
    keepTotalWithoutVat(document);
    keepTotals(document);
}

void addCashRules(Document& document)
{
    followPartner(document, cashPartnerFields());
    followGoods(document, cashPrice, roundedPrice, UnpricedRow::Refused);
    addBankRules(document);
}

Fields cashPartnerFields()
{
    // The address fields less `stat`, plus the discount.
    return partnerAddress - f::stat + Fields{f::sleva};
}

} // namespace zepo
