/*
 * Sets up, fills and checks what cash and bank documents share. The constructor adds the rules;
 * `prepare` fills the head and, for anything but a blank new document, hands over to `takeSource`.
 * The check steps go from the date and text through a row's amounts, VAT, accounts and symbol to
 * its cost centre and job. They can change the row as well as object to it.
 */
#include "programy/cashbank/money_document.h"

#include "core/chart.h"
#include "platform/picture.h"
#include "programy/cashbank/exchange_differences.h"
#include "programy/cashbank/row_payment.h"
#include "programy/documents/document_checks.h"
#include "programy/documents/exchange_rate.h"
#include "programy/documents/goods.h"
#include "programy/documents/row_accounts.h"
#include "programy/documents/row_vat.h"
#include "programy/documents/series.h"

namespace zepo {
namespace {

constexpr const char* wrongVat = "Chybná sazba DPH.";

/// What a new row takes from a template's or another document's. A pairing is never among it.
Fields postingFields()
{
    return {f::predkontac, f::zaklad,   f::ucet,      f::dph_proc, f::dph_radek,
            f::dph,        f::ucet_dph, f::stredisko, f::zakazka};
}

} // namespace

// `addRules` must come first, since the rules for the exchange difference expect those for totals
// and rates to be in place. `followDateWithRate` stands before them too, because their date
// handler compares rates that it may just have changed.
MoneyDocument::MoneyDocument(Context& context, const DocumentKind& kind, Rules addRules)
    : Document(context, kind)
{
    addRules(*this);
    followDateWithRate(*this);
    followExchangeDifferences(*this);
    // At all times, so that the checks and the preview see the account that will be posted.
    onRecompute([this] {
        if (!isViewOnly())
            takeSeriesAccount(*this);
    });

    guardVatCells(*this);
    allowCell(f::ucet, [](const Record& row) { return !row[f::zaklad].isZero(); });
    requireCell(f::ucet);
    requireCostCentre(*this, {f::ucet, f::ucet_kurz});
}

void MoneyDocument::prepare(OpenMode mode, qint64 key)
{
    head.set(f::datum, newDate());
    if (mode != OpenMode::New)
        return takeSource(mode, key);
    // The series comes from the newest document, and must be set before its currency is taken.
    head.copy(newestHead(), {f::doklad});
    takeSeriesCurrency(*this, Quiet::Yes);
}

void MoneyDocument::takeTemplate(const DocumentData& from, const Fields& headFields, const Fields& rowFields)
{
    head.copy(from.head, headFields + Fields{f::doklad, f::kurz, f::kurzcz});
    // A template keeps direction and text in `p_v` and `text`, so they are carried over one by one
    // to the document's own fields.
    head.set(*kind.direction, from.head[f::p_v]).set(f::popis, from.head[f::text]);
    for (const Record& source : from.rows) {
        Record& row = rows.emplace_back(*kind.rows).copy(source, postingFields() + rowFields);
        takeVatKind(*this, row.set(f::popis, source[f::text]));
    }
    awaitRateOfTemplate(*this, from.head);
}

void MoneyDocument::takeCopy(const DocumentData& from, const Fields& headFields, const Fields& rowFields)
{
    head.copy(from.head, headFields + currencyFields + Fields{f::doklad, *kind.direction, f::popis});
    // The VAT marks are copied as they stand here, while rows from a template go through
    // `takeVatKind`.
    copyRows(from.rows,
             postingFields() + rowFields + Fields{f::popis, f::proti_dph, f::vratne_dph, f::eu_dph});
}

void MoneyDocument::checkDateAndText()
{
    checkPeriod(*this);
    checkGiven(*this, f::popis, "Není zadán text dokladu.");
}

void MoneyDocument::checkPosting(Record& row, const AnyField& refundFocus)
{
    checkAmounts(row);
    if (context.isVatPayer()) {
        checkVatOfPayment(row);
        checkVatKind(*this, row);
        checkTaxRefund(*this, row, refundFocus);
    }
    checkAccounts(*this, row, {f::ucet, f::ucet_dph, f::ucet_kurz});
    checkOpenItems(row);
    checkPostingRule(*this, row);
}

void MoneyDocument::checkAmounts(Record& row)
{
    // Clearing comes first, so that the tests below see the row as it will be kept.
    clearUnused(*this, row);
    checkAccountGiven(*this, row, f::zaklad, f::ucet, "Není zadán účet pro částku základu.");
    if (hasVatRate(row) && row[f::dph].isZero()) {
        object(inputError(wrongVat, "Sazba DPH je nenulová a není zadána částka DPH.",
                          QString("%1%").arg(row[f::dph_proc])),
               row, f::dph);
    }
    checkAccountGiven(*this, row, f::dph, f::ucet_dph, "Není zadán účet pro částku DPH.");
    checkAccountGiven(*this, row, f::rozdilkurz, f::ucet_kurz,
                      "Není zadán účet pro částku kursového rozdílu.");
}

/// An ordinary invoice has posted its VAT itself.
void MoneyDocument::checkVatOfPayment(Record& row)
{
    const std::optional<PaidDocument> paid = findPaid(db(), row[f::parovano]);
    // VAT is refused only when the paid document is known, has a `druh` and is no advance invoice.
    // A row that pays nothing may carry VAT.
    if (row[f::dph].isZero() || !paid || !paid->head.has(f::druh) || isAdvanceInvoice(*paid))
        return;
    object(
        inputError(wrongVat, paid->payable.receivable
                                 ? "Částka DPH se účtuje jen při úhradě zálohové faktury (přijaté zálohy)."
                                 : "Částka DPH se účtuje jen při úhradě zálohové faktury (vydané zálohy)."),
        row, f::dph);
}

void MoneyDocument::checkOpenItems(Record& row)
{
    // The row has one symbol for its three accounts, so a single open-item account among them is
    // enough to require it.
    for (const Field<QString>& account : {f::ucet, f::ucet_dph, f::ucet_kurz}) {
        if (row[f::variabilni].isEmpty() && saldokontni(context, row[account])) {
            object(inputError("Není zadán variabilní symbol.",
                              "Účet je saldokontní a není zadán variabilní symbol.",
                              formatPicture(row[account], context.oschook.countkonto)),
                   row, f::variabilni);
        }
    }
}

void MoneyDocument::checkAllocation(Record& row)
{
    // An account is marked as required only when its amount isn't zero. With base 0 and difference
    // 5, that holds for `ucet_kurz` and not for `ucet`.
    const auto posted = [&](const Field<QString>& account, const Field<Money>& amount) {
        return PostedAccount{row[account], Required(!row[amount].isZero())};
    };
    // Such a row has no amount to allocate, so a cost centre left on it is dropped rather than
    // checked.
    if (row[f::zaklad].isZero() && row[f::dph].isZero() && row[f::rozdilkurz].isZero()) {
        row.set(f::stredisko, {});
    } else {
        checkCostCentre(*this, row,
                        {posted(f::ucet, f::zaklad),
                         posted(f::ucet_dph, f::dph),
                         posted(f::ucet_kurz, f::rozdilkurz),
                         {head[f::ucet]}});
    }
    checkJob(*this, row);
}

} // namespace zepo
