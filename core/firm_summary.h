#pragma once

#include "platform/decimal.h"

#include <QDate>

#include <atomic>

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
/// The same through a connection of their own to the file at `path`, as the desktop adds them up beside the
/// window. Once `stop` is set the statement under way is interrupted and this throws.
FirmSummary firmSummary(const QString& path, QDate today, bool doubleEntry, const std::atomic<bool>& stop);

} // namespace zepo
