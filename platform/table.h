#pragma once

#include "platform/value.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zepo {

class Database;
class Record;

struct Column {
    AnyField field;
    /// Characters of a text; positions of a number, sign and point included. 0 is no limit.
    int width = 0;
    /// The places that a decimal is rounded to.
    int decimals = Decimal::places;
    bool upperCase = false;

    /// The value as this column holds it: a text is cut and trimmed on the right, a decimal is
    /// rounded, null becomes empty. A number that is too large throws `ArithmeticError`.
    Value fitted(const Value& value) const;
};

/// The names of a record's fields in their order, shared by all records of a table or query.
class FieldList {
public:
    void append(FieldName name);
    int size() const { return int(m_names.size()); }
    FieldName at(int index) const { return std::string_view(m_names[index]); }
    /// -1 when there is none.
    int indexOf(FieldName name) const;

private:
    std::vector<std::string> m_names;
    std::vector<quint64> m_hashes;
};

/// What the program knows of a stored table. Records point to it, so it outlives them.
class Table {
public:
    /// Completes a record that is about to be inserted, for instance with its next key.
    using Defaults = std::function<void(Database&, Record&)>;

    /// Without a `key` a stored record is found again by its row id.
    Table(QString name, std::vector<Column> columns, std::vector<AnyField> key = {}, Defaults defaults = {});
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const QString& name() const { return m_name; }
    const std::vector<Column>& columns() const { return m_columns; }
    const std::vector<AnyField>& key() const { return m_key; }
    const Defaults& defaults() const { return m_defaults; }
    const std::shared_ptr<const FieldList>& fields() const { return m_fields; }
    /// The quoted column names with commas between them.
    const QString& columnList() const { return m_columnList; }

    bool has(FieldName field) const { return find(field) != nullptr; }
    const Column* find(FieldName field) const;
    /// Throws `std::logic_error` when there is none.
    const Column& column(FieldName field) const;

private:
    QString m_name;
    std::vector<Column> m_columns;
    std::vector<AnyField> m_key;
    Defaults m_defaults;
    std::shared_ptr<const FieldList> m_fields;
    QString m_columnList;
};

} // namespace zepo
