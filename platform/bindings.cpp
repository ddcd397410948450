/*
 * Collects statement parameters by position and by name, returning itself so that calls can be
 * chained.
 */
#include "platform/bindings.h"

namespace zepo {

Bindings::Bindings() = default;
Bindings::Bindings(const Bindings&) = default;
Bindings& Bindings::operator=(const Bindings&) = default;
Bindings::~Bindings() = default;

Bindings& Bindings::add(const Value& value)
{
    m_positional << value;
    return *this;
}

Bindings& Bindings::set(const QString& name, const Value& value)
{
    m_named.insert(name, value);
    return *this;
}

Bindings& Bindings::merge(const Bindings& other)
{
    m_positional << other.m_positional;
    // For a name both sides hold, the other's value replaces this one.
    m_named.insert(other.m_named);
    return *this;
}

} // namespace zepo
