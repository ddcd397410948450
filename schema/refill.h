#pragma once

#include "platform/database.h"

namespace zepo {

/// Whether `kopieZalohy` copies the table's rows; the others are derived again.
bool isCopied(const Table& table);

/// A table of the source that could not be copied: it is damaged, or its rows break a rule of the table
/// that they go into, such as two of one key, or it keeps them in no order of rows.
class UncopiedTable : public DatabaseError {
public:
    UncopiedTable(const DatabaseError& error, QString table) : DatabaseError(error), m_table(std::move(table))
    {}

    const QString& table() const { return m_table; }

private:
    QString m_table;
};

/// Fills a newly built firm database from the file of another, which may be of an older version or
/// come from outside. Columns are matched by name. Records without a key get one, heads of
/// documents without rows get an empty row, and the counters start again from the highest keys. Events later
/// than `eventsAfter` are kept and renumbered. The journal, its turnovers and the stock movements stay empty.
/// Throws `UncopiedTable` for what the source's data cause, and the rest as it comes.
void kopieZalohy(Database& target, const QString& sourcePath, const QDateTime& eventsAfter,
                 const std::function<void(const Table&, int percent)>& progress);

} // namespace zepo
