/*
 * Runs SQL on one SQLite connection and turns its results and failures into the program's values,
 * records and exceptions. A query builds a `Statement`, which takes a prepared handle out of the
 * connection's cache or prepares a new one, binds the parameters, is stepped, and gives the handle
 * back when it is destroyed. The result of each step goes through `Connection::check`, which
 * throws on failure and prefers an exception left behind by a function called from SQL. Records
 * read through a `Table` keep it and their rowid, so that `update` and `remove` can find the row
 * again.
 */
#include "platform/database.h"

#include "platform/date.h"
#include "platform/lock_wait.h"
#include "platform/text.h"

#include <QHash>
#include <QStringList>

#include <exception>
#include <sqlite3.h>
#include <utility>

namespace zepo {
namespace {

// On reaching this number the whole cache is dropped, not just its oldest statement; statements
// that are running are not in it.
constexpr int mostCachedStatements = 400;

Value valueOf(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_value_int64(value));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        // Asked after `sqlite3_value_text`, which may convert the text to UTF-8: the size is that
        // of the converted bytes.
        const int size = sqlite3_value_bytes(value);
        return size > 0 ? QString::fromUtf8(text, size) : QString();
    }
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_value_blob(value));
        return QByteArray(bytes, sqlite3_value_bytes(value));
    }
    case SQLITE_FLOAT: // also what SQLite makes of an integer that overflows
        throw ArithmeticError("Výsledek výpočtu v databázi není přesné číslo.");
    default:
        return {};
    }
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, since the local array is gone when the block ends.
// For a null value nothing is set, and SQLite then returns NULL.
void setResult(sqlite3_context* call, const Value& value)
{
    if (value.isInteger()) {
        sqlite3_result_int64(call, value.as<qint64>());
    } else if (value.isText()) {
        const QByteArray text = value.as<QString>().toUtf8();
        sqlite3_result_text(call, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    } else if (!value.isNull()) {
        const QByteArray bytes = value.as<QByteArray>();
        sqlite3_result_blob(call, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
}

// SQLite gives the sizes in bytes, and a UTF-16 unit has two, hence the halves. The registration
// as SQLITE_UTF16_ALIGNED is what allows the casts to `char16_t`.
int collateCzech(void*, int sizeA, const void* a, int sizeB, const void* b)
{
    return czechCompare(QStringView(static_cast<const char16_t*>(a), sizeA / 2),
                        QStringView(static_cast<const char16_t*>(b), sizeB / 2));
}

QString quoted(const AnyField& field)
{
    return u'"' + field.name() + u'"';
}

const Table& tableOf(const Record& record)
{
    // `Statement::record` makes records without a table, `readTable` makes them with one; only the
    // latter say where they belong.
    if (!record.table())
        throw std::logic_error("the record of a query cannot be written");
    return *record.table();
}

/// The condition that finds the stored record again; its values are added to `bindings`.
QString identityOf(const Record& record, Bindings& bindings)
{
    // A table without a key is addressed by rowid. With a key the stored values are compared, not
    // the current ones, so a record whose key was edited in memory still finds its old row.
    if (tableOf(record).key().empty()) {
        bindings.add(record.rowId());
        return "rowid = ?";
    }
    QStringList terms;
    for (const AnyField& field : tableOf(record).key()) {
        terms << quoted(field) + " = ?";
        bindings.add(record.storedValue(field));
    }
    return terms.join(u" AND ");
}

} // namespace

struct Database::Connection {
    sqlite3* handle = nullptr;
    /// SQLite forgets the name of a file that it could not open.
    QString path;
    /// Prepared statements that are not running now.
    QHash<QString, sqlite3_stmt*> idle;
    /// What a function of ours threw; it must not unwind through SQLite.
    std::exception_ptr thrown;
    std::function<bool()> stop;

    // Cached statements go first: `sqlite3_close_v2` would otherwise keep the connection open
    // until the last of them is finalized. A null handle, left when opening never got that far, is
    // accepted by it.
    ~Connection()
    {
        dropIdle();
        sqlite3_close_v2(handle);
    }

    void dropIdle()
    {
        // The cache is emptied before the handles are finalized, so it never holds a dead one.
        for (sqlite3_stmt* statement : std::exchange(idle, {}))
            sqlite3_finalize(statement);
    }

    void check(int result)
    {
        LockWait::over();
        if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE)
            return;
        // SQLite itself knows only that "a function failed", so the original exception is thrown
        // in its place. The exchange clears it, or a later, unrelated failure would be reported as
        // this one.
        if (thrown)
            std::rethrow_exception(std::exchange(thrown, nullptr));
        throw DatabaseError::lastOf(handle, path);
    }
};

/// One run of a prepared statement, which it borrows from the connection.
class Database::Statement {
public:
    // Delegates to the private constructor, after which the object counts as constructed: if a
    // `bind` below throws, the destructor still runs and returns the handle to the cache.
    Statement(Connection& connection, const QString& sql, const Bindings& bindings)
        : Statement(connection, sql)
    {
        // Counts positional values apart from SQLite's own indexes, because named parameters take
        // an index too. In "a = :x AND b = ? AND c = ?" the question marks have indexes 2 and 3
        // but take positions 0 and 1. A numbered "?5" takes position 4, and a plain "?" after it
        // position 5.
        qsizetype nextPosition = 0;
        for (int index = 1; index <= sqlite3_bind_parameter_count(m_handle); ++index) {
            const char* name = sqlite3_bind_parameter_name(m_handle, index);
            if (name && name[0] != '?') {
                // The first character is the prefix, such as a colon, which the names in
                // `Bindings` go without.
                const auto found = bindings.named().find(QString::fromUtf8(name + 1));
                bind(index, found == bindings.named().end() ? nullptr : &*found);
            } else {
                const qsizetype position = name ? index - 1 : nextPosition;
                nextPosition = position + 1;
                bind(index,
                     position < bindings.positional().size() ? &bindings.positional()[position] : nullptr);
            }
        }
    }

    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    ~Statement()
    {
        // The reset ends the run, also one left in the middle of its rows, and with it the hold of
        // this statement on the database. It leaves the bindings alone, so they are cleared
        // separately; `bind` relies on that for nulls.
        sqlite3_reset(m_handle);
        sqlite3_clear_bindings(m_handle);
        if (m_connection.idle.size() >= mostCachedStatements)
            m_connection.dropIdle();
        // Two runs of the same SQL may overlap, each with its own handle. The one that ends last
        // takes the place in the cache and the handle found there is finalized; when there was
        // none, finalizing null does nothing.
        sqlite3_finalize(std::exchange(m_connection.idle[m_sql], m_handle));
    }

    // True when a row is ready to be read, false at the end of the statement; any other result
    // throws.
    bool step()
    {
        const int result = sqlite3_step(m_handle);
        m_connection.check(result);
        return result == SQLITE_ROW;
    }

    Value value(int column) const { return valueOf(sqlite3_column_value(m_handle, column)); }

    QList<Value> values(int count) const
    {
        QList<Value> row;
        row.reserve(count);
        for (int column = 0; column < count; ++column)
            row.emplace_back(value(column));
        return row;
    }

    Record record()
    {
        // The names are read at the first row and the list is shared by all records of this run,
        // which keep it alive after the statement is gone.
        if (!m_fields) {
            m_fields = std::make_shared<FieldList>();
            for (int column = 0; column < sqlite3_column_count(m_handle); ++column)
                m_fields->append(std::string_view(sqlite3_column_name(m_handle, column)));
        }
        return {m_fields, values(m_fields->size())};
    }

private:
    // `take` removes the handle from the cache, so a nested run of the same SQL cannot reset this
    // one. It gives null when the SQL is not cached, and the statement is then prepared.
    Statement(Connection& connection, const QString& sql)
        : m_connection(connection), m_sql(sql), m_handle(connection.idle.take(sql))
    {
        if (!m_handle)
            connection.check(
                sqlite3_prepare_v2(connection.handle, sql.toUtf8().constData(), -1, &m_handle, nullptr));
    }

    void bind(int index, const Value* value)
    {
        // A null pointer means that the caller gave no value at all, a mistake in the program. A
        // `Value` that is null is legitimate: it passes through the branches below unbound, which
        // SQLite reads as NULL.
        if (!value) {
            const char* name = sqlite3_bind_parameter_name(m_handle, index);
            throw std::logic_error(QString("no value for parameter %1 of: %2")
                                       .arg(name ? name : QString::number(index), m_sql)
                                       .toStdString());
        }
        if (value->isInteger()) {
            m_connection.check(sqlite3_bind_int64(m_handle, index, value->as<qint64>()));
        } else if (value->isText()) {
            const QByteArray text = value->as<QString>().toUtf8();
            m_connection.check(
                sqlite3_bind_text(m_handle, index, text.constData(), int(text.size()), SQLITE_TRANSIENT));
        } else if (!value->isNull()) {
            const QByteArray bytes = value->as<QByteArray>();
            m_connection.check(
                sqlite3_bind_blob64(m_handle, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT));
        }
    }

    Connection& m_connection;
    // The key under which the destructor puts the handle back.
    QString m_sql;
    sqlite3_stmt* m_handle;
    std::shared_ptr<FieldList> m_fields;
};

Database::Database(const QString& path, Mode mode)
    : m_path(path), m_connection(std::make_unique<Connection>())
{
    // Set before opening, since `check` needs the path to explain a file that cannot be opened.
    m_connection->path = path;
    const int access = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    // SQLITE_OPEN_NOMUTEX leaves out SQLite's own locking of the connection, so two threads must
    // not use one `Database` at the same time.
    const int flags = access | SQLITE_OPEN_NOMUTEX | (mode == Mode::Create ? SQLITE_OPEN_CREATE : 0);
    m_connection->check(sqlite3_open_v2(path.toUtf8().constData(), &m_connection->handle, flags, nullptr));
    sqlite3_busy_handler(
        handle(), [](void*, int attempt) { return LockWait::tryAgain(attempt) ? 1 : 0; }, nullptr);
    sqlite3_create_collation(handle(), "czech", SQLITE_UTF16_ALIGNED, nullptr, collateCzech);
    // A misspelt "column" must be an error and not a text.
    sqlite3_db_config(handle(), SQLITE_DBCONFIG_DQS_DML, 0, nullptr);

    // The journal stays the default rollback journal: a write-ahead log does not work over a network.
    execScript("PRAGMA synchronous = FULL; PRAGMA temp_store = MEMORY; PRAGMA cache_size = -16000");

    // What is not text comes back unchanged, so NULL stays NULL.
    define("upper_cz", 1, [](const QList<Value>& text) {
        return text[0].isText() ? upper(text[0].as<QString>()) : text[0];
    });
    define("mul_div", 4, [](const QList<Value>& terms) {
        return Decimal::mulDiv(terms[0].as<Decimal>(), terms[1].as<Decimal>(), terms[2].as<Decimal>(),
                               int(terms[3].as<qint64>()));
    });
}

Database::~Database() = default;

void Database::interruptWhen(std::function<bool()> stop)
{
    // The function is kept in the connection because SQLite's callback takes only a plain pointer.
    // An empty one must remove the handler, or the callback would call an empty `std::function`.
    m_connection->stop = std::move(stop);
    if (!m_connection->stop) {
        sqlite3_progress_handler(handle(), 0, nullptr, nullptr);
        return;
    }
    sqlite3_progress_handler(
        handle(), stepsBetweenQuestions,
        [](void* connection) { return static_cast<Connection*>(connection)->stop() ? 1 : 0; },
        m_connection.get());
}

// Goes past the statement cache. When a statement fails, those after it do not run, while those
// before it stay done unless a transaction around them is rolled back.
void Database::execScript(const QString& sql)
{
    m_connection->check(sqlite3_exec(handle(), sql.toUtf8().constData(), nullptr, nullptr, nullptr));
}

void Database::forEach(const QString& sql, const Bindings& bindings,
                       const std::function<void(Record&&)>& visit)
{
    // The statement stays open during each `visit`, which may itself use the database, even with
    // the same SQL. If `visit` throws, the destructor ends the run.
    for (Statement statement(*m_connection, sql, bindings); statement.step();)
        visit(statement.record());
}

void Database::insert(Record& record)
{
    const Table& table = tableOf(record);
    // The defaults may change the record, so they come before its values are collected.
    if (table.defaults())
        table.defaults()(*this, record);

    const qsizetype count = std::ssize(table.columns());
    Bindings bindings;
    for (qsizetype index = 0; index < count; ++index)
        bindings.add(record.values()[index]);
    // One question mark stands in the text and the rest are repeated: three columns give "?, ?,
    // ?". The text is the same for every record of a table, so its statement is reused from the
    // cache.
    run("INSERT INTO " + table.name() + " (" + table.columnList() + ") VALUES (?"
            + QString(", ?").repeated(count - 1) + ")",
        bindings);
    // Must directly follow the insert: another insert on this connection would change the rowid
    // that SQLite reports.
    record.markStored(sqlite3_last_insert_rowid(handle()));
}

void Database::update(Record& record)
{
    QStringList assignments;
    Bindings bindings;
    for (const Column& column : tableOf(record).columns()) {
        if (record.changed(column.field)) {
            assignments << quoted(column.field) + " = ?";
            bindings.add(record.value(column.field));
        }
    }
    // With nothing changed the database is not asked, so a record that someone has deleted goes
    // unnoticed here.
    if (assignments.isEmpty())
        return;

    // Called after the loop because the parameters are positional: the new values fill the SET
    // part and the stored key follows for WHERE, as in SET "a" = ? WHERE "k" = ?.
    const QString identity = identityOf(record, bindings);
    // SQLite counts the rows that matched, even where the new value equals the old one, so 0 means
    // that no row has the stored key any more.
    if (run("UPDATE " + tableOf(record).name() + " SET " + assignments.join(u", ") + " WHERE " + identity,
            bindings)
        == 0)
        throw DatabaseError("Záznam mezitím vymazal nebo změnil jiný uživatel.", SQLITE_NOTFOUND);
    record.markStored(record.rowId());
}

// The number of deleted rows is not looked at: a record that is already gone is no error.
void Database::remove(const Record& record)
{
    Bindings bindings;
    const QString identity = identityOf(record, bindings);
    run("DELETE FROM " + tableOf(record).name() + " WHERE " + identity, bindings);
}

void Database::define(const QString& name, int argumentCount, Function function)
{
    // Belongs to SQLite once registered, which calls `destroy` when the function is replaced, the
    // connection closes or the registration fails. The reference holds because `Connection` stays
    // at one address and closes the handle before its members go.
    struct Definition {
        Connection& connection;
        Function function;
    };
    const auto invoke = [](sqlite3_context* call, int count, sqlite3_value** arguments) {
        auto& definition = *static_cast<Definition*>(sqlite3_user_data(call));
        try {
            // Inside the `try` as well, because `valueOf` throws for a floating-point argument.
            QList<Value> values;
            for (int index = 0; index < count; ++index)
                values << valueOf(arguments[index]);
            setResult(call, definition.function(values));
        } catch (...) {
            // Kept until the failed statement returns to `Connection::check`, which throws it
            // again outside SQLite's C code.
            definition.connection.thrown = std::current_exception();
            sqlite3_result_error(call, "a function failed", -1);
        }
    };
    const auto destroy = [](void* definition) { delete static_cast<Definition*>(definition); };
    // SQLITE_DETERMINISTIC lets SQLite reuse a result, so a `function` must give the same answer
    // for the same arguments.
    m_connection->check(sqlite3_create_function_v2(
        handle(), name.toUtf8().constData(), argumentCount, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
        new Definition{*m_connection, std::move(function)}, invoke, nullptr, nullptr, destroy));
}

void Database::defineCalendar()
{
    // Plain C functions: the check of a whole archive calls them once for every day it holds.
    const auto define = [this](const char* name, auto isOfCalendar) {
        // Captures nothing, as a C function pointer requires; the test is made anew from its type
        // below, which a lambda without captures allows.
        const auto call = [](sqlite3_context* context, int, sqlite3_value** arguments) {
            if (sqlite3_value_type(arguments[0]) != SQLITE_TEXT)
                return sqlite3_result_int(context, 0);
            const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
            const int size = sqlite3_value_bytes(arguments[0]);
            // Every text of the calendar is 10 or 19 ASCII characters; anything longer is not one.
            const QString text = size <= 19 ? QString::fromUtf8(bytes, size) : QString();
            sqlite3_result_int(context, !text.isEmpty() && decltype(isOfCalendar)()(text));
        };
        // SQLITE_DIRECTONLY keeps the function out of triggers, views and the rest of the schema.
        m_connection->check(sqlite3_create_function_v2(handle(), name, 1,
                                                       SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY,
                                                       nullptr, call, nullptr, nullptr, nullptr));
    };
    define(calendarDayFunction, [](const QString& text) { return calendarDay(text).has_value(); });
    define(calendarTimeFunction, [](const QString& text) { return calendarTime(text).has_value(); });
}

bool Database::inTransaction() const
{
    // Autocommit is off only within a transaction. The answer comes from SQLite, so it is right
    // also after SQLite has rolled back by itself.
    return !sqlite3_get_autocommit(handle());
}

sqlite3* Database::handle() const
{
    return m_connection->handle;
}

Records Database::readRows(const QString& sql, const Bindings& bindings)
{
    Records records;
    forEach(sql, bindings, [&](Record&& record) { records.push_back(std::move(record)); });
    return records;
}

std::optional<Record> Database::readFirst(const QString& sql, const Bindings& bindings)
{
    // Stops at the first row; the destructor then resets the statement, so the rest is neither
    // read nor kept locked.
    Statement statement(*m_connection, sql, bindings);
    return statement.step() ? std::optional(statement.record()) : std::nullopt;
}

Value Database::readValue(const QString& sql, const Bindings& bindings)
{
    Statement statement(*m_connection, sql, bindings);
    return statement.step() ? statement.value(0) : Value();
}

int Database::run(const QString& sql, const Bindings& bindings)
{
    Statement statement(*m_connection, sql, bindings);
    // Rows that the statement returns are passed over, but it must be stepped to its end to finish
    // its work.
    while (statement.step())
        continue;
    // Tells of the last INSERT, UPDATE or DELETE, without what its triggers changed; after other
    // statements the number has no meaning.
    return sqlite3_changes(handle());
}

Records Database::readTable(const Table& table, const QString& where, const Bindings& bindings,
                            bool firstOnly)
{
    const int count = table.fields()->size();
    Records records;
    // The rowid comes after the table's own columns: with three of them the values are 0 to 2 and
    // the rowid is column 3. The table must therefore have a rowid, and it must outlive the
    // records, which point to it.
    Statement statement(*m_connection,
                        "SELECT " + table.columnList() + ", rowid FROM " + table.name() + " WHERE " + where,
                        bindings);
    // Asks `firstOnly` before stepping, so no second row is looked for.
    while ((!firstOnly || records.empty()) && statement.step())
        records.emplace_back(table.fields(), statement.values(count), &table,
                             statement.value(count).as<qint64>());
    return records;
}

std::optional<Record> Database::findIn(const Table& table, const QString& where, const Bindings& bindings)
{
    Records found = readTable(table, where, bindings, true);
    return found.empty() ? std::nullopt : std::optional(std::move(found.front()));
}

// Savepoints may share one name, since SQLite takes the latest of that name; inner transactions
// must therefore end before outer ones, as objects in nested scopes do.
Transaction::Transaction(Database& database) : m_database(database), m_nested(database.inTransaction())
{
    m_database.exec(m_nested ? "SAVEPOINT nested" : "BEGIN IMMEDIATE");
}

Transaction::~Transaction()
{
    // After some failures SQLite has rolled back by itself, and this one fails harmlessly.
    if (!m_committed)
        sqlite3_exec(m_database.handle(), m_nested ? "ROLLBACK TO nested; RELEASE nested" : "ROLLBACK",
                     nullptr, nullptr, nullptr);
}

void Transaction::commit()
{
    m_database.exec(m_nested ? "RELEASE nested" : "COMMIT");
    // Set only after success: when COMMIT throws, the destructor still rolls back. A released
    // savepoint becomes lasting only with the outer commit.
    m_committed = true;
}

} // namespace zepo
