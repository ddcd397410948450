#pragma once

#include "core/context.h"

namespace zepo {

enum class EventType : char16_t { Created = u'N', Changed = u'E', Deleted = u'D' };

/// Notes a change of the firm's data: in the event log when that is switched on, and in any case
/// for the quick backup at exit. Call it inside the transaction that makes the change.
void logEvent(Context& context, const QString& modul, EventType typ, const QString& popis);

/// An event of the working run, such as "LOGIN" or "Záloha dat", which changes no data.
void logEvent(Context& context, const QString& popis);

/// Logs a record without rows that is about to be written: a new one always, a stored one only
/// when it was changed. Tells whether it logged.
bool zmenenDoklad(Context& context, const Record& record, const QString& modul, const QString& popis);

} // namespace zepo
