#pragma once

#include "platform/database.h"

// The codes of databaze/typ_dph_interni.csv, which put a row of an internal document on a line of the VAT
// return. The empty code stands for a row without VAT.

namespace zepo {

namespace f {
inline constexpr Field<QString> radek_dph{"radek"};
}

namespace t {
/// No firm stores it: call `openInternalVatCodes` before reading it.
extern const Table typ_dph_interni;
} // namespace t

/// Gives the connection the shipped codes as a temporary table, unless it has it already.
void openInternalVatCodes(Database& db);

bool isInternalVatCode(Database& db, const QString& radek, QDate validOn);

} // namespace zepo
