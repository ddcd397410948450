/*
 * Builds the balance overview line by line in a TempSalda. It takes the blocks in turn, gets the
 * balances of the series in each, and writes a heading followed by the lines of every series.
 * Whether a block holds money decides if balances and turnovers are written or just the count and
 * the two sums.
 */
#include "programy/journals/journal_balances.h"

#include "programy/documents/series_balances.h"

namespace zepo {
namespace {

// `modul` selects the series of the block, while `in` and `out` are the captions of the two sums
// under each series.
struct Block {
    const char* modul;
    const char* heading;
    const char* in;
    const char* out;
    /// Internal entries move no money, so they have neither a balance nor a turnover.
    bool holdsMoney;
};

// The order here is the order of the blocks in the result.
constexpr Block blocks[] = {
    {"P", "Pokladny k ", "Příjem", "Výdej", true},
    {"B", "Banky k ", "Kredit", "Debet", true},
    {"I", "Interní doklady", "Příjem", "Výdej", false},
};

void addSeries(TempSalda& salda, const Block& block, const SeriesBalance& balance)
{
    const Record& series = balance.series;
    const Decimal count = qint64(balance.documents.size());
    const MoneyTurnovers turnovers = moneyTurnovers(kinds::denik, balance.documents);
    const auto addSums = [&](const QString& text, const Record& sums) {
        salda.sums(text, {sums}).set(f::mena, series[f::mena]);
    };

    salda.currency(series[f::mena].trimmed());
    salda.line(series[f::kod] + " - " + series[f::popis]).set(f::mena, series[f::mena]);
    if (block.holdsMoney)
        addBalanceLine(salda, "    Zůstatek k ", balance);
    salda.line(TempSalda::countLine).set(f::celkem, count).set(f::celkemcz, count);
    if (block.holdsMoney)
        addSums("    Obrat", turnovers.obrat);
    addSums(QString("        ") + block.in, turnovers.in);
    addSums(QString("        ") + block.out, turnovers.out);
    salda.endSeries();
}

} // namespace

Records journalBalances(const Context& context, const Records& entries)
{
    TempSalda salda;
    for (const Block& block : blocks) {
        const std::vector<SeriesBalance> balances =
            seriesBalances(context, kinds::denik, block.modul, entries);
        // A block without series leaves no trace, not even its heading.
        if (balances.empty())
            continue;
        // The heading goes under the currency worked out from all series of the block; addSeries
        // then switches to the currency of each single one.
        salda.currency(currencyOf(balances));
        if (block.holdsMoney)
            addBalanceLine(salda, block.heading, totalBalance(balances));
        else
            salda.line(block.heading);
        for (const SeriesBalance& balance : balances)
            addSeries(salda, block, balance);
    }
    salda.dropLastLine();
    return salda.lines();
}

} // namespace zepo
