#pragma once

#include "core/print_data.h"
#include "report/statements/vypocet.h"

namespace zepo {

/// Spreads the columns of a result evenly over blocks of at most `slotCount` columns, and repeats its rows
/// for each block. A record has its block in `grupa` and its page in `strana`; the first `t_sloupcu` of
/// `sloupecA` to `sloupecH` are its values and those of `HeaderA` to `HeaderH` their headings.
Records t_sloupce(const Records& rows, const Records& columns, int slotCount);

/// The table `PrintVypocet` holds the blocks for both the portrait and the landscape page, told apart by
/// `slotu`.
PrintData statementPrintData(const UserStatement& statement, const StatementSelection& selection,
                             const Records& rows);

} // namespace zepo
