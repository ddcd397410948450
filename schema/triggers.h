#pragma once

#include "platform/table.h"

#include <QStringList>

namespace zepo {

struct Relation;

/// The CREATE TRIGGER statements that give a table its defaults, relations and links. They use
/// nothing but built-in SQL, so they act in any SQLite tool.
QStringList triggersOf(const Table& table);

/// The condition that `value` names a parent of the relation.
QString namesParent(const Relation& relation, const QString& value);

} // namespace zepo
