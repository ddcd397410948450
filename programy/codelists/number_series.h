#pragma once

#include "platform/record.h"

// The rules of a number series, a record of `druhdokladu`.

namespace zepo {

class Context;
class Database;

/// Whether the series of this module post to an account of their own.
bool seriesHasAccount(const Context& context, const QString& modul);
bool seriesHasCurrency(const Context& context, const QString& modul);

/// Whether it is stored as the bank account that the firm prints on its documents.
bool isActiveBankSeries(Database& db, const Record& series);

/// Writes the series. A changed code reaches documents and pairing keys, and the firm's copy of its
/// active bank account is kept in step. Call it inside a transaction.
void storeSeries(Database& db, Record& series);

} // namespace zepo
