/*
 * Writes the sums of the listed invoices line by line into a TempSalda, whose order of calls is
 * the order of the lines in the result. One lambda writes a block for a series as well as for the
 * whole list.
 */
#include "programy/invoices/invoice_statistics.h"

#include "programy/documents/series_sums.h"

namespace zepo {
namespace {

Records advanceDeductions(Database& db, const DocumentKind& kind, const Records& invoices)
{
    // The keys travel as one JSON array in a single parameter, so the query stays the same for a
    // list of any length.
    return db.select(*kind.rows, "typ = 'Z' AND spojeni IN (SELECT value FROM json_each(?))",
                     keysAsJson(invoices));
}

} // namespace

Records invoiceStatistics(Database& db, const DocumentKind& kind, const Records& invoices,
                          const QString& totals)
{
    TempSalda salda;
    const auto addBlock = [&](const QString& heading, const Records& documents) {
        const Decimal count = qint64(documents.size());
        salda.documents(documents);
        salda.line(heading);
        salda.line("    počet dokladů").set(f::celkem, count).set(f::celkemcz, count);
        salda.sums("    fakturováno", documents);
        salda.sums("        zálohy", advanceDeductions(db, kind, documents));
        salda.settlement(documents);
    };

    std::vector<SeriesGroup> groups = groupBySeries(db, kind.letter, invoices);
    // Has to come before the groups are counted: of three series with invoices in just one, one
    // group is left and no overall block is written.
    std::erase_if(groups, [](const SeriesGroup& group) { return group.documents.empty(); });
    if (groups.size() > 1) {
        addBlock(totals, invoices);
        salda.endTotals();
    }
    for (const SeriesGroup& group : groups) {
        addBlock(group.heading(), group.documents);
        salda.endSeries();
    }
    salda.dropLastLine();
    return salda.lines();
}

} // namespace zepo
