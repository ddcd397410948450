#pragma once

#include "platform/database.h"

#include <QStringList>

/// The stored turnovers `obraty`: the journal summed by account, month ("YYYY-MM", the first seven
/// characters of `datum`) and `uzaverka`, which is the year-end closing's module "_". The triggers
/// of `denik` keep them in the same statement as the journal line, so no writer can forget them,
/// and `pocet` lets a row go once no line is left in it. Then the table is at all times the sum
/// of the journal. Journal lines are inserted, updated and deleted, never replaced: a REPLACE
/// deletes the line it displaces without firing the deletion trigger.
namespace zepo {

/// The CREATE TRIGGER statements on `denik` that keep the turnovers.
QStringList balanceTriggers();

/// Empties the journal and its turnovers. Taking every line from its turnovers one by one would cost
/// seconds in long books, so the trigger of deletion stands aside for this one statement.
void clearJournal(Database& db);

} // namespace zepo
