/*
 * Reads payments out of documents, whether the paying entry is the head itself or one of the rows.
 * `paymentOf` gives them one form, in which a positive amount settles the paid document and a
 * negative one is a refund. `paymentsOf` collects them from a document in hand, `paymentsTo` from
 * the books by the key of the paid document. `settledPaymentsSql` expresses the same signs in SQL,
 * so the two must change together.
 */
#include "core/payment.h"

#include "core/payable.h"

#include <algorithm>

namespace zepo {
namespace {

// Decided by where the table has `parovano`: such a head is a payment by itself, otherwise the
// rows are.
bool paysByHead(const DocumentKind& kind)
{
    return kind.head->has(f::parovano);
}

/// +1 when money moves the way that settles the document, -1 for a refund.
int signOf(const QString& parovano, const QString& direction)
{
    const DocumentKind* paidKind = findKind(parovano.left(1));
    const Payable* payable = paidKind ? findPayable(*paidKind) : nullptr;
    // Money in for a receivable compares true with true and gives 1; money out for it is a refund,
    // -1. A key that names no payable is treated like a liability.
    return (payable && payable->receivable) == isMoneyIn(direction) ? 1 : -1;
}

} // namespace

// For a kind that pays by its head, `head` and `paying` are the same record.
Payment paymentOf(const Context& context, const DocumentKind& kind, const Record& head, const Record& paying)
{
    Payment payment{.kind = &kind,
                    .spojeni = head[f::spojeni],
                    .datum = head[kind.date],
                    .parovano = paying[f::parovano],
                    .variabilni = paying[f::variabilni]};
    if (kind.direction) {
        const int sign = signOf(payment.parovano, head[*kind.direction]);
        payment.rate = rateOf(context, head);
        payment.celkem = sign * paying[f::celkem];
        payment.celkemcz = sign * paying[f::celkemcz];
        payment.rozdilkurz = sign * paying[f::rozdilkurz];
    } else {
        // Without a direction there is no sign to work out: the amounts of the row are taken as
        // they stand, and the currency is the row's own.
        payment.rate.mena = paying[f::mena];
        payment.celkem = paying[f::castka];
        payment.celkemcz = paying[f::castkacz];
    }
    return payment;
}

std::vector<const DocumentKind*> payingKinds(const Context& context)
{
    if (context.isDoubleEntry())
        return {&kinds::pokladna, &kinds::banka, &kinds::interni};
    return {&kinds::denik};
}

Payments paymentsOf(const Context& context, const DocumentKind& kind, const DocumentData& document)
{
    Payments payments;
    for (const Record& paying : paysByHead(kind) ? Records{document.head} : document.rows) {
        // Tables without the column are passed over before it is read, and an empty key pays
        // nothing.
        if (paying.table()->has(f::parovano) && !paying[f::parovano].isEmpty())
            payments.push_back(paymentOf(context, kind, document.head, paying));
    }
    return payments;
}

QString settledPaymentsSql(bool doubleEntry, bool receivable)
{
    // The sign of `paymentOf`: money in settles a receivable, money out a liability.
    const auto moving = [&](const QString& direction, const QString& source) {
        // IN yields 1 or 0, which is compared with the wanted direction: an expense of 100 paired
        // with a receivable gives 0 = 1, so -100. Rows are not filtered by `receivable`, so the
        // sign holds only for keys of the sort asked for.
        return QString("SELECT parovano, datum, iif(%1 IN ('P', 'K') = %2, 1, -1) * (celkemcz + rozdilkurz) "
                       "AS settledcz, NULL AS mena FROM %3 WHERE parovano <> ''")
            .arg(direction, receivable ? "1" : "0", source);
    };
    if (!doubleEntry)
        return moving("p_v", "denik_m");
    // UNION ALL keeps payments that are alike in all columns, which a sum needs. The internal
    // documents add their amounts unsigned, as in `paymentOf`, and are the only ones to give a
    // currency.
    return moving("p_v", "pokladna_m JOIN pokladna_r USING (spojeni)") + " UNION ALL "
           + moving("k_d", "banka_m JOIN banka_r USING (spojeni)") + " UNION ALL "
           + "SELECT parovano, datum, castkacz AS settledcz, mena FROM interni_m JOIN interni_r USING (spojeni) "
             "WHERE parovano <> ''";
}

Payments paymentsTo(const Context& context, const QString& parovano)
{
    Database& db = context.db();
    Payments payments;
    for (const DocumentKind* kind : payingKinds(context)) {
        const bool byHead = paysByHead(*kind);
        for (const Record& paying :
             byHead ? db.select(*kind->head, "parovano = ? ORDER BY spojeni", parovano)
                    : db.select(*kind->rows, "parovano = ? ORDER BY spojeni, id", parovano)) {
            // A row whose head is not found is left out, as the date and the direction come from
            // the head.
            if (const auto head = byHead ? paying : db.find(*kind->head, "spojeni = ?", paying[f::spojeni]))
                payments.push_back(paymentOf(context, *kind, *head, paying));
        }
    }
    // Merges the kinds by date; being stable, it keeps payments of one day in the order of kind,
    // `spojeni` and row.
    std::ranges::stable_sort(payments, {}, &Payment::datum);
    return payments;
}

} // namespace zepo
