#pragma once

#include "platform/record.h"

namespace zepo {

class Context;

namespace f {
/// The bank document or cash-journal entry in which a statement row already stands, as "B 12600001".
inline constexpr Field<QString> zauctovany_doklad{"zauctovany_doklad"};
} // namespace f

/// For each statement row, the document of the bank series that already holds its movement: a bank
/// document in double-entry books, a bank entry of the cash journal in tax records, of the same date and
/// direction, with a row of the same amount and variable symbol (the paid document's rows counted together).
/// The documents keep no counter-account, so it is not compared. A document's row stands for one statement
/// row only: of two equal rows of a file that the books hold once, the first is found. Empty where none.
std::vector<QString> postedIn(const Context& context, const QString& series, const Records& rows);

/// Marks as posted the rows that already stand in a document of the series, and gives back the mark of
/// none to the rows that were marked so for another series.
void markPosted(const Context& context, const QString& series, Records& rows);

/// Asks before rows that already stand in a document of the series are posted again, naming the documents,
/// with "Ne" focused. True when none stands there or the user answers "Ano".
bool confirmPostingAgain(const Context& context, const QString& series, const Records& rows);

} // namespace zepo
