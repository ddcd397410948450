#pragma once

#include "core/checks.h"
#include "programy/documents/document.h"
#include "programy/documents/paying.h"

// The steps from which an agenda puts its `Document::check` together. Each either returns or has
// told the user what is wrong and stops the save at its field. Those for goods are in goods.h.

namespace zepo {

enum class Footer { None, StoredNumber };

// The head

void checkSeries(Document& document);
/// The account that the series gave the head.
void checkHeadAccount(Document& document);
/// Asks whether a stored document that was moved to another series should get a new number.
void confirmRenumbering(Document& document, Footer footer = Footer::StoredNumber,
                        Buttons buttons = Buttons::AnoNeDefaultNe);
/// The stored series and number, for the footer of a message.
QString storedNumber(const Document& document);
/// Refuses an empty field with this text.
void checkGiven(Document& document, const AnyField& field, const QString& text);
/// The customer or supplier must be chosen.
void checkPartner(Document& document);
/// The date must lie in the open year and in the range allowed for posting.
void checkPeriod(Document& document);
/// A document in another currency needs its rate, and so does one in another currency that it pays.
/// Every document but a template is saved through this check.
void checkRates(Document& document);
/// A document in another currency pays nothing until it has its rate, by which the paid amount is converted.
void checkRateToPay(Document& document);
/// Whether what is left of the chosen document can be converted into a payment by `document`: not where
/// either is in another currency without its rate, which the user is told. A statement's payment keeps
/// the bank's amount and is refused at the save instead.
bool mayConvertPayment(Document& document, const PairingChoice& choice);
/// A document that has been paid, even partly, keeps its currency.
void checkCurrencyOfPaid(Document& document);
/// Money must come in or go out.
void checkDirection(Document& document);
/// Asks whether a stored receipt that became an expense, or the reverse, should get a new number.
void confirmRedirecting(Document& document, Footer footer = Footer::None);
/// Asks about cash in the firm's currency that cannot be paid in whole crowns.
void confirmHellers(Document& document);

// A row

/// Empties what the row cannot use: a non-payer's VAT, VAT at the rate 0, accounts without an amount.
void clearUnused(Document& document, Record& row);
/// In double-entry books an amount needs its account.
void checkAccountGiven(Document& document, Record& row, const Field<Money>& amount,
                       const Field<QString>& account, const QString& text);
/// That for the base, then for the VAT.
void checkAccountsGiven(Document& document, Record& row);
/// The accounts must be in the chart.
void checkAccounts(Document& document, Record& row,
                   std::initializer_list<Field<QString>> accounts = {f::ucet, f::ucet_dph});
void checkPostingRule(Document& document, Record& row);
/// A rate other than 0 needs an amount of VAT.
void checkVatGiven(Document& document, Record& row);
/// The kind must fit the row's rate and the document's side and date; the row then takes its marks.
void checkVatKind(Document& document, Record& row);
/// A refund of tax has no base.
void checkTaxRefund(Document& document, Record& row, const AnyField& focus = f::dph_radek);

struct PostedAccount {
    QString ucet;
    Required required = Required::Yes;
};

/// Checks the cost centre against the accounts that the row posts to, and empties it when none needs it.
void checkCostCentre(Document& document, Record& row, const std::vector<PostedAccount>& accounts,
                     const Field<QString>& centre = f::stredisko);
/// That for the row's base and VAT accounts and the head's, as far as the document has accounts. A
/// row without an amount loses its cost centre.
void checkCostCentre(Document& document, Record& row);
void checkJob(Document& document, Record& row);

} // namespace zepo
