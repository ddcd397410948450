/*
 * Turns series balances into the lines of a statistics page. `moneyStatistics` fetches the
 * balances once and feeds them to MoneyStatistics, which appends to one TempSalda, so the order of
 * calls is the order on the page. `finish` must be called last.
 */
#include "programy/cashbank/money_statistics.h"

#include "programy/documents/series_balances.h"

namespace zepo {
namespace {

class MoneyStatistics {
public:
    explicit MoneyStatistics(const DocumentKind& kind) : m_kind(kind) {}

    void addTotals(const std::vector<SeriesBalance>& balances)
    {
        const SeriesBalance total = totalBalance(balances);
        const Decimal count = qint64(total.documents.size());
        m_salda.currency(currencyOf(balances));
        addBalanceLine(m_salda, m_kind == kinds::banka ? "Banky k " : "Pokladny k ", total);
        // The count fills both amount columns here, whereas a series shows it in `celkem` only.
        m_salda.line(TempSalda::countLine).set(f::celkem, count).set(f::celkemcz, count);
        // The totals span several series, so these lines get no `mena` of their own.
        addTurnovers(total, [](Record&) {});
        addRule(u'=');
    }

    void addSeries(const SeriesBalance& balance)
    {
        const QString mena = balance.series[f::mena];
        m_salda.currency(mena.trimmed());
        m_salda.line(balance.heading()).set(f::mena, mena);
        addBalanceLine(m_salda, "    Zůstatek k ", balance);
        m_salda.line(TempSalda::countLine)
            .set(f::mena, mena)
            .set(f::celkem, qint64(balance.documents.size()));
        addTurnovers(balance, [&](Record& line) { line.set(f::mena, mena); });
        addRule(u'-');
    }

    // Each block closes with a rule; the last one would have nothing below it and is removed.
    Records finish()
    {
        m_salda.dropLastLine();
        return m_salda.lines();
    }

private:
    // `amend` lets the caller add to each of the three lines, such as the currency of a series.
    void addTurnovers(const SeriesBalance& balance, const std::function<void(Record&)>& amend)
    {
        const MoneyTurnovers turnovers = moneyTurnovers(m_kind, balance.documents);
        const auto [in, out] = moneySides(m_kind);
        amend(m_salda.sums("    Obrat", {turnovers.obrat}));
        amend(m_salda.sums(QString("        ") + in.name, {turnovers.in}));
        amend(m_salda.sums(QString("        ") + out.name, {turnovers.out}));
    }

    void addRule(QChar character) { m_salda.line(QString(m_kind == kinds::banka ? 30 : 40, character)); }

    const DocumentKind& m_kind;
    TempSalda m_salda;
};

} // namespace

Records moneyStatistics(const Context& context, const DocumentKind& kind, const Records& selection)
{
    const std::vector<SeriesBalance> balances = seriesBalances(context, kind, kind.letter, selection);
    MoneyStatistics statistics(kind);
    // With a single series the totals would only repeat its block.
    if (balances.size() > 1)
        statistics.addTotals(balances);
    for (const SeriesBalance& balance : balances)
        statistics.addSeries(balance);
    return statistics.finish();
}

} // namespace zepo
