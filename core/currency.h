#pragma once

#include "core/context.h"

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

/// The rate of a head. An empty rate or unit count is 1; a head without a currency field is in
/// the firm's currency. For the rate before the edit pass `head.storedCopy()`.
Rate rateOf(const Context& context, const Record& head);

/// Converts and rounds to hellers. Within one currency the amount stays as it is, whatever the rates.
Money prepoctiMenu(Money amount, const Rate& from, const Rate& to);

/// What `amount` is worth more at the rate `from` than at `to`, in the firm's currency: the difference of
/// its two worths, each rounded to hellers. 0 when they are rates of different currencies.
Money kurzovyRozdil(Money amount, const Rate& from, const Rate& to);

/// The row of `kurzy` that holds on a day: the currency's latest one up to it.
std::optional<Record> findRate(Database& db, const QString& mena, QDate date);

enum class Quiet : bool { No, Yes };

/// Fills the head's rate from the rate list after its currency or date has changed. Unless quiet,
/// it tells the user, and asks before it replaces a rate. The empty date is today.
void aktualizujKurz(Context& context, Record& head, QDate date, Quiet quiet = Quiet::No);

} // namespace zepo
