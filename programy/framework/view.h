#pragma once

#include "platform/bindings.h"
#include "platform/record.h"

namespace zepo {

class Database;

/// `lcwhere`: which rows a list shows. Its texts come from shipped definitions only; whatever the user typed
/// is among the values.
struct ListCondition {
    /// Over the view's tables; empty for all rows.
    QString source;
    /// Over the view's finished columns; empty for all rows.
    QString result;
    Bindings values;
};

/// A named query that a list shows:
///
///     View{"pzakazky", "SELECT 0 AS vyber, z.* FROM zakazky z WHERE {where}", "kod COLLATE czech"}
struct View {
    QString name;
    /// "{where}" stands for the list condition. Parameters of its own are named ones, such as `:pdruh`.
    QString select;
    /// Over the view's own columns, so without table names.
    QString order;

    Records read(Database& db, const ListCondition& condition = {}, Bindings parameters = {}) const;
};

/// All rows of the table in the order of its key.
View viewOf(const Table& table);

} // namespace zepo
