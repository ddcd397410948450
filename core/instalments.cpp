/*
 * Rebuilds a contract's remainders from its payments: a run starts from the full instalment
 * amounts, applies the payments one after another and sets the head at the end. The order of the
 * rows decides which instalment is paid first and which one carries a surplus, so sorting has to
 * come before spreading.
 */
#include "core/instalments.h"

#include "core/pairing.h"
#include "platform/text.h"

#include <algorithm>

namespace zepo {
namespace {

void spread(Records& rows, const Payment& payment)
{
    std::vector<Record*> instalments;
    for (Record& row : rows) {
        if (row[f::variabilni] == payment.variabilni)
            instalments.push_back(&row);
    }
    Money money = payment.settledcz();
    if (instalments.empty() || money <= 0)
        return;

    // A negative amount works backwards: taking -50 from a remainder of -50 leaves 0, and `money`
    // grows by 50.
    const auto pay = [&](Record& row, Money amount) {
        row.set(f::zustatekcz, row[f::zustatekcz] - amount)
            .set(f::zaplaceno, std::max(row[f::zaplaceno], payment.datum));
        money -= amount;
    };
    // An earlier overpayment first returns to the money that is being spread.
    for (Record* row : instalments) {
        if ((*row)[f::zustatekcz] < 0)
            pay(*row, (*row)[f::zustatekcz]);
    }
    for (Record* row : instalments) {
        if ((*row)[f::zustatekcz] > 0 && money > 0)
            pay(*row, std::min((*row)[f::zustatekcz], money));
    }
    // Instalments of 100 and 100 with a payment of 250 end as 0 and -50. With nothing over, this
    // subtracts zero.
    Record& last = *instalments.back();
    last.set(f::zustatekcz, last[f::zustatekcz] - money);
}

Payments paymentsToContract(const Context& context, const Record& head)
{
    return paymentsTo(context, PairingKey::of(kinds::leasing.letter, head).text());
}

} // namespace

void spreadPayments(DocumentData& contract, const Payments& payments)
{
    // Starting from the full amounts lets a repeated run give the same result; otherwise the
    // payments would be subtracted twice.
    for (Record& row : contract.rows)
        row.set(f::zustatekcz, row[f::celkemcz]).set(f::zaplaceno, {});

    const Money total = sum(contract.rows, f::celkemcz);
    Money paid;
    for (const Payment& payment : payments) {
        spread(contract.rows, payment);
        paid += payment.settledcz();
    }
    contract.head.set(f::celkemcz, total).set(f::zustatekcz, total - paid);
}

void prepocet(const Context& context, DocumentData& contract)
{
    std::ranges::stable_sort(contract.rows, [](const Record& a, const Record& b) {
        return a[f::splatnost] != b[f::splatnost] ? a[f::splatnost] < b[f::splatnost]
                                                  : czechCompare(a[f::variabilni], b[f::variabilni]) < 0;
    });
    qint64 id = 0;
    for (Record& row : contract.rows)
        row.set(f::id, ++id);
    spreadPayments(contract, paymentsToContract(context, contract.head));
}

void settleContract(const Context& context, DocumentData& contract)
{
    // Does not sort, so the rows must come in the order of the schedule.
    spreadPayments(contract, paymentsToContract(context, contract.head));
    context.db().update(contract.head);
    for (Record& row : contract.rows)
        context.db().update(row);
}

} // namespace zepo
