/*
 * Builds the records that the agendas store, from a document's head and rows to its saving. A head
 * starts from a document series, the row methods add posting rules, accounts and VAT amounts, and
 * store numbers and totals the rows before passing both to storeDocument. The bookkeeping mode is
 * looked up in account and ruleRow, so callers give the same arguments for either firm. Nothing
 * here draws from random, so these methods leave an agenda's later draws as they were.
 */
#include "tools/sample/sample.h"

#include "core/vat.h"

namespace zepo {

std::vector<QDate> Sample::dates(int count) const
{
    std::vector<QDate> days;
    days.reserve(count);
    // Multiplying before dividing keeps the spread even: of the 332 days, a count of 4 takes days
    // 0, 83, 166 and 249, which are 2 January, 26 March, 17 June and 8 September. The last day
    // itself is never reached, and a count above 332 repeats days.
    for (int i = 0; i < count; ++i)
        days.push_back(sampleStart.addDays(sampleStart.daysTo(sampleEnd) * i / count));
    return days;
}

QString Sample::account(const QString& synthetic) const
{
    // Cutting to six characters lets a whole number through unchanged: "343010" grows to
    // "343010010" and is cut to "343010" again, which setAmounts relies on.
    return context.isDoubleEntry() ? (synthetic + "010").left(6) : QString();
}

Record Sample::head(const DocumentKind& kind, QDate date, QChar module) const
{
    const Record series =
        db().find(t::druhdokladu, "modul = ? ORDER BY rowid", module.isNull() ? kind.letter : module).value();
    Record head(*kind.head);
    head.set(f::doklad, series[f::kod]).set(kind.date, date);
    if (head.has(f::ucet))
        head.copy(series, {f::ucet});
    return head;
}

void Sample::setPartner(Record& head, const DocumentKind& kind, const Record& partner) const
{
    // The name moves from firma_nazev to firma1, so the loop below, which copies like to like,
    // cannot carry it. The kind must have a partner field.
    head.set(kind.partner.value(), partner[f::cislo]).set(f::firma1, partner[f::firma_nazev]);
    for (const AnyField& field : std::initializer_list<AnyField>{
             f::firma2, f::adresa, f::psc, f::mesto, f::stat, f::ico, f::dic, f::cis_uctu, f::kod_banky}) {
        if (head.has(field))
            head.copy(partner, {field});
    }
}

Record Sample::invoiceHead(const DocumentKind& kind, QDate date, const Record& partner) const
{
    Record invoice = head(kind, date);
    setPartner(invoice, kind, partner);
    return invoice.set(f::druh, "F")
        .set(f::povinost, date)
        .set(f::splatnost, date.addDays(14))
        .set(f::konst_symb, 308);
}

Record Sample::ruleRow(const Table& table, const QString& rule, const QString& account) const
{
    return Record(table)
        .set(f::predkontac, context.isDoubleEntry() ? rule : QString())
        .set(f::ucet, this->account(account));
}

Record Sample::goodsRow(const Table& table, const Record& goods, int quantity, Money price,
                        const QString& account) const
{
    Record row = ruleRow(table, "ZBOZI", account);
    // By default the amount is given as the base, so price is before VAT: 3 pieces at 250 make a
    // base of 750.
    setAmounts(row, price * quantity, goods[f::dph_proc]);
    row.set(f::zbozi, goods[f::cislo_text]).set(f::lokace, "HL");
    return row.set(f::text, goods[f::nazev]).set(f::mnozstvi, quantity).set(f::kusova, price);
}

void Sample::setAmounts(Record& row, Money amount, qint64 rate, Given given) const
{
    const VatAmounts amounts = dphCastky(amount, given, {.rate = rate});
    row.set(f::dph_proc, rate)
        .put(f::zaklad, amounts.zaklad)
        .put(f::zakladcz, amounts.zaklad)
        .put(f::dph, amounts.dph)
        .put(f::dphcz, amounts.dph)
        .put(f::celkem, amounts.celkem)
        .put(f::celkemcz, amounts.celkem);
    // A rate of 12 takes the first account and 21 the second; a zero rate leaves ucet_dph unset.
    if (rate > 0 && row.has(f::ucet_dph))
        row.set(f::ucet_dph, account(rate < 15 ? "343010" : "343020"));
}

DocumentData Sample::store(const DocumentKind& kind, Record head, Records rows) const
{
    qint64 id = 0;
    for (Record& row : rows)
        row.set(f::id, ++id);
    // The first row speaks for all, so the rows must come from one table. Without rows the head
    // keeps the totals it came with.
    for (const Field<Money>& total : {f::celkem, f::celkemcz}) {
        if (head.has(total) && !rows.empty() && rows.front().has(total))
            head.set(total, sum(rows, total));
    }
    return storeDocument(context, kind, {std::move(head), std::move(rows)});
}

Record Sample::addPartner(const char* name, const char* street, const char* postcode, const char* town,
                          const char* ico, const char* account, qint64 bank, bool supplies) const
{
    db().insert(Record(t::adresar)
                    .set(f::firma_nazev, name)
                    .set(f::adresa, street)
                    .set(f::psc, postcode)
                    .set(f::mesto, town)
                    .set(f::stat, "CZ")
                    .set(f::ico, ico)
                    .set(f::dic, QString("CZ") + ico)
                    .set(f::cis_uctu, account)
                    .set(f::kod_banky, bank)
                    .set(f::je_odberatel, !supplies)
                    .set(f::je_dodavatel, supplies)
                    .set(f::fa_splat, -1)
                    .set(f::skupina1, supplies ? "DOD" : "ODB"));
    // Read back because setPartner needs the cislo, which is not set above. The search goes by
    // ico, so each partner needs its own.
    return db().find(t::adresar, "ico = ?", ico).value();
}

DocumentData Sample::internalDocument(QDate date, const QString& text,
                                      const std::vector<JournalLine>& lines) const
{
    Records rows;
    for (const JournalLine& line : lines) {
        rows.emplace_back(t::interni_r)
            .set(f::popis, line.text)
            .set(f::madati, account(line.madati))
            .set(f::dal, account(line.dal))
            .set(f::castka, line.amount)
            .set(f::castkacz, line.amount);
    }
    return store(kinds::interni, head(kinds::interni, date).set(f::modul, "I").set(f::popis, text), rows);
}

} // namespace zepo
