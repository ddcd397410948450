/*
 * Computes receipts, payments and balances of money documents, per series and in total. In SQL the
 * direction of a head decides the sign, and amounts of rows or heads are summed accordingly;
 * seriesBalances then joins the stored sums to the selected documents of each series. The later
 * functions add series together, write balance lines and total the turnovers. moneyTurnovers
 * expects documents with the columns of moneyView, where base and VAT already carry their sign.
 */
#include "programy/documents/series_balances.h"

#include "core/context.h"
#include "programy/documents/document_columns.h"
#include "programy/documents/document_view.h"

namespace zepo {
namespace {

// These amounts get one signed column each, whereas the totals are split into an incoming and an
// outgoing column.
constexpr Field<Money> signedSums[] = {f::zaklad, f::zakladcz, f::dph, f::dphcz};

QString comesInSql(const DocumentKind& kind)
{
    // The alias `m` must be the head table in each query that uses this. The kind must have a
    // direction field, as it is dereferenced unchecked.
    return "m." + kind.direction->name() + " IN ('P', 'K')";
}

QString signSql(const DocumentKind& kind)
{
    return "iif(" + comesInSql(kind) + ", 1, -1)";
}

/// The cash journal keeps its totals in the head.
QString totalSql(const DocumentKind& kind, const Field<Money>& field)
{
    return kind.head->has(field) ? "m." + field.name() : rowSumSql(kind, "r." + field.name());
}

QDate balanceDate(const Context& context, const Records& selection)
{
    // A default QDate is invalid and sorts before valid dates, so it remains only if no selected
    // head has a date. The balance then runs to the end of the year `obdobirok`.
    QDate latest;
    for (const Record& head : selection)
        latest = std::max(latest, head[f::datum]);
    return latest.isValid() ? latest : lastDayOfYear(context.obdobirok);
}

} // namespace

// The incoming side comes first and the outgoing second; the callers unpack the pair in that
// order.
std::array<MoneySide, 2> moneySides(const DocumentKind& kind)
{
    if (kind == kinds::banka)
        return {{{"Kredit", f::kredit, f::kreditcz}, {"Debet", f::debet, f::debetcz}}};
    return {{{"Příjem", f::prijem, f::prijemcz}, {"Výdej", f::vydej, f::vydejcz}}};
}

View moneyView(const DocumentKind& kind, const QString& order, const QStringList& columns)
{
    const auto [in, out] = moneySides(kind);
    const QString total = totalSql(kind, f::celkem);
    const QString totalcz = totalSql(kind, f::celkemcz);
    // A receipt of 500 gives 500 and 0 in the two columns, a payment of 500 gives 0 and 500.
    const QString bySide = "iif(" + comesInSql(kind) + ", %1, %2) AS %3";
    QStringList items{bySide.arg(total, "0", in.amount.name()), bySide.arg("0", total, out.amount.name()),
                      bySide.arg(totalcz, "0", in.amountcz.name()),
                      bySide.arg("0", totalcz, out.amountcz.name())};
    for (const Field<Money>& field : signedSums)
        items << signSql(kind) + " * " + totalSql(kind, field) + " AS " + field.name();
    items << columns;

    View view = documentView(kind, {}, items);
    // Puts the given order just before the number, so documents sort by it first and by number
    // within it.
    view.order.replace("cislo", order + ", cislo");
    return view;
}

Records storedBalances(Database& db, const DocumentKind& kind, QDate date)
{
    // Kinds that hold totals in their rows need the join. Being a LEFT JOIN, it keeps a head
    // without rows, whose date still counts for the latest `datum`.
    const bool byRows = !kind.head->has(f::celkem);
    const QString rows = byRows ? "LEFT JOIN " + kind.rows->name() + " USING (spojeni)" : QString();
    const QString sql = "SELECT doklad, sum(%1 * celkem) AS celkem, sum(%1 * celkemcz) AS celkemcz, "
                        "max(datum) AS datum FROM %2 m %3 WHERE datum <= ? GROUP BY doklad";
    return db.rows(sql.arg(signSql(kind), kind.head->name(), rows), date);
}

std::vector<SeriesBalance> seriesBalances(const Context& context, const DocumentKind& kind,
                                          const QString& modul, const Records& selection)
{
    // The sums cover stored documents up to the balance date, whether selected or not, so they can
    // differ from the sum of the selection.
    const Records stored = storedBalances(context.db(), kind, balanceDate(context, selection));
    std::vector<SeriesBalance> balances;
    for (SeriesGroup& group : groupBySeries(context.db(), modul, selection)) {
        // The search reads `group.series` and so must come before the group is moved into the
        // balance.
        const auto sums =
            std::ranges::find(stored, group.series[f::kod], [](const Record& row) { return row[f::doklad]; });
        SeriesBalance balance{std::move(group), {}, {}, {}};
        if (sums != stored.end()) {
            balance.celkem = (*sums)[f::celkem];
            balance.celkemcz = (*sums)[f::celkemcz];
            balance.datum = (*sums)[f::datum];
        }
        // A series without selected documents appears only if it still has a balance in either
        // currency. One with selected documents appears even at zero.
        if (!balance.documents.empty() || !balance.celkem.isZero() || !balance.celkemcz.isZero())
            balances.push_back(std::move(balance));
    }
    return balances;
}

bool shareCurrency(const std::vector<SeriesBalance>& balances)
{
    // An empty list counts as sharing a currency, and front() is then not reached.
    return std::ranges::all_of(balances, [&](const SeriesBalance& balance) {
        return balance.series[f::mena] == balances.front().series[f::mena];
    });
}

SeriesBalance totalBalance(const std::vector<SeriesBalance>& balances)
{
    SeriesBalance total;
    for (const SeriesBalance& balance : balances) {
        total.documents.insert(total.documents.end(), balance.documents.begin(), balance.documents.end());
        total.celkem += balance.celkem;
        total.celkemcz += balance.celkemcz;
        total.datum = std::max(total.datum, balance.datum);
    }
    // Adding 100 EUR to 100 USD would mean nothing, so `celkem` becomes 0 for mixed currencies
    // while `celkemcz` remains valid. The total's own `series` stays empty.
    if (!shareCurrency(balances))
        total.celkem = 0;
    return total;
}

void addBalanceLine(TempSalda& salda, const QString& text, const SeriesBalance& balance)
{
    Record& line = salda.line(text + formatDate(balance.datum)).set(f::celkemcz, balance.celkemcz);
    if (!salda.mixed())
        line.set(f::celkem, balance.celkem);
}

std::optional<QString> currencyOf(const std::vector<SeriesBalance>& balances)
{
    // No value means that there is no single currency; an empty string means that the shared
    // series names none.
    if (balances.empty() || !shareCurrency(balances))
        return std::nullopt;
    return balances.front().series.orEmpty(f::mena).trimmed();
}

MoneyTurnovers moneyTurnovers(const DocumentKind& kind, const Records& documents)
{
    MoneyTurnovers lines;
    const auto put = [&](const Field<Money>& field, Money in, Money out) {
        lines.obrat.put(field, in - out);
        lines.in.put(field, in);
        lines.out.put(field, out);
    };
    const auto [in, out] = moneySides(kind);
    put(f::celkem, sum(documents, in.amount), sum(documents, out.amount));
    put(f::celkemcz, sum(documents, in.amountcz), sum(documents, out.amountcz));
    for (const Field<Money>& field : signedSums) {
        Money received;
        for (const Record& head : documents)
            received += isMoneyIn(head[*kind.direction]) ? head[field] : 0;
        // The fields are already signed, so the outgoing part is what the sum lacks. A receipt of
        // 100 and a payment of -40 sum to 60, giving 100 in, 40 out and a turnover of 60.
        put(field, received, received - sum(documents, field));
    }
    return lines;
}

GridColumns balanceColumns(const Context& context)
{
    GridColumns columns = totalAndVatColumns(context);
    columns.front().tip("Popis druhu dokladu");
    return columns;
}

} // namespace zepo
