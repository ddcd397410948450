#pragma once

#include "core/payable.h"
#include "core/payment.h"
#include "platform/error.h"

// How payments move the open balances of the documents they pay.

namespace zepo {

/// Takes back what a document paid as it was stored and applies what it pays now. Call it after the
/// document is written, since contracts are settled afresh from the stored payments. A key that
/// finds no document is passed over, and so is an internal row in another currency.
void settle(const Context& context, const Payments& takenBack, const Payments& applied);

/// Lowers the balance of an invoice or other receivable or liability in memory.
void applyPayment(const Context& context, Record& paid, const Payment& payment);

/// What `amount`, paid at `rate` on `datum`, is worth more at the rate of the paid document, in the firm's
/// currency: 0 for instalments and between two currencies. A payment of all that is still open settles what
/// is open in the firm's currency as well. Once a payment in crowns alone dated on or before `datum` has
/// revalued the paid document, the rate is what its open crowns stand at per unit of its currency.
Money exchangeDifference(const Context& context, const PaidDocument& paid, Money amount, const Rate& rate,
                         QDate datum);
/// The same for `amount` of the paying document with `head`, at its rate: none while either document lacks
/// its rate, which would take an amount of another currency for crowns. The difference waits for the rate.
Money exchangeDifference(const Context& context, const PaidDocument& paid, Money amount, const Record& head);

/// The currency's account of a realised gain or loss for a difference of money in that direction; empty for
/// no difference, and nothing for a currency that the code list lacks.
std::optional<QString> differenceAccount(Database& db, const QString& mena, const QString& direction,
                                         Money difference);

/// Whether `paying`, a row of the document with `head` or the head itself, pays a document in the paying
/// document's own foreign currency, whose exchange difference the two rates decide.
bool differenceFollowsRates(const Context& context, const Record& head, const Record& paying);

/// What pays in a document of `kind`: its head, where that is paired, else its rows.
std::vector<Record*> payingRecords(const DocumentKind& kind, DocumentData& document);
std::vector<const Record*> payingRecords(const DocumentKind& kind, const DocumentData& document);

/// The document that `parovano` names as a paying document finds it before it pays: without what that
/// document paid of it as it was stored, `takenBack`. A contract, settled afresh from its payments, as
/// stored.
std::optional<PaidDocument> foundBeforePaying(const Context& context, const QString& parovano,
                                              const Payments& takenBack);

/// Works the exchange difference of each row, or entry, that pays a document in its own foreign currency out
/// afresh by the rate of the paid document as it stands, against what is open of it before this document
/// pays: `takenBack` are the payments of the document as it was stored. So a rate that the paid document is
/// given or corrected later reaches the payment when that is saved again. Its account follows the sign. A
/// difference of a payment in another currency is the user's, in the firm's currency, and stays.
///
/// With `held`, the document as the books hold it, a payment that stands there as it is, the same document
/// paid by the same amount at the same rate of this document, keeps the difference and account that the books
/// hold: so an editor shows what they hold.
void workOutDifferences(const Context& context, const DocumentKind& kind, DocumentData& document,
                        const Payments& takenBack, const DocumentData* held = nullptr);

/// A payment that stands as the books hold it, whose exchange difference the rates now give otherwise: the
/// paid document's rate was given or corrected since, or the books hold a difference that was typed.
struct DifferenceChange {
    QString parovano;
    Money held;
    Money workedOut;
};

/// Those payments of `document`, against `stored` as the books hold it.
std::vector<DifferenceChange> changedDifferences(const Context& context, const DocumentKind& kind,
                                                 const DocumentData& document, const DocumentData& stored);

/// Gives an entry of the cash journal the partner and variable symbol of the document that it pays.
void takePaidPartner(Database& db, Record& entry);

/// The message that refuses a payment of a document in another currency without a rate: the cash desk,
/// the bank and the cash journal settle it by that rate. An internal row, which pays in the paid document's
/// currency and has its worth in the firm's typed, and a contract, kept in the firm's currency, need none.
std::optional<Message> paidWithoutRate(const Context& context, const DocumentKind& payingKind,
                                       const QString& parovano);

/// An internal row can pay only in the currency of the paid document, as it has no rate to convert by.
class CurrencyMismatch : public Error {
public:
    CurrencyMismatch(int rowIndex, const Record& row);

    int rowIndex() const { return m_rowIndex; }
    Message message() const;

private:
    int m_rowIndex;
    QString m_footer;
};

/// The first such row of an internal document.
std::optional<CurrencyMismatch> findCurrencyMismatch(Database& db, const Records& rows);

} // namespace zepo
