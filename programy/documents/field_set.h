#pragma once

#include "platform/field.h"

#include <vector>

namespace zepo {

/// The fields that one record takes from another: `partnerAddress - f::stat + Fields{f::sleva}`.
struct Fields : std::vector<AnyField> {
    Fields() = default;
    Fields(std::initializer_list<AnyField> fields) : std::vector<AnyField>(fields) {}

    friend Fields operator+(Fields fields, const Fields& more)
    {
        fields.insert(fields.end(), more.begin(), more.end());
        return fields;
    }

    friend Fields operator-(Fields fields, const AnyField& unwanted)
    {
        std::erase(fields, unwanted);
        return fields;
    }
};

} // namespace zepo
