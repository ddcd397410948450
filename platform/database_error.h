#pragma once

#include "platform/error.h"

struct sqlite3;

namespace zepo {

/// A failure of the database. Besides the four numbers below it may carry SQLite's own code.
class DatabaseError : public Error {
public:
    static constexpr int triggerFailed = 1539;
    static constexpr int notExclusive = 1569;
    static constexpr int inUse = 1705;
    static constexpr int duplicateKey = 1884;
    /// A value of another type than its STRICT column's: in the program's own tables, an integer sum that
    /// overflowed into a real number.
    static constexpr int wrongType = 3091;

    /// A refusing trigger tells its kind by the first word of its message: RAISE(ABORT, 'delete …').
    enum class Trigger { None, Insert, Update, Delete };

    DatabaseError(const QString& text, int number, Trigger trigger = Trigger::None,
                  Storage storage = Storage::None)
        : Error(text, number, storage), m_trigger(trigger)
    {}

    /// From SQLite's extended result code and its message. `systemError` is the `errno` of the system call
    /// that failed beneath it, or 0: SQLite tells a full disk as such only where the system says ENOSPC to a
    /// write, and the user's quota, the largest size of a file or a disk without room for one more file as
    /// a failed write or a file that cannot be opened.
    static DatabaseError fromSqlite(int code, const QString& message, int systemError = 0);

    /// The last failure of the connection, whose main file is `path`.
    static DatabaseError lastOf(sqlite3* handle, const QString& path);

    /// The `errno` beneath the failure `code` of the connection whose main file is `path`, or 0.
    static int systemErrorOf(sqlite3* handle, int code, const QString& path);

    Trigger trigger() const { return m_trigger; }

private:
    Trigger m_trigger;
};

} // namespace zepo
