/*
 * Holds one row as two lists, the current values and those last stored, and finds changes by
 * comparing them. A shared field list turns a name into an index that is valid in the values. The
 * table's columns come first, and fields added later follow them, so an index past the columns
 * means a field that the table does not store. Writes go through `setValue`, which checks the type
 * and lets the column fit the value.
 */
#include "platform/record.h"

#include <algorithm>
#include <stdexcept>

template class std::vector<zepo::Record>;

namespace zepo {
namespace {

QList<Value> emptyValues(const Table& table)
{
    QList<Value> values;
    values.reserve(qsizetype(table.columns().size()));
    for (const Column& column : table.columns())
        values << Value::empty(column.field.type());
    return values;
}

/// The column at a record's `index`; null for a field that is not stored.
const Column* columnAt(const Table* table, int index)
{
    return table && index < std::ssize(table->columns()) ? &table->columns()[index] : nullptr;
}

[[noreturn]] void misused(const Table* table, FieldName field, const char* how)
{
    const QString owner = table ? table->name() : "a query";
    throw std::logic_error(QString("field %1 of %2 %3").arg(field.name(), owner, how).toStdString());
}

} // namespace

Record::Record() : m_fields(std::make_shared<FieldList>()) {}

// The values and the stored ones start alike, so a new record counts as unchanged. The table is
// kept by its address and must outlive the record.
Record::Record(const Table& table)
    : m_fields(table.fields()), m_values(emptyValues(table)), m_stored(m_values), m_table(&table)
{}

Record::Record(std::shared_ptr<const FieldList> fields, QList<Value> values, const Table* table, qint64 rowId)
    : m_fields(std::move(fields)),
      m_values(std::move(values)),
      m_stored(m_values),
      m_table(table),
      m_rowId(rowId),
      m_isStored(true)
{}

Record::Record(const Record&) = default;
Record::Record(Record&&) noexcept = default;
Record& Record::operator=(const Record&) = default;
Record& Record::operator=(Record&&) noexcept = default;
Record::~Record() = default;

const Value& Record::value(FieldName field) const
{
    return m_values[indexOf(field)];
}

Value Record::storedValue(FieldName field) const
{
    // A field added by `putValue` may lie past the end of the stored list; `value` then gives a
    // default value, where an index would be out of range.
    return m_stored.value(indexOf(field));
}

Record& Record::setValue(const AnyField& field, const Value& value)
{
    const int index = typedIndexOf(field);
    const Column* column = columnAt(m_table, index);
    m_values[index] = column ? column->fitted(value) : value;
    return *this;
}

Record& Record::putValue(const AnyField& field, const Value& value)
{
    if (!has(field)) {
        // Other records may share the field list, so it is copied before it grows. The field and
        // its value are both appended, which keeps their indexes equal.
        auto fields = std::make_shared<FieldList>(*m_fields);
        fields->append(field);
        m_fields = std::move(fields);
        m_values << Value();
    }
    return setValue(field, value);
}

Record& Record::copy(const Record& source, const std::vector<AnyField>& fields)
{
    // A field that either record lacks throws, and the fields before it stay copied.
    for (const AnyField& field : fields)
        setValue(field, source.value(field));
    return *this;
}

Record& Record::copyCommon(const Record& source, const std::vector<AnyField>& except)
{
    // This record must have a table, for its columns are what is walked through.
    for (const Column& column : m_table->columns()) {
        const Column* theirs = source.m_table ? source.m_table->find(column.field) : nullptr;
        // When the source has no column for the field, its type is not known here, and the value
        // is taken if the field exists.
        const bool sameType = !theirs || theirs->field.type() == column.field.type();
        if (source.has(column.field) && sameType && std::ranges::find(except, column.field) == except.end())
            setValue(column.field, source.value(column.field));
    }
    return *this;
}

bool Record::has(FieldName field) const
{
    return m_fields->indexOf(field) >= 0;
}

bool Record::changed(FieldName field) const
{
    return value(field) != storedValue(field);
}

bool Record::changed() const
{
    // Added fields do not count: with three columns and one added field, only the first three
    // values are compared. A value set back to the stored one is no change.
    const qsizetype count = m_table ? std::ssize(m_table->columns()) : m_stored.size();
    return !std::equal(m_stored.begin(), m_stored.begin() + count, m_values.begin());
}

Record Record::storedCopy() const
{
    Record result = *this;
    result.m_values = m_stored;
    // The stored list may be shorter than the field list; default values fill it up, so each field
    // still has one.
    result.m_values.resize(m_values.size());
    return result;
}

Record Record::asNew() const
{
    Record result = *this;
    // The values stay, but are now compared with empty ones, so `changed` tells which fields of
    // the new row hold something.
    result.m_stored = m_table ? emptyValues(*m_table) : QList<Value>();
    result.m_rowId = 0;
    result.m_isStored = false;
    return result;
}

void Record::markStored(qint64 rowId)
{
    m_stored = m_values;
    m_rowId = rowId;
    m_isStored = true;
}

int Record::indexOf(FieldName field) const
{
    const int index = m_fields->indexOf(field);
    // `misused` always throws, so callers can use the index without a check.
    if (index < 0)
        misused(m_table, field, "does not exist");
    return index;
}

int Record::typedIndexOf(const AnyField& field) const
{
    const int index = indexOf(field);
    const Column* column = columnAt(m_table, index);
    // Only fields that the table stores have a type to compare with; the others take any.
    if (column && column->field.type() != field.type())
        misused(m_table, field, "has another type");
    return index;
}

Decimal sum(const Records& records, const Field<Decimal>& field)
{
    Decimal total;
    for (const Record& record : records)
        total += record[field];
    return total;
}

} // namespace zepo
