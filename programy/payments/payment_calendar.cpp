/*
 * Builds an outlook of the firm's money as a list of lines: balances, printed orders, then the
 * other open documents. `amountLine` turns signed sums into amounts in the asset or liability
 * columns, and `runBalances` goes through the finished list once for each currency set. The order
 * of the lines carries meaning, because each running figure depends on the lines above it, and the
 * `marker` line sets where receivables stop counting towards the cautious balance.
 */
#include "programy/payments/payment_calendar.h"

#include "programy/documents/series_balances.h"
#include "programy/framework/list_fields.h"
#include "programy/payments/due_horizon.h"
#include "programy/payments/row_mark.h"

#include <optional>

namespace zepo {
namespace {

/// Below this line receivables are only hoped for.
const QString marker(40, u'-');

/// The columns of one currency.
struct Amounts {
    // A pass of `runBalances` reads the first two and fills the last two.
    Field<Money> aktiva, pasiva, zustatek, bez;
};
constexpr Amounts inCurrency{f::aktiva, f::pasiva, f::zustatek, f::bez};
constexpr Amounts inFirmCurrency{f::aktivacz, f::pasivacz, f::zustatekcz, f::bezcz};

const Table& platKal()
{
    // clang-format off
    static const Table table{"PlatKal", {
        {f::datum}, {f::mena, 3}, {f::aktiva}, {f::aktivacz}, {f::pasiva}, {f::pasivacz}, {f::popis, 50},
        {f::zustatek}, {f::zustatekcz}, {f::bez}, {f::bezcz}, {f::doklad, 11}, {f::druh, 1}, {f::spojeni},
        {f::lodkazy},
    }};
    // clang-format on
    return table;
}

/// `celkem` and `celkemcz` are what is still to come in, or negative to go out.
constexpr auto openDocumentsSql = R"(
    WITH unpaid (druh, spojeni, rada, cislo, datum, mena, celkem, celkemcz, popis, prikaz) AS (
        SELECT 'F', spojeni, doklad, cislo, splatnost, mena, -zustatek, -zustatekcz, firma1, prikaz
        FROM fa_prijate_m WHERE zustatek <> 0
        UNION ALL
        SELECT 'Z', m.spojeni, doklad, m.cislo, m.splatnost, m.mena, -zustatek, -zustatekcz, a.firma, prikaz
        FROM ost_zavazky m JOIN adresar a ON a.cislo = m.dodavatel WHERE zustatek <> 0 AND m.splatnost <= ?1
        UNION ALL
        SELECT 'Y', spojeni, doklad, cislo, splatnost, mena, zustatek, zustatekcz, firma1, 0
        FROM fa_vydane_m WHERE zustatek <> 0
        UNION ALL
        SELECT 'O', m.spojeni, doklad, m.cislo, m.splatnost, m.mena, zustatek, zustatekcz, a.firma, 0
        FROM ost_pohledavky m JOIN adresar a ON a.cislo = m.odberatel WHERE zustatek <> 0 AND m.splatnost <= ?1
        UNION ALL
        SELECT 'X', spojeni, doklad, cislo, r.splatnost, '', -sum(r.zustatekcz), -sum(r.zustatekcz), firma1,
               max(prikaz)
        FROM leasing_r r JOIN leasing_m m USING (spojeni) WHERE r.zustatekcz <> 0 AND r.splatnost <= ?1
        GROUP BY spojeni, r.splatnost, r.variabilni)
    SELECT *, printf('%!-3s%8d', rada, cislo) AS doklad,
           EXISTS (SELECT 1 FROM odkazy o WHERE o.spojeni = unpaid.spojeni AND o.modul = unpaid.druh) AS lodkazy
    FROM unpaid ORDER BY datum, druh, rada, cislo)";

Record heading(const QString& text)
{
    return Record(platKal()).set(f::popis, text);
}

Record amountLine(const Record& source)
{
    Record line(platKal());
    const auto place = [&line](const Amounts& columns, Money amount) {
        // The sign picks the column and is then dropped: -500 goes to `pasiva` as 500. Zero goes
        // to `pasiva` too, where it changes no balance.
        line.set(amount > 0 ? columns.aktiva : columns.pasiva, amount.abs());
    };
    place(inCurrency, source[f::celkem]);
    place(inFirmCurrency, source[f::celkemcz]);
    return line.copyCommon(source);
}

void addBalances(Records& lines, const Context& context, const DocumentKind& money)
{
    Database& db = context.db();
    // The end of the year 9999 stands for no practical limit of date.
    const Records balances =
        storedBalances(db, context.isDoubleEntry() ? money : kinds::denik, lastDayOfYear(9999));
    for (const SeriesGroup& group : groupBySeries(db, money.letter, {})) {
        const Record& series = group.series;
        const auto balance =
            std::ranges::find(balances, series[f::kod], [](const Record& row) { return row[f::doklad]; });
        // A series without a stored balance, or with zero in both currencies, gets no line; one
        // that is zero in only one of them stays.
        if (balance == balances.end() || ((*balance)[f::celkem].isZero() && (*balance)[f::celkemcz].isZero()))
            continue;
        lines.push_back(amountLine(*balance)
                            .set(f::doklad, {})
                            .set(f::popis, series[f::kod] + '-' + series[f::popis])
                            .set(f::mena, series[f::mena]));
    }
}

void addDocuments(Records& lines, const Context& context)
{
    Records ordered;
    Records others;
    // The query sorts by date, and appending in turn keeps that order within both lists.
    for (const Record& document : context.db().rows(openDocumentsSql, dueHorizon(context)))
        (document[f::prikaz] == mark::done ? ordered : others).push_back(amountLine(document));

    if (!ordered.empty()) {
        lines.insert(lines.end(), {heading(QString(20, u'=')), heading("VYTIŠTĚNÉ PŘÍKAZY")});
        lines.insert(lines.end(), ordered.begin(), ordered.end());
    }
    // The marker goes in even when no order was printed, since receivables, which come after it,
    // must stay out of `bez`. The row of equals signs above differs from it and so does not end
    // the certain part.
    lines.push_back(heading(marker));
    lines.insert(lines.end(), others.begin(), others.end());
}

} // namespace

Records paymentCalendar(const Context& context)
{
    Records lines{heading("FINANČNÍ JMĚNÍ"), heading("  Pokladny")};
    addBalances(lines, context, kinds::pokladna);
    lines.push_back(heading("  Banky"));
    addBalances(lines, context, kinds::banka);
    addDocuments(lines, context);
    // Comes last, because it needs every line in its final place.
    runBalances(lines);
    return lines;
}

bool mixesCurrencies(const Records& lines)
{
    std::optional<QString> first;
    for (const Record& line : lines) {
        if (!line[f::datum].isValid())
            continue;
        // The first dated line sets the currency that the others must match. With no dated line,
        // nothing is mixed.
        if (!first)
            first = line[f::mena].trimmed();
        else if (line[f::mena].trimmed() != *first)
            return true;
    }
    return false;
}

void runBalances(Records& lines)
{
    // Amounts of two currencies add up to no figure of either: then only the firm's currency runs.
    const bool mixed = mixesCurrencies(lines);
    for (const Amounts& columns : {inCurrency, inFirmCurrency}) {
        const bool runs = !mixed || columns.zustatek == inFirmCurrency.zustatek;
        Money zustatek;
        Money bez;
        bool certain = true;
        for (Record& line : lines) {
            // The marker has no date, so it must be noticed before undated lines are skipped.
            certain = certain && line[f::popis] != marker;
            if (!line[f::datum].isValid())
                continue;
            zustatek += line[columns.aktiva] - line[columns.pasiva];
            // With dated cash of 1000, the marker, a receivable of 500 and a liability of 300,
            // `zustatek` runs 1000, 1500, 1200 and `bez` 1000, 1000, 700.
            bez += (certain ? line[columns.aktiva] : 0) - line[columns.pasiva];
            // Where the balance does not run, zero overwrites any earlier figure, so the function
            // can be called again on lines it has already worked out.
            line.set(columns.zustatek, runs ? zustatek : Money()).set(columns.bez, runs ? bez : Money());
        }
    }
}

} // namespace zepo
