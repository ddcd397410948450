/*
 * Runs small layouts written in TOML through the print engine and checks the resulting pages:
 * texts, frames, fonts and colours. Most tests set data.list or let the layout query make its own
 * rows, then read the page back as lines of cells joined by bars. Where a position matters, they
 * measure the frames of single items. The later tests cover instructions passed in the user text
 * of a band or cell.
 */
#include "platform/database.h"
#include "platform/report/image_formats.h"
#include "schema/tables.h"
#include "tests/report/printing.h"
#include "tests/support/printers.h"

#include <gmock/gmock.h>

namespace zepo {
namespace {

using namespace report;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

// The field that marks rows for printing; the test of the variants sets it.
constexpr Field<bool> vyber{"vyber"};

Record entry(const QString& ucet, const QString& text, Money celkem)
{
    return Record().put(f::ucet, ucet).put(f::text, text).put(f::celkem, celkem);
}

/// A query of the rows i = 1 to count.
QString numbers(int count)
{
    // The text ends with a line break, so a layout can follow directly. The recursion begins with
    // an unconditional 1, hence count must be at least 1.
    return QString(
               "query = 'WITH n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) SELECT i FROM n'\n")
        .arg(count);
}

// Gives the first text that matches exactly, as a reference into the page, which must therefore
// outlive it. A missing text throws, so a test cannot go on with a wrong item.
const Text& textOf(const Page& page, const QString& text)
{
    for (const Item& item : page.items) {
        if (const auto* shown = std::get_if<Text>(&item.content); shown && shown->text == text)
            return *shown;
    }
    throw std::runtime_error("no text " + text.toStdString());
}

// Row numbers and the running total start again in each group: after 1 234,50 in the first, the
// second begins at -34,25. The sum at the end covers both groups, 1 000 + 234,50 - 34,25 = 1
// 200,25.
TEST_F(Printing, AListHasHeadGroupsSumsRunningTotalsAndFooter)
{
    data.list = {entry("31100", "Nájem", 1000), entry("31100", "Voda", 234.5_d),
                 entry("60200", "Sleva", -34.25_d)};
    const Pages pages = run(R"toml(
        groups = [{ by = "ucet", head = "Účet {ucet}", total = "Za {ucet} ({count()})" }]
        columns = [["{row()}.", "Č."], ["text", "Text"], ["celkem", "Částka", "sum"], ["{run(celkem)}", "Stav"]])toml");

    ASSERT_EQ(pages.size(), 1);
    const QStringList lines = linesOf(pages[0]);
    EXPECT_THAT(lines.mid(lines.indexOf("Č.|Text|Částka|Stav")),
                ElementsAre("Č.|Text|Částka|Stav", "Účet 311 00", "1.|Nájem|1 000,00|1 000,00",
                            "2.|Voda|234,50|1 234,50", "Za 311 00 (2)|1 234,50", "Účet 602 00",
                            "1.|Sleva|-34,25|-34,25", "Za 602 00 (1)|-34,25", "Celkem|1 200,25",
                            "Zpracováno systémem ZEPO9|15.06.2026   ·   strana 1 z 1"));
    for (const char* head : {"Zkouška", "Rok 2026", "Test s.r.o."})
        EXPECT_EQ(itemsOf(pages[0], head).size(), 1) << head;
    // Values and totals of a column must end at the same right edge.
    EXPECT_NEAR(itemsOf(pages[0], "234,50")[0].frame.right(), itemsOf(pages[0], "1 200,25")[0].frame.right(),
                0.01);
}

TEST_F(Printing, EveryRowPrintsOnceUnderRepeatedHeadingsAndTheTotalNeverStandsAlone)
{
    // Fourteen lengths on a small page move the end of the table across the page break, so the
    // total also meets a page that is just full.
    for (int count = 6; count < 20; ++count) {
        const Pages pages = run(numbers(count) + R"(
            page = [100, 70]
            pageheader = []
            pagefooter = "{page}/{pages}"
            columns = [["Řádek {i:int}", "Název"], ["{i:int}", "Číslo", "sum"]])");
        int next = 1;
        for (const Page& page : pages) {
            QStringList lines = linesOf(page);
            // Heading, footer and, on the last page, the total are taken off in this order, so
            // what remains must be rows.
            EXPECT_EQ(lines.takeFirst(), "Název|Číslo");
            EXPECT_EQ(lines.takeLast(), QString("%1/%2").arg(page.number).arg(pages.size()));
            if (&page == &pages.back()) {
                // The sum of 1 to count; for 6 rows it is 21.
                EXPECT_EQ(lines.takeLast(), QString("Celkem|%1").arg(count * (count + 1) / 2));
            }
            // Fails for a page without rows, such as one holding the total alone.
            EXPECT_FALSE(lines.isEmpty());
            for (const QString& line : lines)
                EXPECT_EQ(line, QString("Řádek %1|%1").arg(next++));
        }
        // The counter runs on across the pages, so a row lost or printed twice shows here or in
        // the loop above.
        EXPECT_EQ(next, count + 1);
    }
}

// One cell of 200 lines has to be split over pages. Joined again, the printed lines must equal
// those written, and no item may reach below its page.
TEST_F(Printing, ACellTallerThanAPageLosesNoLine)
{
    QStringList written;
    for (int i = 0; i < 200; ++i)
        written << QString::number(i);
    data.list = {entry("", written.join("\r\n"), 0)};

    QStringList printed;
    for (const Page& page : run(barePage + R"(columns = [["text", ""]])")) {
        printed << linesOf(page);
        for (const Item& item : page.items)
            EXPECT_LE(item.frame.bottom(), page.size.height() + 0.01);
    }
    EXPECT_EQ(printed, written);
}

TEST_F(Printing, InANarrowTableTextsWrapAndAmountsDoNot)
{
    data.list = {entry("", QString("dlouhý popis ").repeated(20), 123456789)};
    // Two amount columns leave the text some room; fourteen press hard on the width.
    for (const int amounts : {2, 14}) {
        const Pages pages =
            run(R"(columns = [["text", "Text"],)" + QString(R"(["celkem", "Kč"],)").repeated(amounts) + "]");
        const std::vector<Item> cells = itemsOf(pages[0], "123 456 789,00");
        // An amount broken over two lines would not be found as a whole and would be missing from
        // the count.
        ASSERT_EQ(cells.size(), amounts);
        EXPECT_LE(cells.back().frame.right(), 196 * millimetre);
        // Neighbouring amounts must not overlap.
        EXPECT_LT(cells[0].frame.right(), cells[1].frame.left());
    }
}

TEST_F(Printing, ValuesAreWrittenByTypeAndFormat)
{
    // Each case gives the query's columns, the text to print and the result. Money and quantities
    // are stored in ten-thousandths, so 12345675000 is 1 234 567,50 and 25000 is 2,5. A zero
    // amount prints nothing unless money0 asks for it. The same date is formatted under kdy but
    // left as it is under text. Brackets drop their contents when the value inside is empty, and
    // stay as plain characters when they hold no value.
    const std::vector<std::array<QString, 3>> cases{
        {"0 AS celkem", "<{celkem}>", "<>"},
        {"12345675000 AS celkem", "{celkem}", "1 234 567,50"},
        {"-12345000 AS celkem", "{celkem}", "-1 234,50"},
        {"0 AS x", "{x:money0}", "0,00"},
        {"25000 AS mnozstvi, 100000 AS x", "{mnozstvi} {x:qty} {x:price}", "2,5 10 10,00"},
        {"12600007 AS cislo, 8 AS konst_symb", "{cislo:doc} {konst_symb}", "126 00007 0008"},
        {"'2026-02-01' AS kdy, '2026-02-01' AS text", "{kdy} {text}", "01.02.2026 2026-02-01"},
        {"'' AS ico, 'CZ1' AS dic", "[IČO {ico}, ][DIČ {dic}] [Kč]", "DIČ CZ1 [Kč]"},
        {"'a' || char(9) || 'b' AS text", "{text}", "a    b"},
        {"vmene(12345000, '') AS a, vmene(0, '') AS b, vmene(0, 'XYZ', '999.9', 1) AS c", "{a};{b};{c}",
         "1 234,50 Kč;;0,0 XYZ"},
        {"slovy(30560000) AS a, slovy(4500) AS b, slovy(-5000) AS c", "{a};{b};{c}",
         "třitisícepadesátšest 00/100;nula 45/100;mínus nula 50/100"},
    };
    for (const auto& [columns, text, expected] : cases) {
        // The layout's strings stand in double quotes because the SQL inside them uses single
        // ones.
        const Pages pages = run(barePage + "query = \"SELECT " + columns + "\"\neach = \"" + text + '"');
        EXPECT_THAT(linesOf(pages[0]), ElementsAre(expected));
    }
}

TEST_F(Printing, ACurrencySymbolStandsWhereItsCardSays)
{
    // With umisteni_pred set, the symbol goes before the amount; without a card, the test above
    // has XYZ after it.
    firm.db().insert(Record(t::meny).set(f::mena, "XAA").set(f::zkratka, "$").set(f::umisteni_pred, true));
    const Pages pages = run(barePage + R"toml(query = "SELECT vmene(120000, 'XAA') AS a"
                                              each = "{a}")toml");
    EXPECT_THAT(linesOf(pages[0]), ElementsAre("$ 12,00"));
}

TEST_F(Printing, VariantsTakeTheCurrentOrTheMarkedRowsAndEachDocumentCountsItsOwnPages)
{
    // Rows c and a are marked and b, at index 1, is the current one.
    data.list = {entry("", "c", 0).put(vyber, true), entry("", "b", 0), entry("", "a", 0).put(vyber, true)};
    data.current = 1;
    PrintJob job = jobOf(R"(
        query = "SELECT * FROM list"
        pageheader = []
        pagefooter = "{page}/{pages}"
        document = ["{text}", { newpage = true }, { text = "příloha", if = ":text = 'c'" }])");
    // Runs the same job with other rows chosen and gives one string per page.
    const auto printed = [&](Printout::Rows rows) {
        job.printout.rows = rows;
        QStringList pages;
        for (const Page& page : run(job))
            pages << linesOf(page).join(' ');
        return pages;
    };
    EXPECT_THAT(printed(Printout::Rows::Current), ElementsAre("b 1/1"));
    // The document for c gets a second page, as its condition holds there. For a nothing follows
    // the page break, so no empty page may come out and the count stays 1/1. The order is that of
    // the list.
    EXPECT_THAT(printed(Printout::Rows::Marked), ElementsAre("c 1/2", "příloha 2/2", "a 1/1"));
}

// The subtitle refers to a column of a row that does not exist; this must not fail, and a notice
// takes the place of the table.
TEST_F(Printing, NoRowsGiveAnOrderlyEmptyReport)
{
    const Pages pages = run(R"(
        query = "SELECT text, celkem FROM list WHERE celkem > 0"
        subtitle = "{text}"
        columns = [["text", "Text"], ["celkem", "Částka", "sum"]])");
    ASSERT_EQ(pages.size(), 1);
    EXPECT_THAT(linesOf(pages[0]), Contains("Sestava neobsahuje žádné záznamy."));
}

TEST_F(Printing, ABrokenLayoutSaysWhereAndWhy)
{
    data.list = {entry("", "a", 1)};
    // The messages begin with the line in the layout where the fault lies, also when SQLite
    // reports it or when a block refers to itself.
    const std::pair<QString, QString> cases[] = {
        {"\ncolumns = [", "layout.toml:2: "},
        {"\neach = { text = 'a', blod = true }", "layout.toml:2: neznámý klíč blod"},
        {"\n\neach = '{txet}'", "layout.toml:3: neznámý údaj txet"},
        {"columns = [['txet', 'Text']]", "layout.toml:1: neznámý údaj txet"},
        {"query = 'SELECT 1 AS x'\neach = '{x}'", "layout.toml:2: číslu x chybí formát"},
        {"query = 'SELECT * FROM nic'\neach = 'a'", "layout.toml:1: no such table"},
        {"query = 'DELETE FROM osnova'\neach = 'a'", "layout.toml:1: dotaz sestavy smí data jen číst"},
        {"each = { use = 'a' }\nblocks.a = [{ use = 'a' }]",
         "layout.toml:2: blok nebo styl používá sám sebe"},
        {"each = '{print_firma}'", "layout.toml:1: neznámý údaj print_firma"},
    };
    for (const auto& [layout, problem] : cases)
        EXPECT_EQ(errorOf(layout).left(problem.size()), problem);
    // After all these failures the connection must have no temporary tables left, or they could
    // get in the way of the next print.
    EXPECT_EQ(firm.db().scalar<qint64>("SELECT count(*) FROM temp.sqlite_schema"), 0);
}

TEST_F(Printing, OverridesLabelsFillAndPictures)
{
    // The picture is four times as wide as it is high, so at a height of 10 mm it must come out 40
    // mm wide.
    QImage logo(40, 10, QImage::Format_RGB32);
    logo.fill(Qt::red);
    data.set(f::logo, encodeImage(logo, "PNG"));
    // For i = 2 both overrides match, but the first one wins: the text is bold and stays black.
    // Blue goes to i = 3, which just the second one matches. Two across puts 3 on a line of its
    // own, and the filling space pushes the last text to the bottom edge.
    const Page page = run(barePage + R"(body = [
        { picture = "logo", height = 10 },
        { across = 2, query = "SELECT 1 AS i UNION SELECT 2 UNION SELECT 3", each = { text = "{i:int}", overrides = [
            { if = ":i = 2", text = "dvě", bold = true }, { if = ":i > 1", color = "blue" }] } },
        { space = "fill" },
        "dole"])")[0];

    EXPECT_THAT(linesOf(page), ElementsAre("1|dvě", "3", "dole"));
    EXPECT_EQ(page.items[0].frame, QRectF(0, 0, 40 * millimetre, 10 * millimetre));
    EXPECT_TRUE(textOf(page, "dvě").font.bold);
    EXPECT_EQ(textOf(page, "dvě").colour, Qt::black);
    EXPECT_EQ(textOf(page, "3").colour, Qt::blue);
    EXPECT_NEAR(itemsOf(page, "dole")[0].frame.bottom(), 297 * millimetre, 0.01);
}

TEST_F(Printing, RedNegativeIsReadFromWellFormedLinesOnly)
{
    data.list = {entry("", "", -1)};
    // The instruction's name may be in either case, but *:LISTENER must be in capitals. A carriage
    // return separates lines, so the instruction is found in the second one too; a line feed in
    // front spoils the line.
    const std::pair<QString, bool> cases[] = {
        {"*:LISTENER||rednegative", true},
        {"*:LISTENER|NIC\\r*:LISTENER|REDNEGATIVE|", true},
        {"*:listener||REDNEGATIVE", false},
        {"\\n*:LISTENER||REDNEGATIVE", false},
    };
    for (const auto& [user, red] : cases) {
        const Pages pages = run("each = { text = '{celkem}', user = \"" + user + "\" }");
        EXPECT_EQ(textOf(pages[0], "-1,00").colour == Qt::red, red) << user.toStdString();
    }
}

TEST_F(Printing, SqueezeTextShrinksByTwoPointsAtMost)
{
    const auto size = [&](double tooWide, const QString& parameter) {
        // Makes the cell narrower than the text by the given factor, measured at 10 points.
        const double width = Font{.size = 10}.width(u"x x x x") / tooWide / millimetre;
        const Pages pages = run(
            barePage
            + QString(
                  "body = { text = 'x x x x', size = 10, width = %1, user = '*:LISTENER||SQUEEZETEXT%2' }")
                  .arg(width)
                  .arg(parameter));
        return std::get<Text>(pages[0].items[0].content).font.size;
    };
    EXPECT_EQ(size(0.9, ""), 10);
    // 10 / 1.05 is about 9.5, so 9 points fit; at 1.2 it is about 8.3, so 8 fit. At 2 the text
    // would need 5 points, but shrinking stops at 8, or at the 9 given as a parameter.
    EXPECT_EQ(size(1.05, ""), 9);
    EXPECT_EQ(size(1.2, ""), 8);
    EXPECT_EQ(size(2, ""), 8);
    EXPECT_EQ(size(2, "||9"), 9);
    // Changed last because it holds for each later call; with printfont off the size stays as
    // written.
    firm.context.oschook.printfont = false;
    EXPECT_EQ(size(2, ""), 10);
}

TEST_F(Printing, BottomBandPicksTheLowestPlaceOnEachPage)
{
    // Bands of 10 mm on a page 31 mm high go three to a page, so five rows make pages of three and
    // two. The TRUE cell shows in the last band of a page and the FALSE cell in the others, even
    // where the last page has room left.
    const Pages pages = run(barePage + numbers(5) + R"(
        page = [100, 31]
        each = { height = 10, row = [{ text = "dole {i:int}", user = "*:LISTENER||BOTTOMBAND||TRUE" },
                                     { text = "výše {i:int}", user = "*:LISTENER||BOTTOMBAND||FALSE" }] })");
    ASSERT_EQ(pages.size(), 2);
    EXPECT_THAT(linesOf(pages[0]), ElementsAre("výše 1", "výše 2", "dole 3"));
    EXPECT_THAT(linesOf(pages[1]), ElementsAre("výše 4", "dole 5"));
}

TEST_F(Printing, FakturaPushesWhatFollowsDownToTheEndMark)
{
    // The body starts its stretch at 50 mm. The footer is 97 mm high on a page of 297 mm, so the
    // end mark lies at 200 mm, and what follows the HEIGHT band must end there.
    const Page page = run(R"(
        margin = 0
        pageheader = []
        pagefooter = { height = 97, text = "konec", user = "*:LISTENER||FAKTURA||END" }
        body = [{ space = 50 }, { user = "*:LISTENER||FAKTURA||START" }, { user = "*:LISTENER||FAKTURA||HEIGHT" },
                { text = ".", size = 1 }])")[0];
    // The band with the END mark gives a position and does not print its own text.
    EXPECT_THAT(linesOf(page), Not(Contains("konec")));
    EXPECT_NEAR(itemsOf(page, ".").at(0).frame.top(), 200 * millimetre - 1.5, 0.01);
}

} // namespace
} // namespace zepo
