/*
 * Applies the rules of a cash document, where a row that pays another document may not carry
 * goods. The constructor sets the rules that work during editing, `takeSource` fills the document
 * from a template or a copy, and `check` tests the head and then the rows, carrying the paid
 * partner from one row to the next.
 */
#include "programy/cashbank/cash_document.h"

#include "programy/cashbank/money_rules.h"
#include "programy/cashbank/row_payment.h"
#include "programy/documents/amounts.h"
#include "programy/documents/document_checks.h"
#include "programy/documents/exchange_rate.h"
#include "programy/documents/goods.h"
#include "programy/documents/rounding.h"
#include "programy/documents/row_accounts.h"

#include <algorithm>

namespace zepo {

CashDocument::CashDocument(Context& context) : MoneyDocument(context, kinds::pokladna, addCashRules)
{
    onRecompute([this] { dropUnpairedDifferences(); });
    guardLocationCell(*this);
    // The goods cells are open only while the row is unpaired. `checkPaidGoods` tests the same
    // rule again, which catches a row that was paired after its goods had been entered.
    for (const AnyField& field : Fields{f::zbozi, f::mnozstvi, f::kusova})
        allowCell(field, std::not_fn(isPaired));
    // The account becomes compulsory as soon as the row has an exchange difference to post.
    requireCell(f::ucet_kurz, [](const Record& row) { return !row[f::rozdilkurz].isZero(); });
}

void CashDocument::round(Money step)
{
    Record* row = roundTotal(*this, step);
    if (!row)
        return;
    // The save would refuse a rate without any VAT, and a rule that only invoices have.
    if ((*row)[f::dph].isZero())
        dropVat(*row);
    if (!postingRuleOf(*this, *row))
        row->set(f::predkontac, {});
}

void CashDocument::takeSource(OpenMode mode, qint64 key)
{
    const Fields headFields = cashPartnerFields() + Fields{f::firma, f::mena, f::nezbozi};
    const Fields goodsFields{f::zbozi, f::lokace, f::mnozstvi, f::kusova, f::sleva};
    if (mode == OpenMode::FromTemplate) {
        takeTemplate(source(kinds::sablony, key), headFields, goodsFields);
        takeSeriesCurrency(*this, Quiet::Yes);
    } else if (mode == OpenMode::Copy) {
        takeCopy(source(kind, key), headFields, goodsFields);
        // Today's rate is taken without a question; the second call only tells when there is none.
        updateRate(*this, Quiet::Yes);
        updateRate(*this);
    }
}

void CashDocument::check()
{
    checkSeries(*this);
    confirmRenumbering(*this, Footer::None);
    checkPaidGoods();
    checkDirection(*this);
    confirmRedirecting(*this);
    checkDateAndText();
    confirmHellers(*this);

    // Passed by reference through the loop: the first paid document with a partner sets it, and
    // later ones must agree. Partners 12, 0 and 12 pass; with 12, 0 and 15 the third row is
    // objected to.
    qint64 partner = 0;
    for (Record& row : rows) {
        checkPaidPartner(row, partner);
        checkPosting(row, f::dph_radek);
        // Incoming money gets the checks for sold goods, outgoing money the general ones.
        if (isMoneyIn(direction()))
            checkSoldGoods(*this, row);
        else
            checkGoods(*this, row);
        checkLocation(*this, row);
        checkAllocation(row);
    }
    confirmOverpaying(*this);
}

void CashDocument::checkPaidGoods()
{
    if (std::ranges::any_of(rows, [](const Record& row) { return isPaired(row) && hasGoods(row); }))
        object(inputError("Dokladem je párována faktura, nemůžete zároveň účtovat o zboží."));
}

void CashDocument::checkPaidPartner(const Record& row, qint64& partner)
{
    const std::optional<PaidDocument> paid = findPaid(db(), row[f::parovano]);
    // Contracts and documents without a partner are left out, so they can be paid together with
    // the invoices of one firm.
    if (!paid || paid->payable.isContract() || paid->partner() == 0)
        return;
    if (partner != 0 && partner != paid->partner()) {
        object(
            inputError(
                "Párovat lze jen jednu firmu.",
                "Nelze párovat úhradu jedním pokladním dokladem na doklady (faktury) různých firem. Pro druhou firmu vytvořte další doklad."),
            row, f::celkem);
    }
    partner = paid->partner();
}

// Once a row is unpaired, its exchange difference has nothing to refer to. Clearing the difference
// together with its account also lifts the constructor's demand for that account.
void CashDocument::dropUnpairedDifferences()
{
    // A head with `systemovy` set keeps the differences even on unpaired rows.
    if (head[f::systemovy])
        return;
    for (Record& row : rows) {
        if (!isPaired(row))
            row.set(f::rozdilkurz, 0).set(f::ucet_kurz, {});
    }
}

} // namespace zepo
