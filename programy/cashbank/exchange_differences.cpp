/*
 * Keeps the exchange difference and its account on payment rows in step with the document.
 * `followExchangeDifferences` hangs handlers on totals, rates, date and direction. A changed total
 * or rate leads to `kurzovyrozdil`, which works a row out from the document that its pairing
 * points to. `kurzovyucet` picks the account by currency, direction and the difference.
 */
#include "programy/cashbank/exchange_differences.h"

#include "core/currency.h"
#include "core/vat.h"
#include "programy/documents/paying.h"

namespace zepo {
namespace {

void kurzovyucet(const Document& document, Record& row)
{
    // When no account is found for the case, the row keeps the one it has.
    if (const std::optional<QString> account = differenceAccount(document.db(), document.head[f::mena],
                                                                 document.direction(), row[f::rozdilkurz]))
        row.set(f::ucet_kurz, *account);
}

void followTotals(Document& document)
{
    for (const AnyField& field : Fields{f::celkem, f::zaklad, f::dph, f::sleva, f::dph_radek}) {
        document.onRowChange(field, [&document](Record& row) {
            if (rateOf(document.context, document.head).isForeign())
                kurzovyrozdil(document, row);
        });
    }
}

void followRate(Document& document)
{
    for (const AnyField& field : Fields{f::doklad, f::kurz, f::kurzcz})
        document.onChange(field, [&document] { kurzovyrozdil(document); });
    // A new date matters only if the rates now differ. With 25.10 before and after, a typed
    // difference survives the move to another day.
    document.onChange(f::datum, [&document] {
        const Record& before = document.previous();
        if (document.head[f::kurz] != before[f::kurz] || document.head[f::kurzcz] != before[f::kurzcz])
            kurzovyrozdil(document);
    });
}

void followTypedDifference(Document& document)
{
    // The signs as of the last recompute. When the handler below runs, the row already holds the
    // new value, so the old sign must be kept elsewhere.
    const auto signs = std::make_shared<QList<int>>();
    document.onRecompute([&document, signs] {
        signs->clear();
        for (const Record& row : document.rows)
            signs->append(row[f::rozdilkurz].sign());
    });
    // The index comes from the row's address, so `row` must lie inside `document.rows`. An index
    // past the stored signs yields 0, as for a row without a difference.
    document.onRowChange(f::rozdilkurz, [&document, signs](Record& row) {
        if (row[f::rozdilkurz].sign() != signs->value(&row - document.rows.data()))
            kurzovyucet(document, row);
    });
}

/// What was a gain of money coming in is a loss of money going out.
void followDirection(Document& document)
{
    const Field<QString> direction = document.kind.direction.value();
    document.onChange(direction, [&document, direction] {
        if (isMoneyIn(document.previous()[direction]) == isMoneyIn(document.direction()))
            return;
        for (Record& row : document.rows)
            kurzovyucet(document, row);
    });
}

} // namespace

void kurzovyrozdil(const Document& document, Record& row)
{
    const Context& context = document.context;
    const std::optional<PaidDocument> paid = findPaid(document.db(), row[f::parovano]);
    // A pairing that can't be found leaves the difference alone, while an empty one sets it to 0
    // below.
    if (!paid && !row[f::parovano].isEmpty())
        return;
    const int oldSign = row[f::rozdilkurz].sign();
    row.set(f::rozdilkurz, paid ? exchangeDifference(context, *paid, rowTotal(row), document.head) : 0);
    if (paid && row[f::rozdilkurz].sign() != oldSign)
        kurzovyucet(document, row);
}

void kurzovyrozdil(Document& document)
{
    if (document.head[f::systemovy])
        return;
    for (Record& row : document.rows)
        kurzovyrozdil(document, row);
}

void followExchangeDifferences(Document& document)
{
    followPaidRates(document);
    document.allowCell(f::rozdilkurz, [&document](const Record& row) {
        return !differenceFollowsRates(document.context, document.head, row);
    });
    followTotals(document);
    followRate(document);
    followTypedDifference(document);
    followDirection(document);
}

} // namespace zepo
