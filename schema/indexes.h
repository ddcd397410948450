#pragma once

#include "platform/table.h"

#include <vector>

namespace zepo {

struct Index {
    const Table* table;
    std::vector<AnyField> fields;
};

/// The indexes that queries search by. Keys and relations get theirs from the builder.
const std::vector<Index>& searchIndexes();

} // namespace zepo
