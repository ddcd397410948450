#include "platform/compound_file.h"
#include "platform/error.h"
#include "platform/shipped.h"
#include "platform/workbook.h"
#include "tests/support/files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>

namespace zepo {
namespace {

/// The same two sheets as other programs write them. The second has its data in the rows 3 to 5, 7 and 8.
class Workbooks : public testing::TestWithParam<const char*> {
protected:
    const QString path =
        QDir(shippedPath("databaze")).canonicalPath() + "/../tests/platform/workbooks/cenik." + GetParam();
};

TEST_P(Workbooks, GiveTheirSheetsTextsAndNumbers)
{
    const auto book = Workbook::open(path);
    EXPECT_EQ(book->sheetNames(), QStringList({"Úvod", "Ceník"}));
    EXPECT_EQ(book->sheet(0).lastRow(), 0);

    const Worksheet sheet = book->sheet(1);
    EXPECT_EQ(sheet.lastRow(), 8);
    EXPECT_EQ(sheet.at(4, 1).text(), "8594001234567");
    EXPECT_EQ(sheet.at(4, 2).text(), "Žlutý kůň");
    EXPECT_EQ(sheet.at(4, 3).number(), 1234.5_d);
    EXPECT_EQ(sheet.at(5, 1).text(), "13");
    EXPECT_EQ(sheet.at(5, 2).text(), "") << "a date";
    EXPECT_EQ(sheet.at(5, 3).number(), -2.0001_d);
    EXPECT_EQ(sheet.at(6, 1).text(), "");
    EXPECT_EQ(sheet.at(7, 2).text(), "") << "a logical value";
    EXPECT_EQ(sheet.at(7, 3).number(), 1234.5_d);
    EXPECT_EQ(sheet.at(8, 2).text(), "Název") << "the result of =B3";
    EXPECT_EQ(sheet.at(8, 3).number(), 2469) << "the result of =C4*2";
    EXPECT_THROW(book->sheet(2), Error);
}

TEST_P(Workbooks, ThatAreCutShortAreRefused)
{
    const QTemporaryDir folder;
    const QString broken = folder.filePath("broken");
    EXPECT_THROW(Workbook::open(broken), Error);
    for (const int length : {0, 2, 600, 2000}) {
        putFile(broken, contentOf(path).left(length));
        EXPECT_THROW(Workbook::open(broken)->sheet(1), Error) << length;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, Workbooks, testing::Values("xls", "xlsx"));

TEST(CompoundFile, FindsASmallStreamAndSurvivesAChainInACircle)
{
    // The header, and then the sectors 0 to 3: table, directory, table of small sectors, small sectors.
    QByteArray file(5 * 512, '\xFF');
    const auto put = [&](int at, qint32 number) { qToLittleEndian(number, file.data() + at); };
    file.replace(0, 4, "\xD0\xCF\x11\xE0");
    for (const auto& [at, number] : {std::pair{48, 1}, {56, 4096}, {60, 2}, {76, 0}, {1024 + 116, 3}})
        put(at, number);
    for (const auto& [at, number] : {std::pair<int, int>{0, 'W'}, {64, 4}, {116, 2}, {120, 66}})
        put(1024 + 128 + at, number);
    put(1536 + 2 * 4, 0);
    file.replace(2048, 3, "bcd").replace(2048 + 2 * 64, 64, QByteArray(64, 'a'));

    EXPECT_EQ(compoundStream(file, "w"), QByteArray(64, 'a') + "bc");
    put(512 + 4, 1);
    EXPECT_EQ(compoundStream(file, "other"), QByteArray());
}

TEST(SheetCell, ATextGivesTheNumberThatItBeginsWith)
{
    const std::pair<const char*, Decimal> cases[] = {{" 21 %", 21}, {"-3,25x", -3.25_d},      {",5", 0.5_d},
                                                     {"12 34", 12}, {"1 200 000", 1'200'000}, {"Kč 5", 0},
                                                     {"-", 0}};
    for (const auto& [text, number] : cases)
        EXPECT_EQ(SheetCell(QString(text)).number(), number) << text;
    EXPECT_THROW(SheetCell(1e20).number(), ArithmeticError);
}

} // namespace
} // namespace zepo
