#pragma once

#include "core/context.h"

// What the chart of accounts says of an account. Nothing here speaks to the user.

namespace zepo {

/// A non-profit organisation has a chart of its own.
bool isNonProfit(Database& db);

/// The first account whose number begins with `ucet`, so that 311 stands for 311010.
std::optional<Record> findAccountUnder(Database& db, const QString& ucet);

/// Adds an account that the chart lacks, with its number alone.
void ensureAccount(Database& db, const QString& ucet);

/// Classes 8 and 9, which are kept for the firm's own accounting by cost centres.
bool isInternalAccount(const QString& ucet);

/// The cost centre to post beside an account: only result and internal accounts take one.
QString uctujStredisko(const Context& context, const QString& stredisko, const QString& ucet);

/// Whether a row on this account must name a cost centre.
bool strediskoNutne(const Context& context, const QString& ucet);

/// Whether the open items of this account are tracked, so that its rows need a variable symbol.
bool saldokontni(const Context& context, const QString& ucet);

} // namespace zepo
