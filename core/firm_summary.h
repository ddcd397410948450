#pragma once

#include "platform/decimal.h"

#include <QDate>

namespace zepo {

class Context;
class Database;

/// The open firm's key figures as at today, in its own currency.
struct FirmSummary {
    Money pokladny;
    Money banky;
    Money pohledavky;
    Money zavazky;
    Money zbozi;
    Money majetek;
    Money dkp;
};

FirmSummary firmSummary(const Context& context);
/// The same through any connection to the firm's file, so that another thread can add them up.
FirmSummary firmSummary(Database& db, QDate today, bool doubleEntry);

} // namespace zepo
