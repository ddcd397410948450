#pragma once

#include "core/context.h"
#include "core/message.h"
#include "platform/error.h"

namespace zepo {

/// A currency with its price in the firm's currency. `Rate()` is the firm's currency itself.
struct Rate {
    /// Empty for the firm's currency.
    QString mena;
    /// The price of `kurzcz` units.
    Decimal kurz = 1;
    qint64 kurzcz = 1;

    bool isForeign() const { return !mena.isEmpty(); }
};

/// The rate of a head. An empty rate or unit count is 1, and so is a unit count below it, which gives no rate
/// (`lacksRate`); a head without a currency field is in the firm's currency. For the rate before the edit
/// pass `head.storedCopy()`.
Rate rateOf(const Context& context, const Record& head);

/// Whether a head in another currency has no rate to convert by: `kurz` empty, zero or below, or a unit
/// count below zero. An empty unit count is quoted as the rate list quotes the currency (`completeRateUnit`).
bool lacksRate(const Context& context, const Record& head);

/// Whether the record holds an amount of its own currency that the rate turns into the firm's: the first
/// of a pair such as `zaklad` and `zakladcz`, not zero.
bool holdsConvertedAmount(const Record& record);

/// Whether a document in another currency would convert its amounts without a rate. An empty rate counts
/// as 1 only where nothing of another currency is converted; such a document is not stored.
bool convertsWithoutRate(const Context& context, const Record& head, const Records& rows);

/// Refuses a document in this currency without its rate, and says how to give it one.
Message rateRequired(const QString& mena);

/// Refuses a payment by a document in this currency without its rate, which the paid amount is converted by.
Message payingRateRequired(const QString& mena);

/// Refuses a payment of a document in another currency that has no rate; `paid` names it for the footer.
Message paidRateRequired(const QString& mena, const QString& paid);

/// What `storeDocument` throws for a document that converts without a rate or pays one that lacks it. A
/// template is stored as it is.
class RateMissing : public Error {
public:
    explicit RateMissing(Message message);

    const Message& message() const { return m_message; }

private:
    Message m_message;
};

/// The rate by which a head's amounts are worth something in the firm's currency: as `rateOf`, but 0
/// where a head in another currency lacks its rate, so that its amounts are worth nothing until it has one.
/// Only for the way from the head's currency to the firm's.
Rate worthRate(const Context& context, const Record& head);

/// Converts and rounds to hellers. Within one currency the amount stays as it is, whatever the rates.
Money prepoctiMenu(Money amount, const Rate& from, const Rate& to);

/// What `amount` is worth more at the rate `from` than at `to`, in the firm's currency: the difference of
/// its two worths, each rounded to hellers. 0 when they are rates of different currencies.
Money kurzovyRozdil(Money amount, const Rate& from, const Rate& to);

/// A currency as a document or a series writes it, the firm's where it writes none.
QString currencyOrFirms(const Context& context, const QString& mena);

/// The row of `kurzy` that holds on a day: the currency's latest one up to it. A row of less than one unit
/// is no rate, wherever it came from, and is passed over.
std::optional<Record> findRate(Database& db, const QString& mena, QDate date);

/// The units that the rate list quotes the currency for: those of the rate that holds on the day, or else of
/// its latest rate; 1 where the list has none.
qint64 listedUnit(Database& db, const QString& mena, QDate date);

/// A rate given to a head in another currency without its unit count is quoted for the units that the rate
/// list gives the currency on the day, so that a rate typed as the national bank quotes it converts as it
/// does there. The empty date is today.
void completeRateUnit(const Context& context, Record& head, QDate date);

enum class Quiet : bool { No, Yes };

/// Fills the head's rate from the rate list after its currency or date has changed. Unless quiet,
/// it tells the user, and asks before it replaces a rate. The empty date is today.
void aktualizujKurz(Context& context, Record& head, QDate date, Quiet quiet = Quiet::No);

} // namespace zepo
