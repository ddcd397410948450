#pragma once

#include "platform/record.h"

// The rules of one account, a record of `osnova`.

namespace zepo {

class Context;
class Database;

/// The number as the firm writes it: "311 01".
QString accountText(const Context& context, const QString& ucet);
/// Without blanks and filled with zeros to six places; an empty number stays empty.
QString completedAccount(QString ucet);
/// The `druh` that a completed number calls for.
QString kindOfAccount(const QString& ucet, bool nonProfit);

/// The rows of `uctovka` for this kind of firm, by `ucet`.
Records standardChart(bool nonProfit);

/// Completes the account's number and takes its kind, and where due its name, from that.
void followAccountNumber(Record& account, bool nonProfit);

/// Writes the account, marks its journal lines as open items or not, and logs the change. A changed number
/// reaches all documents. Call it inside a transaction.
void storeAccount(Context& context, Record& account);
void removeAccount(Context& context, const QString& ucet);

} // namespace zepo
