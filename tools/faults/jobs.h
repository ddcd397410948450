#pragma once

#include "core/document_data.h"
#include "core/konfig.h"

// The work that faults interrupt. It runs the program's own code, and the same job with the same seed
// on the same books always gives the same books.

namespace zepo {

struct Job {
    QString name;
    void (*run)(Context& context, const QString& seed);
};

/// A save, which is the first, reorganisation, restore and, in double-entry books, the year-end closing.
std::vector<Job> jobsOf(const FirmEntry& firm);

/// The issued invoices in the firm's currency, oldest first.
Records plainInvoices(Database& db);
const DocumentKind& bankKind(const Context& context);

void issueCopy(Context& context, DocumentData invoice);
/// Raises the base of the first row.
void raisePrice(Context& context, DocumentData invoice, Money by);
void pay(Context& context, const Record& invoice, Money amount);

} // namespace zepo
