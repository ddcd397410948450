#pragma once

#include "platform/database.h"

#include <vector>

namespace zepo {

/// The version of the tables, which is that of the program.
inline const QString dataVersion = QStringLiteral("9.17");

/// Versions compare as decimal numbers, so 9.2 is newer than 9.15. What is no number counts as 0.
inline Decimal versionNumber(const QString& version)
{
    return Decimal::parse(version).value_or(Decimal());
}

/// The tables that data of `version` hold: all of today's but those that a later version added.
std::vector<const Table*> tablesOfVersion(const QString& version);
/// The columns that `table` has in data of `version`: all of today's but those that a later version added.
std::vector<AnyField> columnsOfVersion(const Table& table, const QString& version);

/// Builds all tables, indexes and triggers of a firm in an empty database. This is the only way a
/// schema reaches a firm: existing data are copied into a newly built database.
void buildFirmDatabase(Database& db);

/// Creates one table with the unique index of its key.
void createTable(Database& db, const Table& table);

} // namespace zepo
