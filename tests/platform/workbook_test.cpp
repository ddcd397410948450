#include "platform/compound_file.h"
#include "platform/error.h"
#include "platform/shipped.h"
#include "platform/workbook.h"
#include "tests/support/files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtEndian>

#include <zip.h>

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

QString workbook(const QString& name)
{
    return QDir(shippedPath("databaze")).canonicalPath() + "/../tests/platform/workbooks/" + name;
}

TEST(Xls, ThatIsDamagedIsRefusedWithoutHarmToTheProgram)
{
    // Two bytes of the price list changed: the reading library crashes on the first and reads 65 kB past its
    // buffer on the second.
    for (const char* name : {"poskozeny-pad.xls", "poskozeny-cteni.xls"}) {
        EXPECT_THROW(Workbook::open(workbook(name))->sheet(1), Error) << name;
    }
}

/// A workbook of one sheet, packed as tightly as the format allows.
void writeXlsx(const QString& path, const QByteArray& sheet, const QByteArray& strings = "<sst/>")
{
    zip_t* archive = zip_open(qPrintable(path), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    ASSERT_NE(archive, nullptr);
    const QByteArray relationships =
        R"(<Relationships><Relationship Id="r1" Target="worksheets/sheet1.xml" Type="x/worksheet"/>)"
        R"(<Relationship Id="r2" Target="sharedStrings.xml" Type="x/sharedStrings"/></Relationships>)";
    const QByteArray book =
        R"(<workbook xmlns:r="r"><sheets><sheet name="Ceník" r:id="r1"/></sheets></workbook>)";
    const std::pair<const char*, const QByteArray*> parts[] = {{"xl/_rels/workbook.xml.rels", &relationships},
                                                               {"xl/workbook.xml", &book},
                                                               {"xl/worksheets/sheet1.xml", &sheet},
                                                               {"xl/sharedStrings.xml", &strings}};
    for (const auto& [name, content] : parts) {
        zip_source_t* source = zip_source_buffer(archive, content->data(), zip_uint64_t(content->size()), 0);
        const zip_int64_t index = zip_file_add(archive, name, source, 0);
        ASSERT_GE(index, 0);
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

/// The most memory that the process has held since this was made, in megabytes.
class MemoryPeak {
public:
    MemoryPeak() { putFile("/proc/self/clear_refs", "5"); }

    int megabytes() const
    {
        static const QRegularExpression peak(R"(VmHWM:\s*(\d+) kB)");
        return peak.match(contentOf("/proc/self/status")).captured(1).toInt() / 1024;
    }
};

TEST(Xlsx, ThatUnpacksToFarMoreThanAPriceListIsRefusedInBoundedMemory)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("velky.xlsx");
    const QByteArray row = "<row>" + QByteArray("<c><v>1</v></c>").repeated(50) + "</row>";
    const QByteArray string = "<si><t>" + QByteArray("Židle ").repeated(10) + "</t></si>";
    const auto sheetOf = [](const QByteArray& rows) {
        return "<worksheet><sheetData>" + rows + "</sheetData></worksheet>";
    };
    const std::function<void()> cases[] = {
        [&] { writeXlsx(path, sheetOf(row.repeated(140'000))); }, // 100 MB of small numbers
        [&] { writeXlsx(path, sheetOf(row.repeated(25'000))); },  // 1 250 000 cells in 20 MB
        [&] {
            writeXlsx(path, sheetOf(""), "<sst>" + string.repeated(400'000) + "</sst>");
        }, // 26 million letters
        [&] {
            writeXlsx(path, sheetOf(""), "<sst><si><t>" + QByteArray(100 << 20, 'x') + "</t></si></sst>");
        },
    };
    for (const auto& write : cases) {
        write();
        ASSERT_LT(QFileInfo(path).size(), 1 << 20);
        const MemoryPeak memory;
        QElapsedTimer time;
        time.start();
        try {
            Workbook::open(path)->sheet(0);
            ADD_FAILURE() << "read whole";
        } catch (const Error& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr("je příliš velký"));
        }
        EXPECT_LT(memory.megabytes(), 300);
        EXPECT_LT(time.elapsed(), 15'000);
    }
}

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
