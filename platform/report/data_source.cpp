/*
 * Lets a report query the database and records in memory alike: `addTable` copies records into
 * temporary tables on the same connection, and `rows` runs SQL there. Before a text is run for the
 * first time, `parametersOf` prepares it, refuses it if it would write, and finds its named
 * parameters, whose values come from the caller's function. Variables and declared types are kept
 * under lower-case names. The temporary tables last until the destructor drops them.
 */
#include "platform/report/data_source.h"

#include "platform/report/layout_error.h"

#include <QRegularExpression>
#include <QScopeGuard>

#include <sqlite3.h>

namespace zepo::report {

namespace {

QString quoted(QString name)
{
    return '"' + name.replace('"', "\"\"") + '"';
}

/// The fields that any of the rows has; a field that was put into some rows only is null in the others.
std::vector<FieldName> fieldsOf(const Records& rows)
{
    std::vector<FieldName> names;
    const FieldList* seen = nullptr;
    for (const Record& row : rows) {
        // A row that shares its field list with the row before it cannot add a name, so the search
        // is skipped. Addresses are compared; an equal list elsewhere is just searched again.
        if (std::exchange(seen, &row.fields()) == &row.fields())
            continue;
        for (int i = 0; i < seen->size(); ++i) {
            if (std::ranges::find(names, seen->at(i)) == names.end())
                names.push_back(seen->at(i));
        }
    }
    return names;
}

} // namespace

DataSource::DataSource(Database& database) : m_database(database) {}

// Results are ignored, so a table that cannot be dropped does not keep the others from it. The
// connection has to stay open until this has run.
DataSource::~DataSource()
{
    for (const QString& table : m_tables)
        sqlite3_exec(m_database.handle(), qUtf8Printable("DROP TABLE temp." + table), nullptr, nullptr,
                     nullptr);
}

void DataSource::addTable(const QString& name, const Records& rows)
{
    const std::vector<FieldName> fields = fieldsOf(rows);
    QStringList columns;
    for (const FieldName& field : fields)
        columns << quoted(field.name());
    // SQLite needs at least one column, so a table without fields gets `_`. Its name goes to
    // `m_shapeless`, by which `parametersOf` recognises queries for columns that could not be
    // created.
    m_database.execScript("CREATE TEMP TABLE " + quoted(name) + " ("
                          + (fields.empty() ? "_" : columns.join(',')) + ')');
    // Noted only once the table exists, and in quotes, because the destructor puts the name into
    // its SQL as it is.
    m_tables << quoted(name);
    if (fields.empty()) {
        m_shapeless << name;
        return;
    }

    // Unlike a `Transaction`, a savepoint over temporary tables takes no lock on the shared file.
    m_database.execScript("SAVEPOINT report_rows");
    // Runs when an insert throws as well, so the savepoint does not stay open.
    const auto release = qScopeGuard(
        [this] { sqlite3_exec(m_database.handle(), "RELEASE report_rows", nullptr, nullptr, nullptr); });
    // Values are bound by position, so they have to follow the order in which `fields` gave the
    // columns.
    const QString insert =
        "INSERT INTO temp." + quoted(name) + " VALUES (" + QStringList(columns.size(), "?").join(',') + ')';
    for (const Record& row : rows) {
        Bindings values;
        for (const FieldName& field : fields)
            values.add(row.has(field) ? row.value(field) : Value());
        m_database.exec(insert, values);
    }
}

void DataSource::setVariable(const QString& name, const Value& value, std::optional<FieldType> type)
{
    m_variables[name.toLower()] = value;
    if (type)
        declare(name, *type);
}

// Types for numbers and for texts are kept apart, so a name can have one of each; `typeOf` chooses
// between them by the value it gets.
void DataSource::declare(const QString& name, FieldType type)
{
    const bool isNumber =
        type == FieldType::Integer || type == FieldType::Decimal || type == FieldType::Logical;
    (isNumber ? m_numberTypes : m_textTypes).insert(name.toLower(), type);
}

// Looks the name up as it is given, so it has to be in lower case already.
std::optional<FieldType> DataSource::typeOf(const QString& name, const Value& value) const
{
    static const QRegularExpression date(R"(^\d{4}-\d\d-\d\d([ T]\d\d:\d\d:\d\d)?$)");
    if (value.isText()) {
        const auto declared = m_textTypes.constFind(name);
        if (declared != m_textTypes.cend() && *declared == FieldType::Text)
            return FieldType::Text;
        // One name can stand for a date here and for a time there, so the text itself tells.
        const QRegularExpressionMatch match = date.match(value.as<QString>());
        if (!match.hasMatch())
            return FieldType::Text;
        // Group 1 is the optional time, so its length tells a date from a date with a time.
        return match.capturedLength(1) > 0 ? FieldType::DateTime : FieldType::Date;
    }
    if (const auto declared = m_numberTypes.constFind(name); declared != m_numberTypes.cend())
        return *declared;
    // An integer without a declared type stays undecided; other values that reach this line count
    // as text.
    return value.isInteger() ? std::nullopt : std::optional(FieldType::Text);
}

/// Nothing for a query that asks a table without rows for its columns.
std::optional<QStringList> DataSource::parametersOf(const QString& sql)
{
    sqlite3_stmt* statement = nullptr;
    const auto finalize = qScopeGuard([&statement] { sqlite3_finalize(statement); });
    if (sqlite3_prepare_v2(m_database.handle(), qUtf8Printable(sql), -1, &statement, nullptr) != SQLITE_OK) {
        const QString problem = sqlite3_errmsg(m_database.handle());
        const QRegularExpression shapeless("\\b(" + m_shapeless.join('|') + ")\\b",
                                           QRegularExpression::CaseInsensitiveOption);
        // An unknown column means an empty result only if the query names a table without fields;
        // any other problem is thrown. An empty `m_shapeless` has to be ruled out, as its pattern
        // would match at any word.
        if (problem.contains("column") && !m_shapeless.isEmpty() && sql.contains(shapeless))
            return std::nullopt;
        throw LayoutError(problem);
    }
    // A blank text or a mere comment is prepared without an error but gives a null statement,
    // hence the first test.
    if (!statement || !sqlite3_stmt_readonly(statement))
        throw LayoutError("dotaz sestavy smí data jen číst");
    QStringList names;
    // SQLite counts parameters from 1 and returns their names with the prefix, so `:from` becomes
    // `from`.
    for (int i = 1; i <= sqlite3_bind_parameter_count(statement); ++i)
        names << QString(sqlite3_bind_parameter_name(statement, i)).mid(1);
    return names;
}

Records DataSource::rows(const QString& sql, const std::function<Value(const QString&)>& parameter)
{
    // The outcome is kept for each SQL text, even that of a table without fields, so a query that
    // runs again for every row is checked once.
    if (!m_parameters.contains(sql))
        m_parameters.insert(sql, parametersOf(sql));
    const std::optional<QStringList> names = m_parameters.value(sql);
    if (!names)
        return {};
    Bindings bindings;
    // The value is asked for under the lower-case name but bound under the spelling in the SQL.
    for (const QString& name : *names)
        bindings.set(name, parameter(name.toLower()));
    try {
        return m_database.rows(sql, bindings);
    } catch (const DatabaseError& error) {
        // As a `LayoutError` the problem gets the node's place put before it by `atNode`.
        throw LayoutError(error.text(), error.number());
    }
}

} // namespace zepo::report
