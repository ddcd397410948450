/*
 * Keeps the main location "HL" supplied through the year and counts it at the end. Each month gets
 * a receipt and perhaps a transfer, every third month an issue, and each is saved through the
 * local store. Receipts are sized by the movements that stockOn finds in zbozi_polozky, so the
 * agendas whose sales they cover must have run before.
 */
#include "tools/sample/agendas.h"

namespace zepo {
namespace {

// A shortfall of 120 000 is cut to 99 999; what is cut off remains in the shortfall that stockOn
// finds next month.
constexpr Decimal mostInRow = 99'999;

Decimal stockOn(const Sample& sample, const Record& card, const QString& lokace, QDate day)
{
    // The plus sign keeps SQLite from using an index on lokace for this condition.
    return sample.db().scalar<Decimal>(
        "SELECT sum(mnozstvi) FROM zbozi_polozky WHERE zbozi = ? AND +lokace = ? AND datum <= ?",
        card[f::cislo_text], lokace, day);
}

Record goodsRow(const DocumentKind& kind, const Record& card, Decimal quantity)
{
    return Record(*kind.rows)
        .set(f::zbozi, card[f::cislo_text])
        .set(f::text, card[f::nazev])
        .set(f::mnozstvi, quantity)
        .set(f::kusova, card[f::nakupni_cena])
        .set(f::cena, quantity * card[f::nakupni_cena]);
}

void store(const Sample& sample, const DocumentKind& kind, QDate date, const QString& text,
           const Records& rows)
{
    // A month in which no card came up leaves no empty document.
    if (!rows.empty())
        sample.store(kind, sample.head(kind, date).set(f::text, text), rows);
}

/// Covers what the month will sell, with something to spare.
void addReceipt(Sample& sample, const Records& cards, QDate date)
{
    Records rows;
    for (const Record& card : cards) {
        // Drawn even for a card that needs nothing, so stock levels do not shift the draws of
        // later cards. With a spare of 10, a month ending at -15 calls for 25. Even the least
        // spare, 8, covers the transfer of up to 4 and the issue of 2 stored afterwards.
        const Decimal spare = sample.random.between(8, 24);
        const Decimal wanted = spare - stockOn(sample, card, "HL", lastDayOfMonth(date));
        if (wanted > 0)
            rows.push_back(goodsRow(kinds::zbpol, card, std::min(wanted, mostInRow)).set(f::lokace, "HL"));
    }
    store(sample, kinds::zbpol, date, "Doplnění skladu " + date.toString("M/yyyy"), rows);
}

void addTransfer(Sample& sample, const Records& cards, QDate date)
{
    Records rows;
    for (const Record& card : cards) {
        if (sample.random.chance(30))
            rows.push_back(goodsRow(kinds::zbtrans, card, sample.random.between(1, 4))
                               .set(f::zlokace, "HL")
                               .set(f::dolokace, "PRO"));
    }
    store(sample, kinds::zbtrans, date, "Zboží na prodejnu", rows);
}

void addIssue(Sample& sample, const Records& cards, QDate date)
{
    const Record& card = sample.random.oneOf(cards);
    // An issue is a receipt document with a negative quantity, and its cena turns negative with
    // it.
    store(sample, kinds::zbpol, date, "Spotřeba v dílně",
          {goodsRow(kinds::zbpol, card, -2).set(f::lokace, "HL")});
}

void addStockTaking(Sample& sample, const Records& cards, QDate date)
{
    constexpr int findings[] = {0, -1, 0, 0, 2, 0, -2};
    Records rows;
    for (const Record& card : cards) {
        const Decimal evidence = stockOn(sample, card, "HL", date);
        // Each card adds a row, so the findings go round by card: the second is one short, the
        // fifth two over, and the eighth starts again at 0.
        const Decimal difference = findings[rows.size() % std::size(findings)];
        rows.push_back(goodsRow(kinds::zbinv, card, difference)
                           .set(f::lokace, "HL")
                           .set(f::evidence, evidence)
                           .set(f::skutecnost, evidence + difference));
    }
    store(sample, kinds::zbinv, date, "Inventura hlavního skladu", rows);
}

} // namespace

void addStockDocuments(Sample& sample)
{
    const Records cards = sample.db().select(t::zbozi, "1 ORDER BY cislo");
    // Runs on the 2nd of each month from January to November; the issues fall on the 22nd of
    // January, April, July and October.
    for (QDate date = sampleStart; date <= sampleEnd; date = date.addMonths(1)) {
        addReceipt(sample, cards, date);
        addTransfer(sample, cards, date.addDays(12));
        if (date.month() % 3 == 1)
            addIssue(sample, cards, date.addDays(20));
    }
    addStockTaking(sample, cards, sampleEnd);
}

} // namespace zepo
