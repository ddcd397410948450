#pragma once

#include "platform/error.h"

namespace zepo {

/// A failure of the database. Besides the four numbers below it may carry SQLite's own code.
class DatabaseError : public Error {
public:
    static constexpr int triggerFailed = 1539;
    static constexpr int notExclusive = 1569;
    static constexpr int inUse = 1705;
    static constexpr int duplicateKey = 1884;

    /// A refusing trigger tells its kind by the first word of its message: RAISE(ABORT, 'delete …').
    enum class Trigger { None, Insert, Update, Delete };

    DatabaseError(const QString& text, int number, Trigger trigger = Trigger::None,
                  Storage storage = Storage::None)
        : Error(text, number, storage), m_trigger(trigger)
    {}

    /// From SQLite's extended result code and its message.
    static DatabaseError fromSqlite(int code, const QString& message);

    Trigger trigger() const { return m_trigger; }

private:
    Trigger m_trigger;
};

} // namespace zepo
