#pragma once

#include "platform/value.h"

#include <QString>

#include <any>
#include <vector>

namespace zepo {

class Workspace;

/// What a caller hands to a form: `{"E", spojeni}` for an editor, `{typed, "B"}` for a pick list.
class Arguments {
public:
    Arguments() = default;
    Arguments(std::initializer_list<Value> values) : m_values(values) {}

    void append(Value value) { m_values.push_back(std::move(value)); }
    bool empty() const { return m_values.empty(); }
    std::size_t size() const { return m_values.size(); }

    /// A missing argument reads as an empty value.
    Value operator[](std::size_t index) const { return index < size() ? m_values[index] : Value(); }

    /// Adds what does not fit a Value, such as the lines of an imported statement.
    Arguments with(std::any attachment) const
    {
        Arguments result = *this;
        result.m_attachment = std::move(attachment);
        return result;
    }

    /// Null unless the caller attached a T.
    template <class T>
    const T* attachment() const
    {
        return std::any_cast<T>(&m_attachment);
    }

private:
    std::vector<Value> m_values;
    std::any m_attachment;
};

/// The one constructor argument of every form: where, as what and with what it is opened.
struct Opening {
    Workspace& workspace;
    QString name;
    Arguments arguments = {};
    /// The caller waits for the result, so the form is modal whatever its kind.
    bool called = false;
};

} // namespace zepo
