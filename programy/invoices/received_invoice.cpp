/*
 * Fills and checks invoices from suppliers on top of the shared Invoice steps. takeSource() picks
 * the template, copied invoice or sent order to read, or else just the series of the newest
 * invoice, and then updates the exchange rate. On saving, check() goes through the head first and
 * the rows after it.
 */
#include "programy/invoices/received_invoice.h"

#include "programy/documents/document_checks.h"
#include "programy/documents/exchange_rate.h"
#include "programy/documents/goods.h"
#include "programy/documents/partner.h"

namespace zepo {

void addReceivedInvoiceRules(Document& document)
{
    followPartner(document, partnerAddress);
    followGoods(document, purchasePrice, roundedPrice, UnpricedRow::Refused);
    addInvoiceRules(document);
}

ReceivedInvoice::ReceivedInvoice(Context& context) : Invoice(context, kinds::fa_prijate)
{
    // The bank details follow the supplier only in the invoice itself; being outside
    // addReceivedInvoiceRules(), this rule does not reach the template.
    followPartner(*this, partnerBank - f::specificky);
    addReceivedInvoiceRules(*this);
}

void ReceivedInvoice::takeSource(OpenMode mode, qint64 key)
{
    switch (mode) {
    case OpenMode::FromTemplate:
        takeTemplate(source(kinds::sablony, key));
        break;
    case OpenMode::Copy:
        takeCopy(source(kind, key));
        break;
    case OpenMode::FromOrderSent:
        takeOrder(source(kinds::objednavky, key));
        break;
    default:
        head.copy(newestHead(), {f::doklad});
    }
    // The rate of the day of receipt, which is asked about where it differs from the source's: a template's
    // rate is of the day it was saved, or none.
    updateRate(*this);
}

void ReceivedInvoice::takeTemplate(const DocumentData& from)
{
    takeTemplateHead(from.head);
    copyRows(from.rows, rowFields());
    awaitRateOfTemplate(*this, from.head);
}

void ReceivedInvoice::takeCopy(const DocumentData& from)
{
    head.copy(from.head, partnerAddress + partnerBank + currencyFields)
        .copy(from.head,
              {f::doklad, f::druh, f::dodavatel, f::konst_symb, f::objednavka, f::dodaci, f::nezbozi});
    // The ids come along, and with them the mark by which the rounding row is told from the
    // others.
    copyRows(from.rows, rowFields() + Fields{f::id});
}

void ReceivedInvoice::takeOrder(const DocumentData& order)
{
    head.copy(order.head, partnerAddress + currencyFields + Fields{f::dodavatel});
    // Works on the supplier just copied into the head, so it cannot move above that copy.
    takePartner(*this, partnerBank);
    // The type, posting rule and both accounts are not taken from the order and remain for the
    // rules or the user to fill.
    copyRows(order.rows, rowFields() - f::typ - f::predkontac - f::ucet - f::ucet_dph);
}

void ReceivedInvoice::check()
{
    checkIdentity();
    checkGiven(*this, f::variabilni, "Není zadán variabilní symbol - (číslo faktury dodavatele).");
    checkGiven(*this, f::konst_symb, "Není zadán konstantní symbol.");
    checkPeriod(*this);
    checkDueDate("Datum splatnosti faktury je menší než datum příjmu.");
    checkCreditNoteSign();
    for (Record& row : rows)
        checkRow(row);
}

void ReceivedInvoice::checkRow(Record& row)
{
    // Comes first because it may clear cells of the row that the later checks look at.
    checkAmounts(row);
    checkVatGiven(*this, row);
    checkVatKind(*this, row);
    checkTaxRefund(*this, row);
    checkPostingRule(*this, row);
    checkAccounts(*this, row);
    checkGoods(*this, row);
    checkLocation(*this, row);
    checkCostCentre(*this, row);
    checkJob(*this, row);
}

} // namespace zepo
