#pragma once

#include "core/document_kind.h"
#include "platform/database.h"

namespace zepo {

/// A kind of document that payments settle. Its head has the open balance `zustatekcz` and, but
/// for an instalment contract, `zustatek` and `zaplaceno`.
struct Payable {
    const DocumentKind& kind;
    /// Money coming in lowers the balance of a receivable, money going out that of a liability.
    bool receivable = false;

    bool isContract() const { return kind == kinds::leasing; }
    /// The symbol under which it is paid: our series and number for a receivable, else the creditor's.
    QString variabilni(const Record& head) const;
};

/// Y, F, O, Z and X.
std::span<const Payable> payables();
/// Null for a kind that is not paid.
const Payable* findPayable(const DocumentKind& kind);

struct PaidDocument {
    const Payable& payable;
    Record head;

    qint64 partner() const { return head[*payable.kind.partner]; }
    QString variabilni() const { return payable.variabilni(head); }
};

/// The document that a pairing key names; nothing for an empty key or one that finds none.
std::optional<PaidDocument> findPaid(Database& db, const QString& parovano);

} // namespace zepo
