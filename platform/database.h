#pragma once

#include "platform/bindings.h"
#include "platform/database_error.h"
#include "platform/record.h"

#include <functional>
#include <memory>
#include <optional>

struct sqlite3;

namespace zepo {

/// A connection to one SQLite file that other programs may be using too.
///
/// Every call runs its statement to the end, so none stays open while a window waits. After the
/// SQL come the values of its parameters, or one `Bindings`. Any failure throws `DatabaseError`. A statement
/// that meets another program's lock waits for it as `LockWait` says.
///
/// Queries (never the stored schema) may use `COLLATE czech`, `upper_cz(text)` and
/// `mul_div(a, b, c, places)`, which is `Decimal::mulDiv`. SQL knows a decimal only as its
/// ten-thousandths: add and compare them freely, multiply them with `mul_div`. A floating-point
/// result is an error.
class Database {
public:
    enum class Mode { ReadWrite, Create, ReadOnly };
    using Function = std::function<Value(const QList<Value>&)>;

    /// The path ":memory:" gives a private database in memory.
    explicit Database(const QString& path, Mode mode = Mode::ReadWrite);
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    const QString& path() const { return m_path; }

    Records rows(const QString& sql, const auto&... values) { return readRows(sql, Bindings(values...)); }
    std::optional<Record> first(const QString& sql, const auto&... values)
    {
        return readFirst(sql, Bindings(values...));
    }
    /// The first column of the first row; the empty value when there is no row.
    template <typename T>
    T scalar(const QString& sql, const auto&... values)
    {
        return readValue(sql, Bindings(values...)).template as<T>();
    }
    bool exists(const QString& sql, const auto&... values) { return first(sql, values...).has_value(); }
    /// Returns the number of rows changed.
    int exec(const QString& sql, const auto&... values) { return run(sql, Bindings(values...)); }
    /// Any number of statements without parameters.
    void execScript(const QString& sql);
    /// Hands over the rows one by one, for more of them than should be held in memory.
    void forEach(const QString& sql, const Bindings& bindings, const std::function<void(Record&&)>& visit);

    /// Records that can be written back. `where` may end with ORDER BY and LIMIT; "1" takes all.
    Records select(const Table& table, const QString& where, const auto&... values)
    {
        return readTable(table, where, Bindings(values...), false);
    }
    std::optional<Record> find(const Table& table, const QString& where, const auto&... values)
    {
        return findIn(table, where, Bindings(values...));
    }

    /// Applies the table's defaults and writes the record, which is a stored one afterwards.
    void insert(Record& record);
    void insert(Record&& record) { insert(record); }
    /// Writes the changed columns only. Fails when someone has deleted the record meanwhile.
    void update(Record& record);
    void save(Record& record) { record.isNew() ? insert(record) : update(record); }
    void remove(const Record& record);

    /// Makes `calendarDayFunction(x)` and `calendarTimeFunction(x)` callable from this connection's SQL: 1
    /// when `x` is a text that `calendarDay` or `calendarTime` (`platform/date.h`) takes, 0 for anything
    /// else. Each costs one step of SQLite's machine however it is called.
    void defineCalendar();
    static constexpr const char* calendarDayFunction = "zepo_calendar_day";
    static constexpr const char* calendarTimeFunction = "zepo_calendar_time";

    /// Makes `function` callable from this connection's SQL. It may throw. -1 is any number of arguments.
    void define(const QString& name, int argumentCount, Function function);
    bool inTransaction() const;
    /// How many steps of SQLite's machine a statement takes between two questions of `interruptWhen`.
    static constexpr int stepsBetweenQuestions = 1000;

    /// Whatever the connection runs fails with SQLite's "interrupted" once `stop` says so; it is asked
    /// after every `stepsBetweenQuestions` steps of one statement. An empty `stop` asks no more.
    void interruptWhen(std::function<bool()> stop);
    /// For what only SQLite's own interface offers.
    sqlite3* handle() const;

private:
    struct Connection;
    class Statement;

    Records readRows(const QString& sql, const Bindings& bindings);
    std::optional<Record> readFirst(const QString& sql, const Bindings& bindings);
    Value readValue(const QString& sql, const Bindings& bindings);
    int run(const QString& sql, const Bindings& bindings);
    Records readTable(const Table& table, const QString& where, const Bindings& bindings, bool firstOnly);
    std::optional<Record> findIn(const Table& table, const QString& where, const Bindings& bindings);

    QString m_path;
    std::unique_ptr<Connection> m_connection;
};

/// All or nothing: what is written while it lives is rolled back unless `commit` succeeds.
///
/// It takes the write lock at once, so whatever is read inside stays true until the end, and
/// other workstations wait for it: never ask the user anything inside. One within another is a
/// savepoint. Records in memory are not rolled back: write copies, and keep them after the commit.
class Transaction {
public:
    explicit Transaction(Database& database);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void commit();

private:
    Database& m_database;
    bool m_nested;
    bool m_committed = false;
};

} // namespace zepo
