#pragma once

#include "platform/record.h"

// A statement on its way to another firm: a cabinet named "<statement>_1.cab". Its member "Sestava.dbf" holds
// the records and "Sestava.fpt" their formulas and notes, each as a JSON array with one array for a record.
// Both are made and read in memory, so nothing but the cabinet itself touches the disk.

namespace zepo {

/// Takes the records of `statementRecords`. Throws `Error`.
void writeExchangeFile(const QString& folder, const Records& records);

/// New records of `sestavy`; nothing for a file of another name or content, or of a size that no statement
/// has. A damaged table has no records. Throws `CabinetError` when the file cannot be unpacked.
std::optional<Records> readExchangeFile(const QString& path);

} // namespace zepo
