#pragma once

#include "platform/database.h"

#include <QHash>

#include <map>

namespace zepo::report {

/// What the queries of one report run can read: the database, the caller's rows as temporary tables,
/// and variables. The tables go with the source.
class DataSource {
public:
    explicit DataSource(Database& database);
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;
    ~DataSource();

    /// The rows keep their order as `rowid`.
    void addTable(const QString& name, const Records& rows);
    void setVariable(const QString& name, const Value& value, std::optional<FieldType> type = {});
    /// Stored values carry no type, so a column has the type that was last declared for its name.
    void declare(const QString& name, FieldType type);

    [[nodiscard]] const std::map<QString, Value>& variables() const { return m_variables; }
    /// Nothing for a whole number under an undeclared name, which may as well be ten-thousandths.
    [[nodiscard]] std::optional<FieldType> typeOf(const QString& name, const Value& value) const;

    /// Runs a SELECT whose `:name` parameters come from `parameter`. Throws `LayoutError`.
    Records rows(const QString& sql, const std::function<Value(const QString&)>& parameter);

private:
    std::optional<QStringList> parametersOf(const QString& sql);

    Database& m_database;
    QStringList m_tables;
    /// Tables that were offered without a row, so that their columns are unknown.
    QStringList m_shapeless;
    std::map<QString, Value> m_variables;
    QHash<QString, FieldType> m_numberTypes;
    QHash<QString, FieldType> m_textTypes;
    QHash<QString, std::optional<QStringList>> m_parameters;
};

} // namespace zepo::report
