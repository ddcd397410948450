#pragma once

#include "platform/table.h"

#include <vector>

namespace zepo {

/// What happens to the rows that refer to a parent when its key changes or it is deleted.
enum class Rule { Cascade, Restrict, Ignore };

/// A field of `child` that holds keys of `parent`. Any value may be stored in it, with or without
/// a parent, which is why these are triggers and not SQLite's foreign keys. A blank or 0 refers to
/// nothing, except that 0 % is a VAT rate like any other.
struct Relation {
    const Table* parent;
    const Table* child;
    AnyField field;
    Rule onUpdate;
    Rule onDelete;
};

const std::vector<Relation>& relations();

/// A table whose records have links in `odkazy`, and the module letter that they bear there.
struct LinkOwner {
    const Table* table;
    char modul;
};

const std::vector<LinkOwner>& linkOwners();

} // namespace zepo
