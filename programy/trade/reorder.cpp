/*
 * Works out which goods to order again by comparing the stock of open cards with their minimum.
 * proposeReorder() selects the cards in SQL, reads the stock of each one separately and turns
 * those that are low into lines. reorderObstacle() is a separate check that explains why a
 * supplier can have no proposal.
 */
#include "programy/trade/reorder.h"

#include "core/stock.h"

namespace zepo {
namespace {

const Table& priobjednej()
{
    // clang-format off
    static const Table table{"Priobjednej", {
        {f::zbozi, 15}, {f::skupina, 3}, {f::nazev, 40}, {f::cislo_dod, 15}, {f::jednotka, 3}, {f::zasoby, 12, 2},
        {f::minimum, 12, 2}, {f::vbaleni, 12, 2}, {f::nakupni_cena}, {f::priobjednat, 12, 2},
    }};
    // clang-format on
    return table;
}

// Rounds up to whole packages. With need 25 and vbaleni 12, two packages give 24, which is too
// little, so the result is 36; a need of 24 stays 24. A vbaleni of zero or less counts as 1.
Decimal inWholePackages(Decimal need, Decimal vbaleni)
{
    const Decimal package = vbaleni > 0 ? vbaleni : 1;
    const Decimal fitting = package * (need / package).whole();
    return fitting < need ? fitting + package : fitting;
}

// A purchase price of zero is replaced by posl_porizeni. The need cannot be negative, as the
// caller passes only cards with stock at or below the minimum.
Record proposalLine(const Record& card, Decimal stock)
{
    return Record(priobjednej())
        .copyCommon(card)
        .set(f::zbozi, card[f::cislo_text])
        .set(f::zasoby, stock)
        .set(f::nakupni_cena, card[card[f::nakupni_cena].isZero() ? f::posl_porizeni : f::nakupni_cena])
        .set(f::priobjednat, inWholePackages(card[f::minimum] - stock, card[f::vbaleni]));
}

} // namespace

Records proposeReorder(Database& db, const ReorderScope& scope)
{
    // A supplier of 0 is in (0, dodavatel) for every card, which switches that condition off.
    const QString candidates = "NOT uzavreno AND minimum > 0 AND ? IN (0, dodavatel) AND ? IN ('', skupina)"
                               " ORDER BY cislo COLLATE czech";
    Records lines;
    for (const Record& card : db.select(t::zbozi, candidates, scope.dodavatel, scope.skupina)) {
        const Decimal stock = stockAt(db, card[f::cislo_text], scope.lokace);
        // Stock equal to the minimum counts too and gives a line with quantity 0.
        if (stock <= card[f::minimum])
            lines.push_back(proposalLine(card, stock));
    }
    return lines;
}

// Here 0 is no wildcard: it looks for cards whose dodavatel is 0. The minimum is not tested, so a
// proposal can still turn out empty after nullopt.
std::optional<Message> reorderObstacle(Database& db, qint64 dodavatel)
{
    if (!db.exists("SELECT 1 FROM zbozi WHERE NOT uzavreno")) {
        return inputError("V číselníku není žádná karta zboží.",
                          "Číselník zboží je prázdný, není vytvořena žádná karta zboží.");
    }
    if (!db.exists("SELECT 1 FROM zbozi WHERE NOT uzavreno AND dodavatel = ?", dodavatel)) {
        return inputError(
            "Žádná karta zboží na dodavatele.",
            "V číselníku zboží není žádná neuzavřená karta zboží na dodavatele uvedeného v nákupní objednávce.",
            db.scalar<QString>("SELECT firma FROM adresar WHERE cislo = ?", dodavatel).trimmed());
    }
    return std::nullopt;
}

} // namespace zepo
