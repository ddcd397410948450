#pragma once

#include "core/context.h"
#include "programy/framework/choice.h"

// The definitions in the table `sestavy`. Whatever writes here runs in the caller's transaction.

namespace zepo {

/// Where a statement's rows come from: `typ` of its head.
enum class RowSource { Written = 0, Accounts = 1, SyntheticAccounts = 2 };

/// A statement as it is computed. All its parts are records of `sestavy`, in the order of their numbers.
struct UserStatement {
    Record head;
    Records radky;
    Records sloupce;

    bool hasGeneratedRows() const;
};

Choices rowSources();
Choices typ_sloupec();
Choices columnPeriods();
Choices activities();

bool isStatementHead(const Record& record);
/// A heading, or a row that is made of other rows.
bool standsOut(const Record& row);

/// The heads by name.
Records statementHeads(Database& db);
/// An empty record when there is no such statement.
Record statementHead(Database& db, qint64 sestava);
/// The head, the columns and the rows as they are stored.
Records statementRecords(Database& db, qint64 sestava);
/// With the rows generated from the chart of accounts where the statement asks for that.
UserStatement nactisestavu(const Context& context, qint64 sestava);

/// Stores copies of the records as a new statement of that name, and returns its number.
qint64 addStatement(Database& db, const Records& records, const QString& name);
void renameStatement(Database& db, qint64 sestava, const QString& name);
void deleteStatement(Database& db, qint64 sestava);

/// Whether another row or column of the statement has the number of this one.
bool isNumberTaken(Database& db, const Record& line);
/// Writes a row or a column. The references to a row follow it to its new number.
void storeLine(Database& db, const Record& line);
void deleteLine(Database& db, const Record& line);

} // namespace zepo
