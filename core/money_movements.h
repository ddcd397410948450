#pragma once

#include <QString>

namespace zepo {

class Context;

/// A SELECT of all that has gone into and out of the cash desks and bank accounts, in either kind of books:
/// `modul` ("P" or "B"), `doklad`, `mena`, `datum`, `celkem` and `celkemcz`. What went out is negative.
QString moneyMovementsSql(const Context& context);
QString moneyMovementsSql(bool doubleEntry);

} // namespace zepo
