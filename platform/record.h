#pragma once

#include "platform/table.h"

#include <QList>

#include <type_traits>
#include <vector>

namespace zepo {

/// One row in memory, with a copy of the values as they are stored. Copying it is cheap.
///
/// A record of a table fits what it is given to the column (see `Column::fitted`) and can be
/// written by `Database`. A record of a query just holds values. Either can be given further
/// fields with `put`; those are never written. Naming a field that the record lacks, or one of
/// another type than its column, throws `std::logic_error`.
class Record {
public:
    /// No fields yet.
    Record();
    /// A new record with every column empty.
    explicit Record(const Table& table);
    /// A row as it was read.
    Record(std::shared_ptr<const FieldList> fields, QList<Value> values, const Table* table = nullptr,
           qint64 rowId = 0);
    Record(const Record&);
    Record(Record&&) noexcept;
    Record& operator=(const Record&);
    Record& operator=(Record&&) noexcept;
    ~Record();

    template <typename T>
    T operator[](const Field<T>& field) const
    {
        return m_values[typedIndexOf(field)].template as<T>();
    }
    /// The value, or the empty one where this kind of record lacks the field.
    template <typename T>
    T orEmpty(const Field<T>& field) const
    {
        return has(field) ? (*this)[field] : T();
    }
    /// The value as last read or written; empty in a new record.
    template <typename T>
    T stored(const Field<T>& field) const
    {
        return storedValue(field).template as<T>();
    }

    template <typename T>
    Record& set(const Field<T>& field, const std::type_identity_t<T>& value)
    {
        return setValue(field, value);
    }
    /// Like `set`, but adds the field when the record lacks it.
    template <typename T>
    Record& put(const Field<T>& field, const std::type_identity_t<T>& value)
    {
        return putValue(field, value);
    }

    // The same without types, for code that serves any field.
    const Value& value(FieldName field) const;
    Value storedValue(FieldName field) const;
    Record& setValue(const AnyField& field, const Value& value);
    Record& putValue(const AnyField& field, const Value& value);

    /// Takes these fields from `source`.
    Record& copy(const Record& source, const std::vector<AnyField>& fields);
    /// Takes every column of this record's table that `source` has too, but for `except`.
    Record& copyCommon(const Record& source, const std::vector<AnyField>& except = {});

    bool has(FieldName field) const;
    const FieldList& fields() const { return *m_fields; }
    const QList<Value>& values() const { return m_values; }
    /// Null in the record of a query.
    const Table* table() const { return m_table; }
    qint64 rowId() const { return m_rowId; }

    /// Neither read from the database nor written to it.
    bool isNew() const { return !m_isStored; }
    bool changed(FieldName field) const;
    bool changed() const;
    /// The record as it is stored.
    Record storedCopy() const;
    /// The same values as a new record.
    Record asNew() const;
    /// The values are the stored ones from now on.
    void markStored(qint64 rowId);

private:
    int indexOf(FieldName field) const;
    int typedIndexOf(const AnyField& field) const;

    std::shared_ptr<const FieldList> m_fields;
    QList<Value> m_values;
    QList<Value> m_stored;
    const Table* m_table = nullptr;
    qint64 m_rowId = 0;
    bool m_isStored = false;
};

using Records = std::vector<Record>;

Decimal sum(const Records& records, const Field<Decimal>& field);

} // namespace zepo

extern template class std::vector<zepo::Record>;
