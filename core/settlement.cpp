#include "core/settlement.h"

#include "core/instalments.h"
#include "core/pairing.h"
#include "core/payable.h"

#include <set>

namespace zepo {
namespace {

bool isInOtherCurrency(const Record& paid, const Payment& payment)
{
    return *payment.kind == kinds::interni && payment.rate.mena != paid[f::mena];
}

/// What the payment is worth in the currency of the paid document.
Money settledIn(const Rate& paidRate, const Payment& payment)
{
    if (*payment.kind == kinds::interni || payment.rate.mena == paidRate.mena)
        return payment.celkem;
    return prepoctiMenu(payment.celkem, payment.rate, paidRate)
           + prepoctiMenu(payment.rozdilkurz, payment.rate, paidRate);
}

/// `sign` is 1 to apply the payment and -1 to take it back.
void lowerBalance(const Context& context, Record& paid, const Payment& payment, int sign)
{
    const Rate rate = rateOf(context, paid);
    paid.set(f::zustatekcz, paid[f::zustatekcz] - sign * payment.settledcz());
    // Tax records follow the balance in the firm's currency and derive the other from it.
    paid.set(f::zustatek, *payment.kind == kinds::denik
                              ? prepoctiMenu(paid[f::zustatekcz], {}, rate)
                              : paid[f::zustatek] - sign * settledIn(rate, payment));
}

void takeBackPayment(const Context& context, Record& paid, const Payment& payment)
{
    if (isInOtherCurrency(paid, payment))
        return;
    lowerBalance(context, paid, payment, -1);
    if (paid[f::zaplaceno] <= payment.datum)
        paid.set(f::zaplaceno, {});
}

} // namespace

void applyPayment(const Context& context, Record& paid, const Payment& payment)
{
    if (isInOtherCurrency(paid, payment))
        return;
    lowerBalance(context, paid, payment, 1);
    paid.set(f::zaplaceno, std::max(paid[f::zaplaceno], payment.datum));
}

void settle(const Context& context, const Payments& takenBack, const Payments& applied)
{
    Database& db = context.db();
    std::set<qint64> contracts;
    const auto book = [&](const Payments& payments, auto change) {
        for (const Payment& payment : payments) {
            std::optional<PaidDocument> paid = findPaid(db, payment.parovano);
            if (!paid)
                continue;
            if (paid->payable.isContract()) {
                contracts.insert(paid->head[f::spojeni]);
            } else {
                change(context, paid->head, payment);
                db.update(paid->head);
            }
        }
    };
    book(takenBack, takeBackPayment);
    book(applied, applyPayment);
    for (const qint64 key : contracts) {
        DocumentData contract = loadDocument(db, kinds::leasing, key).value();
        settleContract(context, contract);
    }
}

void takePaidPartner(Database& db, Record& entry)
{
    const std::optional<PaidDocument> paid = findPaid(db, entry[f::parovano]);
    if (!paid)
        return;
    entry.set(f::firma, paid->partner());
    if (!paid->payable.isContract())
        entry.set(f::variabilni, paid->variabilni());
}

std::optional<Message> paidWithoutRate(const Context& context, const DocumentKind& payingKind,
                                       const QString& parovano)
{
    if (payingKind == kinds::interni)
        return std::nullopt;
    const std::optional<PaidDocument> paid = findPaid(context.db(), parovano);
    if (!paid || paid->payable.isContract() || !lacksRate(context, paid->head))
        return std::nullopt;
    return paidRateRequired(paid->head[f::mena], "Doklad " + shownPairedDocument(parovano));
}

CurrencyMismatch::CurrencyMismatch(int rowIndex, const Record& row)
    : Error("Lze hradit jen doklady ve stejné měně."),
      m_rowIndex(rowIndex),
      m_footer("Doklad " + row[f::parovano].mid(1) + "\nMěna '" + row[f::mena] + "'")
{}

Message CurrencyMismatch::message() const
{
    return {.instruction = "Musí být stejná měna",
            .text = text(),
            .expanded = "Interním dokladem lze hradit jen doklady ve stejné měně jakou má hrazený doklad.",
            .buttons = Buttons::Storno,
            .icon = MessageIcon::Error,
            .footer = m_footer};
}

std::optional<CurrencyMismatch> findCurrencyMismatch(Database& db, const Records& rows)
{
    for (int index = 0; index < std::ssize(rows); ++index) {
        const std::optional<PaidDocument> paid = findPaid(db, rows[index][f::parovano]);
        if (paid && !paid->payable.isContract() && paid->head[f::mena] != rows[index][f::mena])
            return CurrencyMismatch(index, rows[index]);
    }
    return std::nullopt;
}

} // namespace zepo
