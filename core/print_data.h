#pragma once

#include "platform/record.h"

#include <map>

namespace zepo {

/// What a form puts at the disposal of its printouts (see docs/printouts.md).
struct PrintData {
    /// The list as it stands, filtered and in order, with its marks in `vyber`: the table `list`.
    Records list;
    /// The index in `list` of the row under the cursor, or -1: the table `current`.
    int current = -1;
    /// Further tables by name, such as statistics or the rows of the current document.
    std::map<QString, Records> tables;
    /// Layouts read its fields by name.
    Record variables;
    /// The fields that no stored table has, so that layouts know amounts from whole numbers.
    std::vector<AnyField> fields;

    template <typename T>
    PrintData& set(const Field<T>& field, const std::type_identity_t<T>& value)
    {
        variables.put(field, value);
        fields.push_back(field);
        return *this;
    }
};

/// A form whose printouts read more than the database.
class Printable {
public:
    virtual ~Printable() = default;
    virtual PrintData printData() = 0;
};

} // namespace zepo
