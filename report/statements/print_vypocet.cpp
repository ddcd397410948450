/*
 * Turns a computed statement into flat records for printing. `t_sloupce` cuts the columns into
 * blocks that fit the slots of a page and has `printRow` fill a record for each pair of block and
 * row. `statementPrintData` does this once for each paper orientation and adds the heading data
 * from the selection.
 */
#include "report/statements/print_vypocet.h"

#include "schema/fields.h"

namespace zepo {
namespace {

constexpr int portraitSlots = 4;
constexpr int landscapeSlots = 8;

constexpr Field<qint64> slotu{"slotu"};
constexpr Field<qint64> grupa{"grupa"};
constexpr Field<qint64> strana{"strana"};
constexpr Field<qint64> t_sloupcu{"t_sloupcu"};
constexpr Field<bool> zvyraznit{"zvyraznit"};

struct Slot {
    constexpr Slot(std::string_view value, std::string_view heading) : value(value), heading(heading) {}

    Field<Money> value;
    Field<QString> heading;
};

constexpr std::array<Slot, landscapeSlots> allSlots{{
    {"sloupecA", "HeaderA"},
    {"sloupecB", "HeaderB"},
    {"sloupecC", "HeaderC"},
    {"sloupecD", "HeaderD"},
    {"sloupecE", "HeaderE"},
    {"sloupecF", "HeaderF"},
    {"sloupecG", "HeaderG"},
    {"sloupecH", "HeaderH"},
}};

// Division rounded up; `b` must not be zero.
std::size_t dividedUp(std::size_t a, std::size_t b)
{
    return (a + b - 1) / b;
}

Record printRow(const Record& row, std::span<const Record> block)
{
    Record printed;
    printed.put(f::radek, row[f::radek])
        .put(f::kod, row[f::kod])
        .put(f::popis, row[f::popis])
        .put(zvyraznit, standsOut(row))
        .put(t_sloupcu, qint64(block.size()));
    // Slots beyond the block get a zero and a blank heading, so records have the same fields
    // whatever the size of their block.
    for (std::size_t i = 0; i < allSlots.size(); ++i) {
        printed.put(allSlots[i].value, i < block.size() ? row[valueField(block[i])] : 0);
        printed.put(allSlots[i].heading, i < block.size() ? block[i][f::popis] : QString());
    }
    return printed;
}

} // namespace

Records t_sloupce(const Records& rows, const Records& columns, int slotCount)
{
    // Without columns there would be zero blocks, and the width below would be divided by zero.
    if (columns.empty())
        return {};
    // The number of blocks comes first, then the width that evens them out: 9 columns in 8 slots
    // need 2 blocks, so the width is 5 and the blocks hold 5 and 4, not 8 and 1.
    const std::size_t width = dividedUp(columns.size(), dividedUp(columns.size(), slotCount));
    Records printed;
    qint64 page = 1;
    for (std::size_t first = 0; first < columns.size(); first += width) {
        const auto block = std::span(columns).subspan(first, std::min(width, columns.size() - first));
        for (const Record& row : rows) {
            // The page number runs on from one block to the next. A row marked "A" already stands
            // on the new page itself.
            page += row[f::novastrana] == u"A";
            printed.push_back(printRow(row, block)
                                  .put(slotu, slotCount)
                                  .put(grupa, qint64(first / width) + 1)
                                  .put(strana, page));
        }
    }
    return printed;
}

PrintData statementPrintData(const UserStatement& statement, const StatementSelection& selection,
                             const Records& rows)
{
    PrintData data{.list = rows};
    for (const int slotCount : {portraitSlots, landscapeSlots})
        std::ranges::move(t_sloupce(rows, statement.sloupce, slotCount),
                          std::back_inserter(data.tables["PrintVypocet"]));
    data.set(Field<QString>("nazev_sestavy"), statement.head[f::popis])
        .set(Field<QDate>("param1"), selection.from)
        .set(Field<QDate>("param2"), selection.to)
        .set(Field<QString>("cstrediska"), selection.stredisko)
        .set(Field<QString>("czakazky"), selection.zakazka)
        .set(Field<bool>("cele"), selection.isWhole())
        .set(Field<bool>("tisice"), selection.rounding == 1000);
    return data;
}

} // namespace zepo
