#pragma once

#include "platform/value.h"

#include <QList>
#include <QMap>

namespace zepo {

/// The values of a statement's parameters: `?` and `?2` by position, `:rok` by name.
///
///     Bindings(modul, kod)      Bindings().set("rok", 2026)
class Bindings {
public:
    Bindings();
    template <typename... Values>
    requires(sizeof...(Values) > 0
             && (std::convertible_to<Values, Value> && ...)) explicit Bindings(const Values&... values)
        : Bindings()
    {
        (add(values), ...);
    }
    Bindings(const Bindings&);
    Bindings& operator=(const Bindings&);
    ~Bindings();

    Bindings& add(const Value& value);
    Bindings& set(const QString& name, const Value& value);
    /// Appends the other's positional values and takes over its named ones.
    Bindings& merge(const Bindings& other);

    const QList<Value>& positional() const { return m_positional; }
    const QMap<QString, Value>& named() const { return m_named; }

private:
    QList<Value> m_positional;
    QMap<QString, Value> m_named;
};

} // namespace zepo
