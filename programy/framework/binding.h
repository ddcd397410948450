#pragma once

#include "platform/record.h"

#include <functional>
#include <optional>

namespace zepo {

/// A type that a field can have.
template <class T>
concept Storable = std::same_as<T, QString> || std::same_as<T, qint64> || std::same_as<
    T, Decimal> || std::same_as<T, QDate> || std::same_as<T, QDateTime> || std::same_as<T, bool>;

/// Where a control's value lives: in a field of a record, in a variable, or in a function that works it out.
/// The record or variable must outlive the form; it may be given a whole new value at any time.
class Binding {
public:
    /// A field of the record of the `Binder` that is asked for the control.
    Binding(const AnyField& field) : m_type(field.type()), m_field(field) {}
    Binding(Record& record, const AnyField& field);
    Binding(int& variable);

    template <Storable T>
    Binding(T& variable)
        : m_type(fieldTypeOf<T>()),
          m_get([&variable] { return Value(variable); }),
          m_set([&variable](const Value& value) { variable = value.as<T>(); })
    {}

    /// For display only.
    template <std::invocable Function, Storable T = std::remove_cvref_t<std::invoke_result_t<Function>>>
    Binding(Function compute) : m_type(fieldTypeOf<T>()), m_get([compute] { return Value(compute()); })
    {}

    FieldType type() const { return m_type; }
    const std::optional<AnyField>& field() const { return m_field; }
    /// Null unless the value is a stored column's.
    const Column* column() const { return m_column; }
    bool isBound() const { return bool(m_get); }

    Value get() const;
    void set(const Value& value) const { m_set(value); }

private:
    FieldType m_type;
    std::optional<AnyField> m_field;
    const Column* m_column = nullptr;
    std::function<Value()> m_get;
    std::function<void(const Value&)> m_set;
};

} // namespace zepo
