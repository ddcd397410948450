/*
 * Builds the figures of the statistics page as functions of the document, so that nothing is
 * summed until a figure is called and each call sees the rows of that moment. `rowSum` does the
 * adding, and most other functions pair it for both currencies under a label. `balanceLine` reads
 * the head instead.
 */
#include "programy/documents/sums.h"

#include "core/vat.h"
#include "programy/documents/row_vat.h"

namespace zepo {
namespace {

SumLine vatLine(const QString& label, const Document::RowTest& counts)
{
    return {label, rowSum(f::dph, counts), rowSum(f::dphcz, counts)};
}

Figure headFigure(const Field<Decimal>& field)
{
    return [field](const DocumentData& document) { return document.head[field]; };
}

} // namespace

Figure rowSum(const Field<Decimal>& field, Document::RowTest counts)
{
    return [field, counts = std::move(counts)](const DocumentData& document) {
        Decimal total;
        for (const Record& row : document.rows) {
            // An empty test has to be caught first, as calling an empty `std::function` throws.
            if (!counts || counts(row))
                total += row[field];
        }
        return total;
    };
}

SumLine baseSum(const Document::RowTest& counts)
{
    return {"Základ", rowSum(f::zaklad, counts), rowSum(f::zakladcz, counts)};
}

SumLine standardVatSum()
{
    return vatLine("DPH základní", hasStandardRate);
}

SumLine reducedVatSum()
{
    // Takes every row that `hasStandardRate` rejects, so the two VAT lines together cover all
    // rows.
    return vatLine("DPH snížené", std::not_fn(hasStandardRate));
}

SumLine vatSum(const Document::RowTest& counts)
{
    return vatLine("DPH celkem",
                   [counts](const Record& row) { return !isReverseCharge(row) && (!counts || counts(row)); });
}

SumLine totalSum(const QString& label, const Document::RowTest& counts)
{
    return {label, rowSum(f::celkem, counts), rowSum(f::celkemcz, counts)};
}

SumLine balanceLine()
{
    return {"Zůstatek", headFigure(f::zustatek), headFigure(f::zustatekcz), "Neuhrazený zůstatek"};
}

SumLines cashSums()
{
    SumLines lines{baseSum(), standardVatSum(), reducedVatSum(), totalSum()};
    // Matched by position: a line added or moved above needs its tip at the same place.
    const char* tips[] = {"Celkem základ", "Celkem DPH základní", "Celkem DPH snížené", "Celkem za doklad"};
    for (std::size_t line = 0; line < lines.size(); ++line)
        lines[line].tip = tips[line];
    return lines;
}

} // namespace zepo
