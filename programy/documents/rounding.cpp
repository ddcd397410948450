/*
 * Keeps at most one rounding row in a document, recognised by `roundingRowId`. roundTotal takes
 * the old one out, recomputes the total without it, and adds a new row for the difference, if
 * there is one. The VAT settings and the kind of books decide which rate and accounts that row
 * gets.
 */
#include "programy/documents/rounding.h"

#include "programy/documents/amounts.h"

#include <algorithm>
#include <map>

namespace zepo {
namespace {

/// Returns the row whose cost centre and job the next rounding row inherits.
Record removeRoundingRow(Records& rows)
{
    // Without an earlier rounding row the last row serves as the model, so there must be at least
    // one row here.
    const auto found = std::ranges::find(rows, roundingRowId, [](const Record& row) { return row[f::id]; });
    if (found == rows.end())
        return rows.back();
    const Record removed = *found;
    rows.erase(found);
    return removed;
}

qint64 mainVatRate(const Records& rows)
{
    // Bases are summed per rate, so several small rows can outweigh one large row. On equal sums
    // the lowest rate wins, as the map is in ascending order and max_element returns the first
    // maximum.
    std::map<qint64, Money> bases;
    for (const Record& row : rows)
        bases[row[f::dph_proc]] += row[f::zaklad];
    return std::ranges::max_element(bases, {}, [](const auto& entry) { return entry.second; })->first;
}

void assignAccounts(const Document& document, Record& row, const Record& predecessor)
{
    const Fields allocation{f::stredisko, f::zakazka};
    if (!document.context.isDoubleEntry()) {
        row.copy(predecessor, allocation);
    } else if (document.context.oschook.zaokrouhlitnadph) {
        if (const Record* largest = largestRow(document.rows, row[f::dph_proc]))
            row.copy(*largest, allocation + Fields{f::predkontac, f::ucet, f::ucet_dph});
    } else {
        row.copy(predecessor, allocation);
        if (const auto rule =
                document.db().find(t::predkontace, "modul = 'Y' AND zaokrouhleni ORDER BY rowid"))
            row.set(f::predkontac, (*rule)[f::predpis]).set(f::ucet, (*rule)[f::madati]);
    }
}

Record roundingRow(const Document& document, Money difference)
{
    Record row(*document.kind.rows);
    row.set(textField(row), "zaokrouhlení").set(f::id, roundingRowId).set(f::celkem, difference);
    if (document.context.oschook.zaokrouhlitnadph && document.context.isVatPayer())
        row.set(f::dph_proc, mainVatRate(document.rows));
    prepoctiCastky(row, RowChange::Celkem, vatMethod(document));
    return row;
}

} // namespace

Record* roundTotal(Document& document, Money step)
{
    document.vymazprazdneradky();
    const Record predecessor = removeRoundingRow(document.rows);
    // The total must be free of the old rounding before the new difference is measured.
    document.recompute();

    const Money total = totalOf(document);
    // With a total of 123.40 and a step of 1 the nearest multiple is 123 and the row gets -0.40.
    const Money difference = step.isZero() ? 0 : Decimal::mulDiv(total, 1, step, 0) * step - total;
    if (difference.isZero())
        return nullptr;

    Record row = roundingRow(document, difference);
    // The new row is not yet among the rows, so largestRow compares only the others.
    assignAccounts(document, row, predecessor);
    document.rows.push_back(std::move(row));
    document.recompute();
    return &document.rows.back();
}

const Record* largestRow(const Records& rows, qint64 rate)
{
    const Record* largest = nullptr;
    for (const Record& row : rows) {
        // The strict comparison keeps the first of equal rows and passes over bases of 0 or less.
        if (row[f::dph_proc] == rate && row[f::zaklad] > (largest ? (*largest)[f::zaklad] : 0))
            largest = &row;
    }
    return largest;
}

} // namespace zepo
