#include "core/stock.h"

#include "core/currency.h"
#include "core/vat.h"

#include <QSet>

#include <utility>

namespace zepo {
namespace {

/// How the rows of a document turn into movements.
enum class Flow { Sale, Purchase, ByDirection, ReceiptOrIssue, StockTaking, Transfer };

struct StockRule {
    const DocumentKind& kind;
    Flow flow;
    Field<QString> text = f::text;
};

constexpr StockRule stockRules[] = {
    {kinds::fa_prijate, Flow::Purchase}, {kinds::fa_vydane, Flow::Sale},
    {kinds::denik, Flow::ByDirection},   {kinds::pokladna, Flow::ByDirection, f::popis},
    {kinds::dodaci, Flow::Sale},         {kinds::zbpol, Flow::ReceiptOrIssue},
    {kinds::zbinv, Flow::StockTaking},   {kinds::zbtrans, Flow::Transfer},
};

const StockRule* findRule(const DocumentKind& kind)
{
    for (const StockRule& rule : stockRules) {
        if (rule.kind == kind)
            return &rule;
    }
    return nullptr;
}

/// The row as goods coming in, still without its `typ`.
Record inflow(const StockRule& rule, const Record& head, const Record& row, const Rate& rate)
{
    return Record(t::zbozi_polozky)
        .copy(head, {f::doklad, f::cislo, f::spojeni})
        .set(f::modul, rule.kind.letter)
        .set(f::datum, head[rule.kind.date])
        .set(f::ultimo, head.orEmpty(f::ultimo))
        .set(f::zbozi, row[f::zbozi])
        .set(f::lokace, row.orEmpty(f::lokace))
        .set(f::text, row[rule.text])
        .set(f::mnozstvi, quantityOrOne(row[f::mnozstvi]))
        .set(f::kusova, Decimal::mulDiv(row[f::kusova], rate.kurz, rate.kurzcz))
        .set(f::cena, prepoctiMenu(row[row.has(f::cena) ? f::cena : f::zaklad], rate, {}));
}

Record reversed(Record movement)
{
    return movement.set(f::mnozstvi, -movement[f::mnozstvi]).set(f::cena, -movement[f::cena]);
}

Records movementsOfRow(Flow flow, const Record& head, const Record& row, Record in)
{
    switch (flow) {
    case Flow::Sale:
        return {reversed(in).set(f::typ, "P")};
    case Flow::Purchase:
        return {in.set(f::typ, "N")};
    case Flow::ByDirection:
        return movementsOfRow(isMoneyIn(head[f::p_v]) ? Flow::Sale : Flow::Purchase, head, row, in);
    case Flow::ReceiptOrIssue:
        return {in.set(f::typ, row[f::mnozstvi] < 0 ? "V" : "R")};
    case Flow::StockTaking:
        return row[f::mnozstvi].isZero() ? Records() : Records{in.set(f::typ, "I")};
    case Flow::Transfer:
        return {reversed(in).set(f::typ, "V").set(f::lokace, row[f::zlokace]),
                in.set(f::typ, "R").set(f::lokace, row[f::dolokace])};
    }
    Q_UNREACHABLE();
}

/// The movements of a card as the valuation reads them, the latest first. Of one date the kinds follow each
/// other as a rebuild writes them, the documents of a kind as they were entered and the rows of a document
/// in their order, so that saving a document again or rebuilding the movements changes nothing.
const QString& latestFirst()
{
    static const QString order = [] {
        QString kindOrder = "CASE modul";
        int rank = 0;
        for (const StockRule& rule : stockRules)
            kindOrder += QString(" WHEN '%1' THEN %2").arg(rule.kind.letter).arg(rank++);
        return "datum DESC, " + kindOrder + " END DESC, spojeni DESC, rowid DESC";
    }();
    return order;
}

/// Goods that the firm acquired: bought, received or found at a stock taking. The in-row of a transfer
/// only moves goods between locations, and a return on a sale gives back goods that were the firm's, so
/// neither changes what the goods on hand cost.
bool isAcquired(const Record& movement)
{
    return movement[f::mnozstvi] > 0 && movement[f::typ] != u"P"
           && movement[f::modul] != QString(kinds::zbtrans.letter);
}

struct Valuation {
    Money lastPrice;
    Money value;
};

/// Walks back from the latest acquisition of `movements` until `stock` is covered. `movements` are a
/// card's, the latest first.
Valuation valueOf(const Records& movements, Decimal stock)
{
    Valuation valuation;
    bool latest = true;
    Decimal uncovered = stock;
    for (const Record& movement : movements) {
        if (!isAcquired(movement))
            continue;
        if (std::exchange(latest, false))
            valuation.lastPrice = movement[f::kusova];
        if (uncovered <= 0)
            break;
        const Decimal taken = std::min(uncovered, movement[f::mnozstvi]);
        valuation.value += taken * movement[f::kusova];
        uncovered -= taken;
    }
    return valuation;
}

} // namespace

std::vector<const DocumentKind*> stockMovingKinds()
{
    std::vector<const DocumentKind*> moving;
    for (const StockRule& rule : stockRules)
        moving.push_back(&rule.kind);
    return moving;
}

Records stockMovements(const Context& context, const DocumentKind& kind, const DocumentData& document)
{
    const StockRule* rule = findRule(kind);
    if (!rule || document.head.orEmpty(f::nezbozi))
        return {};

    const Rate rate = rateOf(context, document.head);
    Records movements;
    for (const Record& row : document.rows) {
        if (row[f::zbozi].isEmpty())
            continue;
        for (Record& movement :
             movementsOfRow(rule->flow, document.head, row, inflow(*rule, document.head, row, rate)))
            movements.push_back(std::move(movement));
    }
    return movements;
}

void replaceMovements(Database& db, const DocumentKind& kind, qint64 key, Records movements)
{
    if (!findRule(kind))
        return;
    QSet<QString> touched;
    for (const Record& old : db.rows(
             "DELETE FROM zbozi_polozky WHERE spojeni = ? AND modul = ? RETURNING zbozi", key, kind.letter))
        touched << old[f::zbozi];
    for (Record& movement : movements) {
        db.insert(movement);
        touched << movement[f::zbozi];
    }
    for (const QString& zbozi : std::as_const(touched))
        porizovaciCeny(db, zbozi);
}

void porizovaciCeny(Database& db, const QString& zbozi)
{
    // One pass over the card's movements gives both the stock and the inflows that it is made of.
    const Records movements = db.rows(
        "SELECT typ, modul, mnozstvi, kusova FROM zbozi_polozky WHERE zbozi = ? ORDER BY " + latestFirst(),
        zbozi);
    Decimal stock;
    for (const Record& movement : movements)
        stock += movement[f::mnozstvi];
    const auto [lastPrice, value] = valueOf(movements, stock);
    db.exec(
        "UPDATE zbozi SET zasoby = ?, posl_porizeni = ?, prum_porizeni = ?, cca_porizeni = ? WHERE cislo = ?",
        stock, lastPrice, stock > 0 ? value / stock : Money(), value, zbozi);
}

Money stockValue(Database& db, const QString& zbozi, Decimal stock, QDate day)
{
    const Records inflows =
        db.rows("SELECT typ, modul, mnozstvi, kusova FROM zbozi_polozky WHERE zbozi = ? AND mnozstvi > 0"
                " AND datum <= ? ORDER BY "
                    + latestFirst(),
                zbozi, day);
    return valueOf(inflows, stock).value;
}

Decimal stockAt(Database& db, const QString& zbozi, const QString& lokace)
{
    // The plus keeps SQLite on the index of goods; a location may hold most of the table.
    return db.scalar<Decimal>("SELECT sum(mnozstvi) FROM zbozi_polozky WHERE zbozi = ? AND +lokace = ?",
                              zbozi, lokace);
}

} // namespace zepo
