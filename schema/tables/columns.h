#pragma once

#include "schema/keys.h"
#include "schema/tables.h"

// The files of this folder write a table as its name, its columns, its key and, where the key comes
// from a counter, `drawKey`. A column is {field, width, decimals}, or one of these.

namespace zepo::t {

constexpr Column integer(const Field<qint64>& field)
{
    return {field, 10};
}

constexpr Column upperCase(const Field<QString>& field, int width)
{
    return {.field = field, .width = width, .upperCase = true};
}

} // namespace zepo::t
