/*
 * Divides the payment of a document into new rows of the cash journal. The lines are gathered in
 * the document's own currency: from the instalments of a contract, from the grouped rows of a
 * document that has them, or else from its head. splitOf then converts the lines, the total and
 * the remainder with the same two rates.
 */
#include "programy/journals/payment_split.h"

#include "core/context.h"
#include "platform/database.h"
#include "programy/documents/paying.h"
#include "schema/tables.h"

namespace zepo {
namespace {

/// Self-assessed VAT is not paid to the partner, so such a row counts with its base alone.
Records invoiceLines(Database& db, const PaidDocument& paid)
{
    // The grouping goes by column position, so it uses the adjusted rate: a self-assessed row at
    // 21 % is summed with the rows at 0 %, not with the others at 21 %.
    return db.rows("SELECT ? AS text, iif(eu_dph = 1, 0, dph_proc) AS dph_proc, typ, stredisko, zakazka,"
                   " sum(zaklad) AS zaklad, sum(iif(eu_dph = 1, 0, dph)) AS dph FROM "
                       + paid.payable.kind.rows->name()
                       + " WHERE spojeni = ? GROUP BY 2, 3, 4, 5 ORDER BY 2 DESC, 3, 4, 5",
                   paymentSubject(paid).replace("záloh. ", "zál."), paid.head[f::spojeni]);
}

Records instalmentLines(Database& db, const PaidDocument& paid, const QString& variabilni)
{
    // The sums are named zaklad and dph as in invoiceLines, so splitOf reads both results alike.
    return db.rows(R"(
        SELECT ? AS text, dph_proc, m.stredisko, m.zakazka, sum(zakladcz) AS zaklad, sum(dphcz) AS dph
        FROM leasing_m m JOIN leasing_r r USING (spojeni)
        WHERE spojeni = ? AND r.variabilni = ? GROUP BY dph_proc ORDER BY dph_proc DESC)",
                   paymentSubject(paid), paid.head[f::spojeni], variabilni);
}

Records linesInOwnCurrency(Database& db, const PaidDocument& paid, const QString& variabilni)
{
    if (paid.payable.isContract())
        return instalmentLines(db, paid, variabilni);
    if (paid.payable.kind.rows)
        return invoiceLines(db, paid);
    // Without rows the whole total of the head becomes the base of one line, and no VAT is set.
    return {Record(t::denik_r)
                .copy(paid.head, {f::text, f::stredisko, f::zakazka})
                .set(f::zaklad, paid.head[f::celkem])};
}

} // namespace

PaymentSplit splitOf(const Context& context, const PaidDocument& paid, const QString& variabilni,
                     const Rate& entryRate)
{
    const OpenAmounts open = openAmounts(context, paid, variabilni);
    const auto converted = [&](Money amount) { return prepoctiMenu(amount, open.rate, entryRate); };
    PaymentSplit split{converted(open.celkem), converted(open.zustatek), {}};
    for (const Record& line : linesInOwnCurrency(context.db(), paid, variabilni)) {
        split.lines.emplace_back(t::denik_r)
            .copy(line, {f::text, f::dph_proc, f::stredisko, f::zakazka})
            .set(f::zaklad, converted(line[f::zaklad]))
            .set(f::dph, converted(line[f::dph]));
    }
    return split;
}

} // namespace zepo
