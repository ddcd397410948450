#include "programy/framework/binding.h"

namespace zepo {

Binding::Binding(Record& record, const AnyField& field)
    : m_type(field.type()),
      m_field(field),
      m_column(record.table() ? record.table()->find(field) : nullptr),
      m_get([&record, field] { return record.has(field) ? record.value(field) : Value(); }),
      m_set([&record, field](const Value& value) { record.putValue(field, value); })
{}

Binding::Binding(int& variable)
    : m_type(FieldType::Integer),
      m_get([&variable] { return Value(variable); }),
      m_set([&variable](const Value& value) { variable = int(value.as<qint64>()); })
{}

Value Binding::get() const
{
    const Value value = m_get();
    return value.isNull() ? Value::empty(m_type) : value;
}

} // namespace zepo
