/*
 * Finds the documents that were open on a given day without storing past balances: it gathers
 * every head that could qualify, then recomputes each balance in memory from the document's total
 * and the payments up to that day.
 */
#include "core/unpaid.h"

#include "core/pairing.h"
#include "core/settlement.h"

#include <map>

namespace zepo {
namespace {

/// The pairing keys that payments dated after `date` carry.
Records paidAfter(const Context& context, const DocumentKind& paying, QChar letter, QDate date)
{
    // Some paying kinds carry the pairing key in the head, the others in their rows, which then
    // have to be joined.
    const QString tables = paying.head->has(f::parovano) ? paying.head->name()
                                                         : paying.head->name() + " CROSS JOIN "
                                                               + paying.rows->name() + " USING (spojeni)";
    return context.db().rows("SELECT DISTINCT parovano FROM " + tables
                                 + " WHERE datum > ? AND substr(parovano, 1, 1) = ?",
                             date, QString(letter));
}

} // namespace

Records unpaidAt(const Context& context, const Payable& payable, QDate date)
{
    std::map<qint64, Record> candidates;
    for (const Record& head : context.db().select(*payable.kind.head, "zustatek <> 0"))
        candidates.emplace(head[f::spojeni], head);
    // A document settled since then has no balance today, so it is reached through the later
    // payment. emplace ignores a document that is already collected.
    for (const DocumentKind* paying : payingKinds(context)) {
        for (const Record& payment : paidAfter(context, *paying, payable.kind.letter, date)) {
            if (const std::optional<PaidDocument> paid = findPaid(context.db(), payment[f::parovano]))
                candidates.emplace(paid->head[f::spojeni], paid->head);
        }
    }

    Records unpaid;
    for (auto& [key, head] : candidates) {
        rewindBalance(context, payable, head, date);
        if (!head[f::zustatek].isZero())
            unpaid.push_back(head);
    }
    return unpaid;
}

void rewindBalance(const Context& context, const Payable& payable, Record& head, QDate date)
{
    // Starts from the full amount, not from today's balance. With a total of 1000, 400 paid by the
    // date and 600 after it, 600 is left open.
    head.set(f::zustatek, head[f::celkem]).set(f::zustatekcz, head[f::celkemcz]).set(f::zaplaceno, {});
    for (const Payment& payment : paymentsTo(context, PairingKey::of(payable.kind.letter, head).text())) {
        if (payment.datum <= date)
            applyPayment(context, head, payment);
    }
}

} // namespace zepo
