#pragma once

#include <QDate>

namespace zepo {

class Context;

/// Numbers the documents of every series of a module in the order of their dates, from a day of the open year
/// to its end; assets over all years. Numbers that other documents of the series hold are passed over.
/// Payments and invoices follow the documents that they name.
///
/// Call it inside a transaction, and reorganise afterwards: the journal and the stock movements keep the old
/// numbers.
void renumberModule(Context& context, const QString& modul, QDate from);

} // namespace zepo
