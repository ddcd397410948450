/*
 * Prints a list and a financial statement on two pages each and compares where the columns stand
 * on both. The frames of the headings must agree from page to page, and a narrow value on page 1
 * must end where a wide one on page 2 ends. Both tests put their widest contents on page 2, so
 * column widths worked out from one page at a time would shift and fail here.
 */
#include "report/catalogue.h"
#include "report/statements/print_vypocet.h"
#include "tests/report/printing.h"
#include "tests/support/books.h"

namespace zepo {
namespace {

using namespace report;

/// Where each of these texts begins and ends on the page; fails when one is not there exactly once.
std::vector<std::pair<double, double>> placesOf(const Page& page, const QStringList& texts)
{
    // Holds one pair per text in the order of texts, so callers can match places by index.
    std::vector<std::pair<double, double>> places;
    for (const QString& text : texts) {
        const std::vector<Item> items = itemsOf(page, text);
        // A missing text is recorded at -1 instead of ending the function: gtest's ASSERT macros
        // need a void function, and callers index the result without checking its length.
        EXPECT_EQ(items.size(), 1u) << text.toStdString() << " on page " << page.number;
        places.emplace_back(items.empty() ? -1 : items[0].frame.left(),
                            items.empty() ? -1 : items[0].frame.right());
    }
    return places;
}

/// The headings, and the rows' values right under them, stand where they stood on page 1, though the widest
/// values only come on page 2.
void expectColumnsInPlace(const Pages& pages, const QStringList& headings, const QStringList& lastValues)
{
    // The comparisons below index page 2, so the helper stops here otherwise; the calling test
    // still goes on.
    ASSERT_EQ(pages.size(), 2u);
    const auto first = placesOf(pages[0], headings);
    const auto second = placesOf(pages[1], headings);
    for (qsizetype i = 0; i < headings.size(); ++i) {
        EXPECT_NEAR(first[i].first, second[i].first, 0.01) << headings[i].toStdString();
        EXPECT_NEAR(first[i].second, second[i].second, 0.01) << headings[i].toStdString();
    }
    // The narrow value of page 1 ends where the wide one of page 2 does.
    const auto narrow = placesOf(pages[0], {lastValues[0]});
    // Just the right edges are compared, as amounts of different length begin at different places.
    const auto wide = placesOf(pages[1], {lastValues[1]});
    EXPECT_NEAR(narrow[0].second, wide[0].second, 0.01);
}

TEST_F(Printing, AListKeepsItsColumnsInPlaceFromPageToPage)
{
    // The account changes between the two records, and the group's newpage then puts the second
    // one, with the longer text and the larger amount, on page 2.
    data.list = {Record().put(f::ucet, "31100").put(f::text, "Nájem").put(f::celkem, 1_d),
                 Record()
                     .put(f::ucet, "60200")
                     .put(f::text, "Pronájem skladu a kanceláří v přízemí")
                     .put(f::celkem, 123'456'789_d)};
    const Pages pages = run(R"toml(
        groups = [{ by = "ucet", newpage = true }]
        columns = [["text", "Text"], ["celkem", "Částka"], ["ucet", "Účet"]])toml");
    expectColumnsInPlace(pages, {"Text", "Částka", "Účet"}, {"1,00", "123 456 789,00"});
}

TEST_F(Printing, AStatementKeepsItsColumnsInPlaceOnThePagesItAsksFor)
{
    Records columns{make(t::sestavy, "sloupec=1|popis=Netto"), make(t::sestavy, "sloupec=2|popis=Loni")};
    // The given amount goes under Netto and a constant 1 under Loni, so 5,00 and 987 654 321,00
    // each occur once on their page, as placesOf demands.
    const auto row = [&](const QString& values, Money netto) {
        return make(t::sestavy, values).put(valueField(columns[0]), netto).put(valueField(columns[1]), 1_d);
    };
    // The second row asks for a new page through novastrana=A; without it both rows could share a
    // page and the page count would fail.
    const Records rows{
        row("radek=10|kod=A.|popis=Aktiva", 5_d),
        row("radek=20|kod=B.I.10.|popis=Závazky ze sociálního zabezpečení a zdravotního pojištění|"
            "novastrana=A",
            987'654'321_d)};
    const UserStatement statement{.head = make(t::sestavy, "popis=Rozvaha"), .sloupce = columns};
    const StatementSelection selection{.from = QDate(2026, 1, 1), .to = QDate(2026, 12, 31)};

    const std::vector<Printout> offered = Catalogue().offeredFor("SESTAVY", firm.context);
    // Without this count an empty offer would let the loop below pass without printing.
    ASSERT_EQ(offered.size(), 2u);
    for (const Printout& printout : offered) {
        // Names the printout in failures raised inside the shared helper too.
        SCOPED_TRACE(printout.text.toStdString());
        const Pages pages = run({.printout = printout,
                                 .formName = "SESTAVY",
                                 .data = statementPrintData(statement, selection, rows)});
        expectColumnsInPlace(pages, {"Řádek", "Kód", "Popis", "Netto", "Loni"}, {"5,00", "987 654 321,00"});
    }
}

} // namespace
} // namespace zepo
