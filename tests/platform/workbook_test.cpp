#include "platform/compound_file.h"
#include "platform/error.h"
#include "platform/shipped.h"
#include "platform/workbook.h"
#include "platform/workbook_formats.h"
#include "platform/xls_encryption.h"
#include "tests/support/files.h"
#include "tests/support/xls_book.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <cmath>
#include <limits>
#include <zip.h>

namespace zepo {
namespace {

QString workbook(const QString& name)
{
    return QDir(shippedPath("databaze")).canonicalPath() + "/../tests/platform/workbooks/" + name;
}

/// The same two sheets as other programs write them. The second has its data in the rows 3 to 5, 7 and 8.
class Workbooks : public testing::TestWithParam<const char*> {
protected:
    const QString path = workbook(QString("cenik.") + GetParam());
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
    EXPECT_EQ(sheet.at(4, 3).figure(), 1234.5_d);
    EXPECT_EQ(sheet.at(5, 1).text(), "12,6");
    EXPECT_EQ(sheet.at(5, 2).text(), "") << "a date";
    EXPECT_EQ(sheet.at(5, 2).described(), "datum 01.03.2026");
    EXPECT_EQ(sheet.at(5, 2).figure(), std::nullopt);
    EXPECT_EQ(sheet.at(5, 3).figure(), -2.0001_d);
    EXPECT_EQ(sheet.at(6, 1).text(), "");
    EXPECT_EQ(sheet.at(6, 1).figure(), 0);
    EXPECT_EQ(sheet.at(7, 2).text(), "") << "a logical value";
    EXPECT_EQ(sheet.at(7, 2).described(), "logickou hodnotu PRAVDA");
    EXPECT_EQ(sheet.at(7, 2).figure(), std::nullopt);
    EXPECT_EQ(sheet.at(7, 3).figure(), std::nullopt) << "the text 1 234,50 Kč";
    EXPECT_EQ(sheet.at(8, 2).text(), "Název") << "the result of =B3";
    EXPECT_EQ(sheet.at(8, 3).figure(), 2469) << "the result of =C4*2";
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

TEST(Xls, ThatAnotherProgramEncryptedByTheKeyOfTheFormatReadsAsItsPlainCopy)
{
    // A spreadsheet program opened cenik.xls, locked the structure of the workbook and its second sheet, and
    // saved it, encrypted by the key of the format as Excel encrypts it.
    const QByteArray stream = compoundStream(contentOf(workbook("cenik-zamceny.xls")), "Workbook");
    const std::optional<QByteArray> decrypted = xls::decryptedStream(stream);
    ASSERT_TRUE(decrypted.has_value());
    const QByteArray sheetName = QString("Ceník").toLatin1();
    EXPECT_FALSE(stream.contains(sheetName));
    EXPECT_TRUE(decrypted->contains(sheetName));

    const auto plain = Workbook::open(workbook("cenik.xls"));
    const auto locked = Workbook::open(workbook("cenik-zamceny.xls"));
    ASSERT_EQ(locked->sheetNames(), plain->sheetNames());
    const Worksheet sheet = locked->sheet(1);
    const Worksheet plainSheet = plain->sheet(1);
    const Worksheet::Cells& cells = plainSheet.cells();
    ASSERT_EQ(sheet.cells().size(), cells.size());
    for (const auto& [place, cell] : cells) {
        const SheetCell read = sheet.at(place.first, place.second);
        // That program stores the text that the formula =B3 gives as the number 0, and reckons it again as
        // it opens the file.
        if (place == Worksheet::Place{8, 2}) {
            EXPECT_EQ(read.number(), 0);
            continue;
        }
        const std::string name = cellName(place.first, place.second).toStdString();
        EXPECT_EQ(read.kind(), cell.kind()) << name;
        EXPECT_EQ(read.shown(), cell.shown()) << name;
        EXPECT_EQ(read.number(), cell.number()) << name;
    }
}

/// The copy of the price list with a sound workbook added at its end, in the sectors 10 to 17, as the third
/// entry of the directory, which the tree reaches in place of the second.
QByteArray workbookListedBefore(QByteArray xls)
{
    const QByteArray sound = contentOf(workbook("cenik.xls"));
    const auto put = [&](int at, qint32 number) { qToLittleEndian(number, xls.data() + at); };
    const int table = 512 + 8 * 512, directory = 512 + 9 * 512;
    for (int sector = 10; sector < 17; ++sector)
        put(table + sector * 4, sector + 1);
    put(table + 17 * 4, -2);
    xls.replace(directory + 256, 128, xls.mid(directory + 128, 128));
    put(directory + 256 + 116, 10);
    put(directory + 76, 2);
    return xls + sound.mid(512, 8 * 512);
}

const QString damagedBook = "Soubor není sešit typu Microsoft Excel, je poškozený nebo je chráněn heslem.";

struct DamagedXls {
    std::string label;
    QByteArray bytes;
    /// What the reader of the second sheet says of it.
    QString refusal = damagedBook;
};

/// Copies of the price list, each damaged in one place, that the reader refuses.
std::vector<DamagedXls> damagedXls()
{
    const QByteArray xls = contentOf(workbook("cenik.xls"));
    std::vector<DamagedXls> damaged{
        {"the length of a record, so that those after it are read out of step",
         contentOf(workbook("poskozeny-pad.xls")),
         "List sešitu nelze přečíst: má záznam neznámého druhu (0xC001). Sešit je zřejmě poškozený; otevře-li "
         "ho tabulkový procesor, uložte ho v něm znovu a vyberte ho znovu."},
        {"a format's text longer than its record", contentOf(workbook("poskozeny-cteni.xls"))},
    };
    const auto changed = [&](const char* label, const char* from, const char* to,
                             QString refusal = damagedBook) {
        const QByteArray bytes = QByteArray::fromHex(from);
        EXPECT_EQ(xls.count(bytes), 1) << label;
        damaged.push_back({label, QByteArray(xls).replace(bytes, QByteArray::fromHex(to)), refusal});
    };
    // A3 holds the first of the book's 6 shared texts, in the 18th of its 30 cell formats.
    changed("a cell of a format past the book's", "fd000a00020000001100", "fd000a00020000001e00",
            "List sešitu je poškozený: buňka A3 má mít 31. formát buněk sešitu, ale sešit jich má jen 30.");
    changed(
        "a cell of a shared text past the book's", "fd000a0002000000110000000000",
        "fd000a0002000000110006000000",
        "List sešitu je poškozený: buňka A3 má být 7. ze sdílených textů sešitu, ale sešit jich má jen 6.");
    changed("cells of a row more than their columns", "0ad002000100", "0ad002000200");
    changed("a sheet that begins where no sheet does", "85000c00a6060000", "85000c00a7060000");
    changed("a shared text longer than its record", "fc005c000600000006000000050001",
            "fc005c000600000006000000300001");
    const auto put = [&](const char* label, int at, qint32 number) {
        QByteArray bytes = xls;
        qToLittleEndian(number, bytes.data() + at);
        damaged.push_back({label, bytes});
    };
    // The sector table is the sector 8, the directory the sector 9; the workbook's stream is the second
    // entry, in the sectors 0 to 7, and its records end at 0xA6D.
    put("a chain of the workbook's sectors in a circle", 512 + 8 * 512 + 3 * 4, 3);
    put("a chain of the workbook's sectors past the file", 512 + 8 * 512 + 3 * 4, 11);
    put("the workbook longer than its chain", 512 + 9 * 512 + 128 + 120, 4097);
    put("the workbook shorter than its chain", 512 + 9 * 512 + 128 + 120, 3584);
    put("a cell's record behind the last sheet", 512 + 0xA6D, 0x0203);
    return damaged;
}

QString xlsReader()
{
    return QCoreApplication::applicationDirPath() + "/zepo-xls";
}

/// The cells of the sheet as the user sees them, a line each.
QStringList cellsOf(const Worksheet& sheet)
{
    QStringList cells;
    for (const auto& [place, cell] : sheet.cells())
        cells << cellName(place.first, place.second) + ": " + cell.described();
    return cells;
}

TEST(Xls, ThatIsDamagedIsRefusedByItsReaderAlone)
{
    const QByteArray xls = contentOf(workbook("cenik.xls"));
    EXPECT_NO_THROW(readXls(xls));
    // A record that holds no cell, behind the last sheet where the stream's records end at 0xA6D.
    QByteArray behind = xls;
    qToLittleEndian(qint32(0x0051), behind.data() + 512 + 0xA6D);
    EXPECT_EQ(cellsOf(readXls(behind, 1).sheet), cellsOf(readXls(xls, 1).sheet));
    const QTemporaryDir folder;
    const QString path = folder.filePath("cenik.xls");
    for (const auto& [label, bytes, refusal] : damagedXls()) {
        EXPECT_THROW(readXls(bytes, 1), Error) << label;
        putFile(path, bytes);
        EXPECT_THROW(Workbook::open(path)->sheet(1), Error) << label;
        // The reader tells the refusal and nothing else: a sanitizer's report would stand in the errors.
        QProcess reader;
        reader.start(xlsReader(), {path, "1"});
        ASSERT_TRUE(reader.waitForFinished(60'000)) << label;
        EXPECT_EQ(reader.exitStatus(), QProcess::NormalExit) << label;
        EXPECT_EQ(reader.exitCode(), xlsRefused) << label;
        EXPECT_EQ(QString::fromUtf8(reader.readAllStandardError()), "") << label;
        EXPECT_EQ(QString::fromUtf8(reader.readAllStandardOutput()), refusal) << label;
    }
}

TEST(Xls, OfAFormatBeforeExcel97IsRefusedNamingItByTheFirstRecordOfItsStream)
{
    using namespace xlsbook;
    const QTemporaryDir folder;
    const QString path = folder.filePath("cenik.xls");
    const auto refusal = [&](const QByteArray& bytes) {
        putFile(path, bytes);
        try {
            Workbook::open(path);
            return QString("read");
        } catch (const Error& error) {
            return error.text();
        }
    };
    const auto told = [](const char* format) {
        return QString("Sešit je uložený ve formátu %1, který program nečte. Uložte ho ve formátu .xlsx nebo "
                       "Excel 97–2003 a vyberte ho znovu.")
            .arg(format);
    };
    // Excel 5.0/95 names its stream "Book"; its first record, the beginning of the globals, gives the version
    // 0x0500.
    for (const char* name : {"Book", "Workbook"}) {
        const XlsBookSpec spec{
            .sheets = {{.name = "Ceník", .records = number(1, 1, 1)}}, .version = 0x0500, .streamName = name};
        EXPECT_EQ(refusal(xlsBook(spec)), told("Excel 5.0/95")) << name;
    }
    // Excel 2.1 to 4.0 wrote a bare stream of records, beginning with one of their version and kind.
    const auto bare = [](quint16 type, const QByteArray& data) {
        return record(type, data) + record(0x0203, QByteArray(15, '\0')) + record(0x000A, {});
    };
    EXPECT_EQ(refusal(bare(0x0009, QByteArray::fromHex("00001000"))), told("Excel 2.1"));
    EXPECT_EQ(refusal(bare(0x0209, QByteArray::fromHex("000010000000"))), told("Excel 3.0"));
    EXPECT_EQ(refusal(bare(0x0409, QByteArray::fromHex("000010000000"))), told("Excel 4.0"));
    EXPECT_EQ(refusal(bare(0x0409, QByteArray::fromHex("000000010000"))), told("Excel 4.0"));
    // Bytes that only begin like one are no workbook.
    EXPECT_EQ(refusal(bare(0x0409, QByteArray::fromHex("000077770000"))), damagedBook);

    // A book that holds both formats, the older listed first, is read in the newer one, as a spreadsheet
    // reads it.
    const int entry = 512 + 9 * 512 + 128;
    QByteArray xls = workbookListedBefore(contentOf(workbook("poskozeny-pad.xls")));
    ASSERT_EQ(xls.mid(entry, 16), QByteArray("W\0o\0r\0k\0b\0o\0o\0k\0", 16));
    xls.replace(entry, 16, QByteArray("B\0o\0o\0k\0", 8) + QByteArray(8, '\0'));
    xls[entry + 64] = 10;
    qToLittleEndian(quint16(0x0500), xls.data() + 512 + 4);
    qToLittleEndian(qint32(2), xls.data() + entry + 72);
    qToLittleEndian(qint32(1), xls.data() + 512 + 9 * 512 + 76);
    putFile(path, xls);
    const auto book = Workbook::open(path);
    EXPECT_EQ(book->sheetNames(), QStringList({"Úvod", "Ceník"}));
    EXPECT_EQ(book->sheet(1).at(4, 2).text(), "Žlutý kůň");
}

TEST(Xls, ReadsAFormulasResultAsANumberOfItsFormat)
{
    // C4 holds the number 1234,5 and C8 the formula =C4*2. Both are given the format 24, of "dd/mm/yyyy".
    QByteArray xls = contentOf(workbook("cenik.xls"));
    for (const auto& [from, to] : {std::pair{"7e020a00030002001600", "7e020a00030002001800"},
                                   {"06001f00070002001d00", "06001f00070002001800"}}) {
        ASSERT_EQ(xls.count(QByteArray::fromHex(from)), 1) << from;
        xls.replace(QByteArray::fromHex(from), QByteArray::fromHex(to));
    }
    const auto changed = [&](const char* from, const char* to) {
        EXPECT_EQ(xls.count(QByteArray::fromHex(from)), 1) << from;
        return QByteArray(xls).replace(QByteArray::fromHex(from), QByteArray::fromHex(to));
    };
    struct Case {
        const char* label;
        QByteArray xls;
        const char *number, *formula;
    };
    // Days since 31 December 1899, less the one of 29 February 1900, or since 1 January 1904.
    const Case cases[] = {
        {"a date", xls, "datum 18.05.1903", "datum 04.10.1906"},
        {"a date of the book counting from 1904", changed("220002000000", "220002000100"), "datum 19.05.1907",
         "datum 05.10.1910"},
        {"the time of the format 20, h:mm", changed("e00014000e00a600", "e00014000e001400"), "čas 12:00:00",
         "čas 00:00:00"},
        {"the date and time of the format 22", changed("e00014000e00a600", "e00014000e001600"),
         "datum 18.05.1903 12:00:00", "datum 04.10.1906"},
    };
    const QTemporaryDir folder;
    const QString path = folder.filePath("cenik.xls");
    for (const Case& c : cases) {
        putFile(path, c.xls);
        const Worksheet sheet = Workbook::open(path)->sheet(1);
        EXPECT_EQ(sheet.at(4, 3).described(), c.number) << c.label;
        EXPECT_EQ(sheet.at(8, 3).described(), c.formula) << c.label;
        EXPECT_EQ(sheet.at(8, 3).figure(), std::nullopt) << c.label;
    }
}

TEST(Xls, GivesAFormulaWhoseResultIsAnEmptyTextAsSuch)
{
    // Programs that write workbooks without reckoning them give every formula an empty text as its result.
    // C8 holds the formula =C4*2, whose result 2469 becomes the mark of an empty text.
    QByteArray xls = contentOf(workbook("cenik.xls"));
    char result[8];
    qToLittleEndian(2469.0, result);
    const QByteArray formula = QByteArray::fromHex("06001f00070002001d00");
    ASSERT_EQ(xls.count(formula + QByteArray(result, 8)), 1);
    xls.replace(formula + QByteArray(result, 8), formula + QByteArray::fromHex("030000000000ffff"));
    const QTemporaryDir folder;
    const QString path = folder.filePath("cenik.xls");
    putFile(path, xls);
    const Worksheet sheet = Workbook::open(path)->sheet(1);
    EXPECT_EQ(sheet.at(8, 3).text(), "");
    EXPECT_EQ(sheet.at(8, 3).figure(), std::nullopt);
    EXPECT_EQ(sheet.at(8, 3).described(), "vzorec s prázdným textem jako výsledkem");
}

TEST(Xls, ThatHoldsANumberNoSpreadsheetHoldsIsRefused)
{
    const QTemporaryDir folder;
    const QString broken = folder.filePath("cenik.xls");
    const QByteArray xls = contentOf(workbook("cenik.xls"));
    char code[8];
    qToLittleEndian(8594001234567.0, code);
    ASSERT_EQ(xls.count(QByteArray(code, 8)), 1);
    for (const double number : {std::nan(""), -std::numeric_limits<double>::infinity()}) {
        char damaged[8];
        qToLittleEndian(number, damaged);
        putFile(broken, QByteArray(xls).replace(QByteArray(code, 8), QByteArray(damaged, 8)));
        try {
            Workbook::open(broken)->sheet(1);
            ADD_FAILURE() << "read " << number;
        } catch (const Error& error) {
            EXPECT_EQ(error.text(), "List sešitu „Ceník“ je poškozený: buňka A4 nemá platné číslo.")
                << number;
        }
    }
}

TEST(Xls, GivesAnErrorAsSuch)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("cenik.xls");
    // The record of the logical value TRUE in B7, and the same cell holding the error of division by zero.
    const QByteArray logical("\x05\x02\x08\x00\x06\x00\x01\x00\x1b\x00\x01\x00", 12);
    const QByteArray error("\x05\x02\x08\x00\x06\x00\x01\x00\x1b\x00\x07\x01", 12);
    const QByteArray xls = contentOf(workbook("cenik.xls"));
    ASSERT_EQ(xls.count(logical), 1);
    putFile(path, QByteArray(xls).replace(logical, error));
    const SheetCell cell = Workbook::open(path)->sheet(1).at(7, 2);
    EXPECT_EQ(cell.described(), "chybovou hodnotu #DIV/0!");
    EXPECT_EQ(cell.figure(), std::nullopt);
}

/// The workbook of those bytes, as the program reads it apart.
std::unique_ptr<Workbook> openedXls(const QTemporaryDir& folder, const QByteArray& bytes)
{
    const QString path = folder.filePath("cenik.xls");
    putFile(path, bytes);
    return Workbook::open(path);
}

TEST(Xls, ReadsWhatExcelWritesAsExcelReadsIt)
{
    using namespace xlsbook;
    // A code, a name and a price in row 2, a name in row 4; the sheet gives the range of its cells.
    const QByteArray cells =
        sharedText(2, 1, 0) + sharedText(2, 2, 1) + number(2, 3, 12.5) + sharedText(4, 2, 2);
    const XlsBookSpec sound{.sheets = {{.name = "Ceník", .records = cells}},
                            .sharedTexts = {"A-1", "Šroub", "Matice"}};
    const auto with = [&](const std::function<void(XlsBookSpec&)>& change) {
        XlsBookSpec spec = sound;
        change(spec);
        return xlsBook(spec);
    };
    const std::pair<const char*, QByteArray> books[] = {
        {"the book as it stands", xlsBook(sound)},
        // Excel writes every empty text as one of no characters.
        {"empty texts", with([](XlsBookSpec& spec) {
             spec.sharedTexts << "";
             spec.sheets[0].records += sharedText(3, 1, 3) + xlsbook::text(3, 2, "");
         })},
        {"a chart in the worksheet",
         with([&](XlsBookSpec& spec) { spec.sheets[0].records = embeddedChart() + cells; })},
        {"a cell just outside the range that the sheet gives", with([&](XlsBookSpec& spec) {
             spec.sheets[0].wholeRange = false;
             spec.sheets[0].records = dimension(2, 3, 1, 2) + cells;
         })},
        {"more shared texts counted than given", with([](XlsBookSpec& spec) { spec.sharedCount = 9; })},
        {"shared texts going on in a record of their own", with([](XlsBookSpec& spec) {
             spec.sharedSplitAt = 1;
             spec.splitInText = true;
         })},
        {"shared texts going on after an empty record", with([](XlsBookSpec& spec) {
             spec.sharedSplitAt = 1;
             spec.splitInText = true;
             spec.emptyContinuation = true;
         })},
        {"shared texts with runs of formatting and more about their letters",
         with([](XlsBookSpec& spec) { spec.formattedTexts = true; })},
        {"formatted shared texts going on inside the characters of one", with([](XlsBookSpec& spec) {
             spec.formattedTexts = true;
             spec.sharedSplitAt = 1;
             spec.splitInText = true;
         })},
        {"formatted shared texts going on inside the runs of one", with([](XlsBookSpec& spec) {
             spec.formattedTexts = true;
             spec.sharedSplitAt = 1;
             spec.splitInRuns = true;
         })},
        {"shared texts going on after a record of their flags alone", with([](XlsBookSpec& spec) {
             spec.sharedSplitAt = 1;
             spec.splitInText = true;
             spec.flagsAlone = true;
         })},
        {"a short last sector", with([](XlsBookSpec& spec) { spec.shortLastSector = true; })},
        {"a stream named in capitals", with([](XlsBookSpec& spec) { spec.streamName = "WORKBOOK"; })},
        // Some programs write a book of this format into a stream named as Excel 5.0/95 named its own.
        {"a stream named Book", with([](XlsBookSpec& spec) { spec.streamName = "Book"; })},
        {"a stream named BOOK", with([](XlsBookSpec& spec) { spec.streamName = "BOOK"; })},
        {"a chain that runs on past the stream's size",
         with([](XlsBookSpec& spec) { spec.sectorsPast = 2; })},
        {"a header counting a table of small sectors that no stream needs",
         with([](XlsBookSpec& spec) { spec.smallTableCount = 1; })},
        // The kind of the formula's record as Excel 4.0 and 3.0 numbered it, with the content of the later
        // one.
        {"a price given by a formula of the older kind", with([](XlsBookSpec& spec) {
             spec.sheets[0].records = sharedText(2, 1, 0) + sharedText(2, 2, 1)
                                      + ofKind(0x0406, formula(2, 3, 12.5)) + sharedText(4, 2, 2);
         })},
        {"a price given by a formula of the oldest kind", with([](XlsBookSpec& spec) {
             spec.sheets[0].records = sharedText(2, 1, 0) + sharedText(2, 2, 1)
                                      + ofKind(0x0206, formula(2, 3, 12.5)) + sharedText(4, 2, 2);
         })},
        {"the cells' formats given before their values", with([&](XlsBookSpec& spec) {
             spec.sheets[0].records = emptyCells(2, 1, 3) + blank(4, 2) + blank(4, 2) + cells;
         })},
        {"records of the kinds passed over, and empty ones between them", with([&](XlsBookSpec& spec) {
             spec.globals = record(0x0031, QByteArray(20, '\0')) + record(0x0000, {}) + record(0x0863, {})
                            + record(0x105C, QByteArray(4, '\0')) + record(0x00BF, QByteArray(2, '\0'))
                            + record(0x00C0, {}) + record(0x0162, {});
             spec.sheets[0].records = record(0x0026, QByteArray(8, '\0')) + record(0x0000, {})
                                      + record(0x00EC, QByteArray(30, '\x0F')) + record(0x005D, {})
                                      + record(0x003C, QByteArray(5, '\1')) + record(0x01B8, {})
                                      + record(0x0862, {}) + record(0x0418, QByteArray(12, '\0'))
                                      + record(0x043C, QByteArray(3, '\0')) + cells
                                      + record(0x023E, QByteArray(18, '\0'));
         })},
        // None of these carries a cell: a sheet's own record of the book's window, as some programs write it,
        // the count of the books that the formulas refer to, kinds that the table does not name, a row's
        // format among the globals or of another length, and a record of no kind with content.
        {"records that carry no cell, wherever they stand", with([&](XlsBookSpec& spec) {
             spec.globals = record(0x0016, QByteArray::fromHex("0100")) + record(0x0155, "abc")
                            + record(0x0208, QByteArray(16, '\0')) + record(0x003D, QByteArray(6, '\0'));
             spec.sheets[0].records =
                 record(0x003D, QByteArray::fromHex("000000002c4e982638000000000001005802"))
                 + record(0x0155, "x") + record(0x10FF, {}) + record(0x0208, "ab") + record(0x0000, "abc")
                 + cells + record(0x0016, {});
         })},
        {"a record that carries no cell between a formula and its text", with([](XlsBookSpec& spec) {
             spec.sheets[0].records = sharedText(2, 1, 0) + sharedText(2, 2, 1) + formulaOfKind(2, 3, 0)
                                      + record(0x0155, "x") + formulaText("12,5") + sharedText(4, 2, 2);
         })},
        // Some programs leave out the flags of a text that has no characters.
        {"an empty text without its flags", with([&](XlsBookSpec& spec) {
             spec.sheets[0].records = cells + record(0x0204, QByteArray::fromHex("0200010000000000"));
         })},
        // A chart sheet holds the labels and values of its series as cells, several at each place.
        {"a chart sheet after the worksheet", with([](XlsBookSpec& spec) {
             spec.sheets.push_back({.name = "Graf", .records = cachedValues(), .chart = true});
         })},
        {"a chart sheet before the worksheet", with([](XlsBookSpec& spec) {
             spec.sheets.insert(spec.sheets.begin(),
                                {.name = "Graf", .records = cachedValues(), .chart = true});
             spec.selected = 1;
         })},
    };
    const QTemporaryDir folder;
    for (const auto& [label, bytes] : books) {
        try {
            const Worksheet sheet = openedXls(folder, bytes)->sheet(0);
            EXPECT_EQ(sheet.at(2, 1).text(), "A-1") << label;
            EXPECT_EQ(sheet.at(2, 2).text(), "Šroub") << label;
            EXPECT_EQ(sheet.at(2, 3).figure(), 12.5_d) << label;
            EXPECT_EQ(sheet.at(3, 1).kind(), SheetCell::Kind::Empty) << label;
            EXPECT_EQ(sheet.at(3, 2).kind(), SheetCell::Kind::Empty) << label;
            EXPECT_EQ(sheet.at(4, 2).text(), "Matice") << label;
            EXPECT_EQ(sheet.lastRow(), 4) << label;
        } catch (const Error& error) {
            ADD_FAILURE() << label << ": " << error.what();
        }
    }
}

TEST(Xls, ReadsAnEmptyTextWrittenWithoutTheByteOfItsFlagsAsAnEmptyText)
{
    using namespace xlsbook;
    // Some programs leave out the flags of a text that has no characters, whichever record holds it: a text
    // of its own, one with runs of formatting, or the text that a formula gives. The count of no characters
    // leaves nothing unclear.
    const QByteArray records = number(1, 1, 7) + record(0x0204, QByteArray::fromHex("0100000000000000"))
                               + record(0x00D6, QByteArray::fromHex("0100010000000000"))
                               + formulaOfKind(2, 3, 0) + record(0x0207, QByteArray::fromHex("0000"))
                               + number(2, 4, 8);
    const QTemporaryDir folder;
    const Worksheet sheet = openedXls(folder, xlsBookOf(records))->sheet(0);
    EXPECT_EQ(sheet.at(2, 1).kind(), SheetCell::Kind::Empty);
    EXPECT_EQ(sheet.at(2, 2).kind(), SheetCell::Kind::Empty);
    EXPECT_EQ(sheet.at(2, 3).described(), "vzorec s prázdným textem jako výsledkem");
    EXPECT_EQ(sheet.at(2, 4).figure(), 8);
    EXPECT_EQ(sheet.at(1, 1).figure(), 7);
    // A text that says it has characters and lacks their flags is cut short, whichever record holds it.
    for (const QByteArray& cut : {record(0x00D6, QByteArray::fromHex("0100010000000100")),
                                  formulaOfKind(2, 3, 0) + record(0x0207, QByteArray::fromHex("0100"))}) {
        EXPECT_THROW(openedXls(folder, xlsBookOf(number(1, 1, 7) + cut)), Error) << cut.toHex().toStdString();
    }
}

TEST(Xls, OffersItsWorksheetsSayingWhichAreHiddenAndWhichOneItOpensAt)
{
    using namespace xlsbook;
    XlsBookSpec spec{.sheets = {{.name = "Graf", .chart = true},
                                {.name = "Skrytý", .records = number(1, 1, 1), .hidden = true},
                                {.name = "Ceník", .records = number(1, 1, 2)}},
                     .selected = 2};
    const QTemporaryDir folder;
    auto book = openedXls(folder, xlsBook(spec));
    EXPECT_EQ(book->sheetNames(), QStringList({"Skrytý", "Ceník"}));
    EXPECT_TRUE(book->isHidden(0));
    EXPECT_FALSE(book->isHidden(1));
    EXPECT_EQ(book->openingSheet(), 1);
    EXPECT_EQ(book->sheet(0).at(1, 1).figure(), 1);
    EXPECT_EQ(book->sheet(1).at(1, 1).figure(), 2);

    // A book whose window names its chart sheet opens at its first worksheet.
    spec.selected = 0;
    book = openedXls(folder, xlsBook(spec));
    EXPECT_EQ(book->openingSheet(), 0);
}

TEST(Xls, OfChartSheetsAloneIsToldThatItHasNoSheetOfCells)
{
    using namespace xlsbook;
    const XlsBookSpec spec{.sheets = {{.name = "Graf 1", .records = cachedValues(), .chart = true},
                                      {.name = "Graf 2", .chart = true}}};
    const QTemporaryDir folder;
    try {
        openedXls(folder, xlsBook(spec));
        ADD_FAILURE() << "read";
    } catch (const Error& error) {
        EXPECT_EQ(error.text(),
                  "Sešit nemá žádný list s buňkami, jen listy s grafy, a tak z něj nelze nic načíst. "
                  "Vyberte sešit, který má list s daty.");
    }
}

TEST(Xls, GivesMergedAreasCodesAndLogicalValuesAsTheUserSeesThem)
{
    using namespace xlsbook;
    // Cell formats: General, "00000" of the book's own, the built-in "0" and "#,##0.00".
    const XlsBookSpec spec{
        .sheets = {{.name = "Ceník",
                    .records = number(2, 1, 123, 1) + text(2, 2, "Šroub M6") + shortNumber(3, 1, 7, 1)
                               + number(4, 1, 123456, 1) + number(4, 2, 5, 2) + number(4, 3, 12.75, 3)
                               + logical(5, 1, false) + logical(5, 2, true) + merged(2, 2, 3, 3)}},
        .cellFormats = {0, 164, 1, 4},
        .formatCodes = {{164, "00000"}}};
    const QTemporaryDir folder;
    const Worksheet sheet = openedXls(folder, xlsBook(spec))->sheet(0);
    EXPECT_EQ(sheet.at(2, 1).text(), "00123");
    EXPECT_EQ(sheet.at(2, 1).figure(), 123);
    EXPECT_EQ(sheet.at(3, 1).text(), "00007");
    EXPECT_EQ(sheet.at(4, 1).text(), "123456");
    EXPECT_EQ(sheet.at(4, 2).text(), "5");
    EXPECT_EQ(sheet.at(4, 3).text(), "12,75");
    for (const auto& [row, column] : {std::pair{2, 2}, {2, 3}, {3, 2}, {3, 3}})
        EXPECT_EQ(sheet.at(row, column).text(), "Šroub M6") << cellName(row, column).toStdString();
    EXPECT_EQ(sheet.at(5, 1).described(), "logickou hodnotu NEPRAVDA");
    EXPECT_EQ(sheet.at(5, 2).described(), "logickou hodnotu PRAVDA");
}

TEST(Xls, GivesAMergedAreaOfWholeColumnsOrRowsToTheSheetsLastCell)
{
    using namespace xlsbook;
    // The group of the first row merged down the whole column D, and the columns E to Z merged whole and
    // empty: as many cells as 23 columns of a sheet hold, which the user sees only as far as the price list
    // goes.
    const QTemporaryDir folder;
    const Worksheet columns =
        openedXls(folder, xlsBookOf(text(1, 1, "A1") + text(1, 4, "NAB") + text(2, 1, "A2") + number(2, 3, 5)
                                    + text(3, 1, "A3") + merged(1, 4, 65536, 4) + merged(1, 5, 65536, 26)))
            ->sheet(0);
    EXPECT_EQ(columns.lastRow(), 3);
    for (const int row : {1, 2, 3})
        EXPECT_EQ(columns.at(row, 4).text(), "NAB") << row;
    EXPECT_EQ(columns.at(4, 4).kind(), SheetCell::Kind::Empty);
    EXPECT_EQ(columns.cells().size(), 7U);

    // A title merged over the whole first row.
    const Worksheet rows = openedXls(folder, xlsBookOf(text(1, 1, "Ceník") + text(2, 1, "A2")
                                                       + number(2, 3, 5) + merged(1, 1, 1, 256)))
                               ->sheet(0);
    for (const int column : {1, 2, 3})
        EXPECT_EQ(rows.at(1, column).text(), "Ceník") << column;
    EXPECT_EQ(rows.at(1, 4).kind(), SheetCell::Kind::Empty);
    EXPECT_EQ(rows.cells().size(), 5U);
}

TEST(Xls, ShowsANumberAsADateOrATimeWhereItsFormatShowsAnyPartOfOne)
{
    using namespace xlsbook;
    // The number 46023,5 is the noon of 1 January 2026. Letters in quotes, after a backslash or in brackets
    // are shown as they stand.
    const std::pair<QString, const char*> formats[] = {
        {"yyyy", "datum 01.01.2026"},
        {"mmmm", "datum 01.01.2026"},
        {"dddd", "datum 01.01.2026"},
        {"[$-405]d. mmmm", "datum 01.01.2026"},
        {"d.m. h:mm", "datum 01.01.2026 12:00:00"},
        {"h", "čas 12:00:00"},
        {"mm:ss", "čas 12:00:00"},
        {"[h]", "čas 12:00:00"},
        {"0.00\\ \"m\"", "číslo 46023,5"},
        {"[Red]0.00", "číslo 46023,5"},
        {"#,##0.00\\ \"Kč\";[Red]\\-#,##0.00\\ \"Kč\"", "číslo 46023,5 ve formátu měny „Kč“"},
        {"[$€-407] #,##0.00", "číslo 46023,5 ve formátu měny „€“"},
        {"General", "číslo 46023,5"},
    };
    XlsBookSpec spec{.sheets = {{.name = "Ceník"}}, .cellFormats = {0}};
    for (std::size_t index = 0; index < std::size(formats); ++index) {
        const auto number = quint16(164 + index);
        spec.cellFormats.push_back(number);
        spec.formatCodes[number] = formats[index].first;
        spec.sheets[0].records += xlsbook::number(int(index) + 1, 1, 46023.5, quint16(index + 1));
    }
    const QTemporaryDir folder;
    const Worksheet sheet = openedXls(folder, xlsBook(spec))->sheet(0);
    for (std::size_t index = 0; index < std::size(formats); ++index)
        EXPECT_EQ(sheet.at(int(index) + 1, 1).described(), formats[index].second)
            << formats[index].first.toStdString();
}

TEST(Xls, ReadsAFormulasTextFromTheRecordAfterIt)
{
    using namespace xlsbook;
    // A formula shared by several cells gives its tokens in a record between the formula and its text.
    const QByteArray records = formulaOfKind(2, 1, 0) + record(0x04BC, QByteArray(10, '\0'))
                               + formulaText("Šroub") + formulaOfKind(3, 1, 0) + formulaText("")
                               + formulaOfKind(4, 1, 3) + formulaOfKind(5, 1, 2, 0x07) + formula(6, 1, 21.5);
    // Texts too long for one record go on in the records after it, of one byte a character and of two.
    const QString longText = QString(9000, u'x') + "konec";
    const QString longWideText = QString(5000, u'Ž') + "konec";
    const QByteArray continued = formulaOfKind(7, 1, 0) + formulaText(longText) + formulaOfKind(8, 1, 0)
                                 + formulaText(longWideText) + number(9, 1, 3);
    ASSERT_GT(formulaText(longText).size(), 4 + 8224);
    const QTemporaryDir folder;
    const Worksheet sheet = openedXls(folder, xlsBookOf(records + continued))->sheet(0);
    EXPECT_EQ(sheet.at(7, 1).text(), longText);
    EXPECT_EQ(sheet.at(8, 1).text(), longWideText);
    EXPECT_EQ(sheet.at(9, 1).figure(), 3);
    EXPECT_EQ(sheet.at(2, 1).text(), "Šroub");
    EXPECT_EQ(sheet.at(3, 1).described(), "vzorec s prázdným textem jako výsledkem");
    EXPECT_EQ(sheet.at(4, 1).described(), "vzorec s prázdným textem jako výsledkem");
    EXPECT_EQ(sheet.at(5, 1).described(), "chybovou hodnotu #DIV/0!");
    EXPECT_EQ(sheet.at(6, 1).figure(), 21.5_d);
}

TEST(Xls, RefusesACellThatItCannotReadNamingIt)
{
    using namespace xlsbook;
    const std::pair<QByteArray, const char*> damaged[] = {
        {number(2, 3, 100) + number(2, 3, 999), "buňka C2 je v něm dvakrát"},
        {number(2, 3, 100) + formula(2, 3, 999), "buňka C2 je v něm dvakrát"},
        {text(2, 3, "Šroub") + formulaOfKind(2, 3, 0) + formulaText("Matice"), "buňka C2 je v něm dvakrát"},
        {formula(2, 3, 5) + shortNumber(2, 3, 5), "buňka C2 je v něm dvakrát"},
        {number(2, 3, 100) + blank(2, 3), "buňka C2 je v něm dvakrát"},
        {emptyCells(2, 2, 4) + number(2, 3, 100) + blank(2, 3), "buňka C2 je v něm dvakrát"},
        {number(2, 3, 100) + emptyCells(2, 2, 4), "buňka C2 je v něm dvakrát"},
        {formulaOfKind(2, 3, 0) + number(2, 4, 1),
         "buňka C2 má vzorec s textovým výsledkem, ale bez jeho textu"},
        {number(2, 2, 1) + formulaOfKind(2, 3, 0),
         "buňka C2 má vzorec s textovým výsledkem, ale bez jeho textu"},
        {formulaOfKind(2, 3, 7), "buňka C2 má výsledek vzorce neznámého druhu"},
        {logical(2, 3, true) + formulaText("777"),
         "za buňkou C2 stojí text výsledku vzorce, který k ní nepatří"},
        {formula(2, 2, 1) + formulaText("777"),
         "za buňkou B2 stojí text výsledku vzorce, který k ní nepatří"},
        {formulaOfKind(2, 2, 0) + formulaText("1") + formulaText("777"),
         "za buňkou B2 stojí text výsledku vzorce, který k ní nepatří"},
        {formulaText("777") + number(2, 3, 1), "text výsledku vzorce stojí před první buňkou listu"},
        {number(2, 3, std::nan("")), "buňka C2 nemá platné číslo"},
        {error(2, 3, 0x99), "buňka C2 má chybovou hodnotu neznámého druhu"},
        {formulaOfKind(2, 3, 2, 0x99), "buňka C2 má chybovou hodnotu neznámého druhu"},
        {sharedText(2, 3, 0), "buňka C2 má být 1. ze sdílených textů sešitu, ale sešit jich nemá žádný"},
        {number(2, 3, 1, 1), "buňka C2 má mít 2. formát buněk sešitu, ale sešit jich má jen 1"},
        {number(2, 257, 1), "buňka IW2 leží za posledním sloupcem listu"},
    };
    const QTemporaryDir folder;
    const QString path = folder.filePath("cenik.xls");
    for (const auto& [records, fault] : damaged) {
        const XlsBookSpec spec{.sheets = {{.name = "Úvod"}, {.name = "Ceník", .records = records}}};
        putFile(path, xlsBook(spec));
        // The sheet's name is told where the user has not chosen it yet.
        try {
            Workbook::open(path);
            ADD_FAILURE() << "read: " << fault;
        } catch (const Error& error) {
            EXPECT_EQ(error.text(), QString("List sešitu „Ceník“ je poškozený: %1.").arg(fault));
        }
        try {
            readXls(xlsBook(spec), 1);
            ADD_FAILURE() << "read: " << fault;
        } catch (const Error& error) {
            EXPECT_EQ(error.text(), QString("List sešitu je poškozený: %1.").arg(fault));
        }
    }
}

TEST(Xls, RefusesARecordOfCellsThatItCannotReadOrThatStandsElsewhereNamingIt)
{
    using namespace xlsbook;
    const QString unknown = " nelze přečíst: má záznam neznámého druhu (0x%1). Sešit je zřejmě poškozený; "
                            "otevře-li ho tabulkový procesor, uložte ho v něm znovu a vyberte ho znovu.";
    const QString older =
        " nelze přečíst: má buňku v záznamu druhu 0x%1 formátu Excel 2.1 až 4.0, který sešit "
        "Excel 97–2003 nemá. Otevře-li ho tabulkový procesor, uložte ho v něm znovu a vyberte "
        "ho znovu.";
    struct Case {
        QByteArray globals;
        QByteArray sheet;
        /// What the user is told when choosing the book, and when reading the sheet.
        QString chosen, read;
    };
    const Case cases[] = {
        // A whole number as Excel 2.1 wrote it, which the later format has not.
        {{},
         record(0x0002, QByteArray::fromHex("01000200000000000700")),
         "List sešitu „Ceník“" + older.arg("0002"),
         "List sešitu" + older.arg("0002")},
        // No kind of the format has these numbers: the records are read out of step.
        {record(0x1234, "abc"), {}, "Sešit" + unknown.arg("1234"), "Sešit" + unknown.arg("1234")},
        {{},
         record(0xC001, {}),
         "List sešitu „Ceník“" + unknown.arg("C001"),
         "List sešitu" + unknown.arg("C001")},
        // A text of three characters without them.
        {{}, record(0x0204, QByteArray::fromHex("0200010000000300")), damagedBook},
        {number(1, 1, 5), {}, "Sešit je poškozený: záznam druhu 0x0203 stojí mimo list."},
        {{},
         record(0x0022, QByteArray::fromHex("0100")),
         "Sešit je poškozený: záznam druhu 0x0022 stojí v listu, kam nepatří."},
        {record(0x002F, QByteArray(54, '\1')),
         {},
         "Sešit je chráněn heslem proti otevření, a proto ho program nepřečte. Uložte ho bez hesla a vyberte ho "
         "znovu."},
    };
    const QTemporaryDir folder;
    const QString path = folder.filePath("cenik.xls");
    for (const auto& [globals, records, chosen, read] : cases) {
        const XlsBookSpec spec{
            .sheets = {{.name = "Úvod"}, {.name = "Ceník", .records = number(1, 1, 1) + records}},
            .globals = globals};
        putFile(path, xlsBook(spec));
        try {
            Workbook::open(path);
            ADD_FAILURE() << "read: " << chosen.toStdString();
        } catch (const Error& error) {
            EXPECT_EQ(error.text(), chosen);
        }
        try {
            readXls(xlsBook(spec), 1);
            ADD_FAILURE() << "read: " << chosen.toStdString();
        } catch (const Error& error) {
            EXPECT_EQ(error.text(), read.isEmpty() ? chosen : read);
        }
    }
    // A chart sheet's own records are passed over whole, of whatever kind.
    const XlsBookSpec charts{
        .sheets = {{.name = "Ceník", .records = number(1, 1, 1)},
                   {.name = "Graf", .records = record(0x1234, "abc") + cachedValues(), .chart = true}}};
    EXPECT_EQ(readXls(xlsBook(charts), 0).sheet.at(1, 1).figure(), 1);
}

TEST(Xls, EncryptedByTheKeyOfTheFormatIsReadAsExcelOpensIt)
{
    using namespace xlsbook;
    // Excel encrypts a workbook whose structure or sheets are protected by its own key, and opens it without
    // asking: a price list of several blocks of the key stream, shared texts and a second sheet, whose place
    // the format leaves plain.
    QByteArray cells = sharedText(1, 1, 0) + sharedText(1, 2, 1);
    for (int row = 2; row <= 400; ++row)
        cells += number(row, 1, row) + xlsbook::text(row, 2, QString("Šroub %1").arg(row));
    const XlsBookSpec plain{
        .sheets = {{.name = "Úvod", .records = number(1, 1, 7)}, {.name = "Ceník", .records = cells}},
        .sharedTexts = {"Kód", "Název"}};
    const std::pair<XlsEncryption, int> encryptions[] = {
        {XlsEncryption::Rc4, 128}, {XlsEncryption::CryptoApiRc4, 128}, {XlsEncryption::CryptoApiRc4, 40}};
    const QTemporaryDir folder;
    for (const auto& [encryption, bits] : encryptions) {
        XlsBookSpec spec = plain;
        spec.encryption = encryption;
        spec.keyBits = bits;
        const QByteArray file = xlsBook(spec);
        const QString last = "Šroub 400";
        const QByteArray shown(reinterpret_cast<const char*>(last.utf16()), last.size() * 2);
        ASSERT_TRUE(xlsBook(plain).contains(shown));
        ASSERT_FALSE(file.contains(shown));
        const auto book = openedXls(folder, file);
        EXPECT_EQ(book->sheetNames(), QStringList({"Úvod", "Ceník"})) << int(encryption) << " " << bits;
        EXPECT_EQ(book->sheet(0).at(1, 1).figure(), 7);
        const Worksheet sheet = book->sheet(1);
        EXPECT_EQ(sheet.at(1, 2).text(), "Název");
        EXPECT_EQ(sheet.at(400, 1).figure(), 400);
        EXPECT_EQ(sheet.at(400, 2).text(), "Šroub 400");
        EXPECT_EQ(sheet.cells().size(), 800U);
    }

    // A password of the user's own is one that it cannot know; the older XOR it does not read, and says what
    // it is and how to save the book without it.
    XlsBookSpec own = plain;
    own.encryption = XlsEncryption::CryptoApiRc4;
    own.password = "tajne";
    XlsBookSpec older = plain;
    older.encryption = XlsEncryption::Xor;
    const std::pair<XlsBookSpec, QString> refused[] = {
        {own, "Sešit je chráněn heslem proti otevření, a proto ho program nepřečte. Uložte ho bez hesla a "
              "vyberte ho znovu."},
        {older,
         "Sešit je zašifrovaný starým způsobem (XOR), který program nečte. Excel takto šifruje sešit s "
         "heslem proti otevření, ale i sešit, jehož struktura nebo listy jsou zamčené: v Excelu na "
         "kartě Revize zrušte heslo i zámek listů a sešitu, nebo sešit uložte ve formátu .xlsx, a "
         "vyberte ho znovu."},
    };
    for (const auto& [spec, told] : refused) {
        try {
            openedXls(folder, xlsBook(spec));
            ADD_FAILURE() << "read";
        } catch (const Error& error) {
            EXPECT_EQ(error.text(), told);
        }
    }
}

TEST(Rc4, GivesTheKeyStreamOfItsKey)
{
    const std::tuple<QByteArray, QByteArray, QByteArray> known[] = {
        {"Key", "Plaintext", "bbf316e8d940af0ad3"},
        {"Wiki", "pedia", "1021bf0420"},
        {"Secret", "Attack at dawn", "45a01f645fc35b383552544b9bf5"},
    };
    for (auto [key, text, encrypted] : known) {
        xls::Rc4(key).apply(text.data(), text.size());
        EXPECT_EQ(text.toHex(), encrypted);
    }
}

/// A workbook of one sheet, packed as tightly as the format allows. Without `strings` its relationships name
/// the part of the texts all the same.
void writeXlsx(const QString& path, const QByteArray& sheet, const QByteArray& strings = "<sst/>",
               const QByteArray& moreRelationships = {}, int level = 9, const QByteArray& styles = {})
{
    zip_t* archive = zip_open(qPrintable(path), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    ASSERT_NE(archive, nullptr);
    const QByteArray relationships =
        R"(<Relationships><Relationship Id="r1" Target="worksheets/sheet1.xml" Type="x/worksheet"/>)"
        R"(<Relationship Id="r2" Target="sharedStrings.xml" Type="x/sharedStrings"/>)"
        + (styles.isNull() ? QByteArray() : R"(<Relationship Id="r3" Target="styles.xml" Type="x/styles"/>)")
        + moreRelationships + "</Relationships>";
    // With the namespace of a workbook's own elements on the root, as every program writes a part.
    const auto inSpreadsheetNamespace = [](QByteArray part) {
        qsizetype name = 1;
        while (name < part.size() && !QByteArray(" />").contains(part[name]))
            ++name;
        return part.insert(name, R"( xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")");
    };
    const QByteArray book = inSpreadsheetNamespace(
        R"(<workbook xmlns:r="r"><sheets><sheet name="Ceník" r:id="r1"/></sheets></workbook>)");
    const QByteArray ownSheet = inSpreadsheetNamespace(sheet);
    const QByteArray ownStrings = strings.isNull() ? QByteArray() : inSpreadsheetNamespace(strings);
    const QByteArray ownStyles = styles.isNull() ? QByteArray() : inSpreadsheetNamespace(styles);
    const std::pair<const char*, const QByteArray*> parts[] = {{"xl/_rels/workbook.xml.rels", &relationships},
                                                               {"xl/workbook.xml", &book},
                                                               {"xl/worksheets/sheet1.xml", &ownSheet},
                                                               {"xl/sharedStrings.xml", &ownStrings},
                                                               {"xl/styles.xml", &ownStyles}};
    for (const auto& [name, content] : parts) {
        if (content->isNull())
            continue;
        zip_source_t* source = zip_source_buffer(archive, content->data(), zip_uint64_t(content->size()), 0);
        const zip_int64_t index = zip_file_add(archive, name, source, 0);
        ASSERT_GE(index, 0);
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, zip_uint32_t(level));
    }
    ASSERT_EQ(zip_close(archive), 0);
}

/// What reading a hostile workbook may cost at most. The sanitizers keep freed memory for a while, keep
/// shadows of what is used, and make every step slower, so they are given more; the bounds still tell a
/// bounded reading from one that grows with the file.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int mostMegabytes = 1600;
constexpr int mostMilliseconds = 60'000;
#else
constexpr int mostMegabytes = 300;
constexpr int mostMilliseconds = 15'000;
#endif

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

TEST(Xls, ThatIsTooLargeIsRefusedSayingWhatOfItIsTooLarge)
{
    using namespace xlsbook;
    const QTemporaryDir folder;
    // More shared texts than the reader keeps, of a letter each, in records of some 8 kB as Excel writes
    // them.
    constexpr quint32 texts = mostCells + 1;
    const QByteArray letter = QByteArray::fromHex("01000041");
    QByteArray header(8, '\0');
    qToLittleEndian(texts, header.data());
    qToLittleEndian(texts, header.data() + 4);
    QByteArray sharedRecords;
    constexpr quint32 perRecord = 2048;
    for (quint32 at = 0; at < texts; at += perRecord) {
        const QByteArray body = letter.repeated(int(std::min(perRecord, texts - at)));
        sharedRecords += at == 0 ? record(0x00FC, header + body) : record(0x003C, body);
    }
    XlsBookSpec many{.sheets = {{.name = "Ceník", .records = number(1, 1, 7)}}};
    many.globals = sharedRecords;
    try {
        openedXls(folder, xlsBook(many));
        ADD_FAILURE() << "read whole";
    } catch (const WorkbookTooLarge& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("sdílených textů"));
    }

    // A long text that a merged area gives to each of its cells, whose copies take more memory than the
    // process that reads the workbook may take.
    const QByteArray merging = text(1, 1, QString(4000, 'x')) + merged(1, 1, 200, 100);
    try {
        openedXls(folder, xlsBookOf(merging))->sheet(0);
        ADD_FAILURE() << "read whole";
    } catch (const WorkbookTooLarge& error) {
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
        EXPECT_THAT(error.what(), testing::HasSubstr("jeho buňky by zabraly víc než"));
        EXPECT_THAT(error.what(),
                    testing::HasSubstr("osminu paměti, kterou smí zabrat program, jenž sešit .xls"));
#else
        // Under the sanitizers the reader has no bound of its address space, and hands back more than the
        // program takes.
        EXPECT_THAT(error.what(), testing::HasSubstr("po přečtení víc než 64 MB dat"));
#endif
    }
}

TEST(Xls, WhoseMergedAreasCoverMoreThanASheetIsRefusedInBoundedTime)
{
    using namespace xlsbook;
    // Areas of a million cells each, over and over, which no spreadsheet lets overlap.
    QByteArray records = text(1, 1, "Šroub");
    for (int area = 0; area < 200; ++area)
        records += merged(1, 1, 4096, 255);
    const QTemporaryDir folder;
    const QString path = folder.filePath("sloucene.xls");
    putFile(path, xlsBookOf(records));
    QElapsedTimer time;
    time.start();
    EXPECT_THROW(Workbook::open(path)->sheet(0), WorkbookTooLarge);
    EXPECT_LT(time.elapsed(), 1000);
}

TEST(Xls, OfManyHiddenSheetsIsOfferedInTimeThatGrowsWithThem)
{
    using namespace xlsbook;
    // 4 MB of sheets, each hidden but the last, whose search among the hidden ones took seconds for each.
    XlsBookSpec spec;
    for (int index = 0; index < 100'000; ++index)
        spec.sheets.push_back({.name = QString::number(index), .hidden = true, .wholeRange = false});
    spec.sheets.back().hidden = false;
    const QTemporaryDir folder;
    QElapsedTimer time;
    time.start();
    const auto book = openedXls(folder, xlsBook(spec));
    const QStringList names = book->sheetNames();
    ASSERT_EQ(names.size(), 100'000);
    int hidden = 0;
    for (int index = 0; index < names.size(); ++index)
        hidden += book->isHidden(index);
    EXPECT_EQ(hidden, 99'999);
    EXPECT_FALSE(book->isHidden(99'999));
    EXPECT_LT(time.elapsed(), mostMilliseconds / 5);
}

/// Bounds what a sheet may take as a computer of little memory does, while it lasts.
class LittleMemory {
public:
    explicit LittleMemory(qint64 bytes) { limitWorkbookMemory(bytes); }
    ~LittleMemory() { limitWorkbookMemory(std::nullopt); }
    LittleMemory(const LittleMemory&) = delete;
    LittleMemory& operator=(const LittleMemory&) = delete;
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
    // What unpacks to far more than it takes, and what takes more memory than the computer gives it.
    const std::pair<std::function<void()>, qint64> cases[] = {
        {[&] { writeXlsx(path, sheetOf(row.repeated(140'000))); }, 0},       // 100 MB of small numbers
        {[&] { writeXlsx(path, sheetOf(row.repeated(25'000))); }, 32 << 20}, // 1 250 000 cells in 20 MB
        {[&] { writeXlsx(path, sheetOf(""), "<sst>" + string.repeated(400'000) + "</sst>"); },
         32 << 20}, // 26 million letters
        {[&] {
             writeXlsx(path, sheetOf(""), "<sst><si><t>" + QByteArray(100 << 20, 'x') + "</t></si></sst>");
         },
         0},
    };
    for (const auto& [write, memoryLimit] : cases) {
        write();
        ASSERT_LT(QFileInfo(path).size(), 1 << 20);
        std::optional<LittleMemory> little;
        if (memoryLimit)
            little.emplace(memoryLimit);
        const MemoryPeak memory;
        const qint64 before = unpackedBytes();
        try {
            Workbook::open(path)->sheet(0);
            ADD_FAILURE() << "read whole";
        } catch (const Error& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr("je příliš velký"));
        }
        // Bounded by what it unpacks, not by the clock, which a loaded computer slows: no more than a part
        // may take, and what the parser asks for at once past it.
        EXPECT_LT(unpackedBytes() - before, largestPart + (1 << 20));
        EXPECT_LT(memory.megabytes(), mostMegabytes);
    }
}

QByteArray sheetOf(const QByteArray& rows)
{
    return "<worksheet><sheetData>" + rows + "</sheetData></worksheet>";
}

TEST(Xlsx, OfMillionsOfStylesInAFewKilobytesIsReadInMemoryOfAFewBytesForEach)
{
    // Six million styles, which took some forty bytes each, the last of them a date's; the sanitizers, whose
    // bound of memory tells nothing here, read fewer, as they read everything slower.
    const QTemporaryDir folder;
    const QString path = folder.filePath("styly.xlsx");
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    constexpr int styles = 1'000'000;
#else
    constexpr int styles = 6'000'000;
#endif
    writeXlsx(path,
              sheetOf(R"(<row r="1"><c r="A1" s=")" + QByteArray::number(styles - 1)
                      + R"("><v>46082</v></c><c r="B1" s="5"><v>7</v></c></row>)"),
              "<sst/>", {}, 9,
              "<styleSheet><cellXfs>" + QByteArray("<xf/>").repeated(styles - 1)
                  + R"(<xf numFmtId="14"/></cellXfs></styleSheet>)");
    ASSERT_LT(QFileInfo(path).size(), 1 << 20);
    // What it takes beyond what the process holds already, which under the sanitizers is what they keep of
    // the tests before.
    const MemoryPeak memory;
    const int before = memory.megabytes();
    const Worksheet sheet = Workbook::open(path)->sheet(0);
    EXPECT_EQ(sheet.at(1, 1).kind(), SheetCell::Kind::Date);
    EXPECT_EQ(sheet.at(1, 2).figure(), 7);
    EXPECT_LT(memory.megabytes() - before, mostMegabytes / 2);
}

TEST(Xlsx, OfAWholesalersPriceListOfManyRowsIsReadWhole)
{
    // 300 000 rows as a program writes them with their texts inline: a sheet of some 80 MB, packed to a tenth
    // of that, and 1 500 000 cells.
    constexpr int rows = 300'000;
    QByteArray data;
    data.reserve(qsizetype(rows) * 280);
    for (int row = 1; row <= rows; ++row) {
        const QByteArray number = QByteArray::number(row);
        data += "<row r=\"" + number + "\"><c r=\"A" + number + "\" t=\"inlineStr\"><is><t>ZB"
                + QByteArray::number(row).rightJustified(7, '0') + "</t></is></c><c r=\"B" + number
                + "\" t=\"inlineStr\"><is><t>Šroub M" + QByteArray::number(row % 50) + " x "
                + QByteArray::number(row % 200) + " mm pozink</t></is></c><c r=\"C" + number
                + "\" t=\"inlineStr\"><is><t>ks</t></is></c><c r=\"D" + number + "\" t=\"n\"><v>"
                + QByteArray::number(row % 997) + ".25</v></c><c r=\"E" + number
                + "\" t=\"n\"><v>21</v></c></row>";
    }
    const QTemporaryDir folder;
    const QString path = folder.filePath("velkoobchod.xlsx");
    writeXlsx(path, sheetOf(data), "<sst/>", {}, 1);
    ASSERT_GT(data.size(), largestPart);
    data.clear();
    data.squeeze();

    const Worksheet sheet = Workbook::open(path)->sheet(0);
    EXPECT_EQ(sheet.cells().size(), std::size_t(5 * rows));
    EXPECT_EQ(sheet.lastRow(), rows);
    EXPECT_EQ(sheet.at(1, 1).text(), "ZB0000001");
    EXPECT_EQ(sheet.at(rows, 1).text(), "ZB0300000");
    EXPECT_EQ(sheet.at(rows, 2).text(), "Šroub M0 x 0 mm pozink");
    EXPECT_EQ(sheet.at(rows, 4).figure(), 900.25_d); // 300 000 = 300 · 997 + 900
    EXPECT_EQ(sheet.at(rows / 2, 5).figure(), 21);
}

TEST(Xlsx, ThatIsDamagedInACellIsRefusedRatherThanReadAsAnotherValue)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("cenik.xlsx");
    const QByteArray strings = "<sst><si><t>Židle</t></si></sst>";
    writeXlsx(path,
              sheetOf(R"(<row r="2"><c r="A2" t="s"><v>0</v></c><c r="B2"><v>1.5E-3</v></c></row>)"
                      R"(<row><c><v> 7 </v></c><c r="C3"><v>-0</v></c></row>)"),
              strings);
    const Worksheet sound = Workbook::open(path)->sheet(0);
    EXPECT_EQ(sound.at(2, 1).text(), "Židle");
    EXPECT_EQ(sound.at(2, 2).figure(), 0.0015_d);
    EXPECT_EQ(sound.at(3, 1).figure(), 7) << "a row without its number follows the one before";
    EXPECT_EQ(sound.at(3, 3).figure(), 0);

    const char* damaged[] = {
        R"(<row r="1"><c r="A1"><v>12O</v></c></row>)",
        R"(<row r="1"><c r="A1"><v>1,5</v></c></row>)",
        R"(<row r="1"><c r="A1"><v>nan</v></c></row>)",
        R"(<row r="1"><c r="A1"><v>-inf</v></c></row>)",
        R"(<row r="1"><c r="A1"><v>1e400</v></c></row>)",
        R"(<row r="1"><c r="A1" t="s"><v>1</v></c></row>)",
        R"(<row r="1"><c r="A1" t="s"><v>-1</v></c></row>)",
        R"(<row r="1"><c r="A1" t="s"><v>x</v></c></row>)",
        R"(<row r="-5"><c><v>1</v></c></row>)",
        R"(<row r="99999999999"><c><v>1</v></c></row>)",
        R"(<row r="1048577"><c><v>1</v></c></row>)",
        R"(<row r="2x"><c><v>1</v></c></row>)",
        R"(<row r="1"><c r="A1" t="x"><v>1</v></c></row>)",
    };
    for (const char* row : damaged) {
        writeXlsx(path, sheetOf(row), strings);
        try {
            Workbook::open(path)->sheet(0);
            ADD_FAILURE() << "read: " << row;
        } catch (const Error& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr("poškozený")) << row;
        }
    }
}

TEST(Xlsx, NamesTheCellOfATextThatItDoesNotHoldAndThePartThatItLacks)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("cenik.xlsx");
    const auto refusal = [&](const QByteArray& strings, const QByteArray& relationships = {}) {
        writeXlsx(path, sheetOf(R"(<row r="2"><c r="A2"><v>1</v></c><c r="B2" t="s"><v>7</v></c></row>)"),
                  strings, relationships);
        try {
            Workbook::open(path)->sheet(0);
            return std::string("read");
        } catch (const Error& error) {
            return error.text().toStdString();
        }
    };
    EXPECT_EQ(
        refusal("<sst><si><t>Židle</t></si></sst>"),
        "List sešitu je poškozený: buňka B2 má být 8. ze sdílených textů sešitu, ale sešit jich má jen 1.");
    EXPECT_EQ(
        refusal("<sst/>"),
        "List sešitu je poškozený: buňka B2 má být 8. ze sdílených textů sešitu, ale sešit jich nemá žádný.");
    EXPECT_EQ(refusal("<sst/>", R"(<Relationship Id="r3" Target="styles.xml" Type="x/styles"/>)"),
              "Sešit je poškozený: chybí v něm část xl/styles.xml, na kterou odkazuje.");
    EXPECT_EQ(refusal("<sst/>", R"(<Relationship Id="r3" Target="../styly.xml" Type="x/styles"/>)"),
              "Sešit je poškozený: chybí v něm část styly.xml, na kterou odkazuje.");
    EXPECT_EQ(refusal(QByteArray()), "Sešit je poškozený: chybí v něm část xl/sharedStrings.xml, na kterou "
                                     "odkazuje, a v ní text buňky B2.");
}

TEST(Xlsx, WhoseCellsAreAllNumbersIsReadWithoutThePartOfTextsThatItNames)
{
    // As a program writes a table of codes and prices without a header: the relationships name the texts,
    // and no cell is one.
    const QTemporaryDir folder;
    const QString path = folder.filePath("cenik.xlsx");
    writeXlsx(path,
              sheetOf(R"(<row r="1"><c r="A1" t="n"><v>1001</v></c><c r="B1" t="n"><v>12.5</v></c></row>)"
                      R"(<row r="2"><c r="A2" t="n"><v>1002</v></c><c r="B2" t="n"><v>99.9</v></c></row>)"),
              QByteArray());
    const Worksheet sheet = Workbook::open(path)->sheet(0);
    EXPECT_EQ(sheet.cells().size(), 4U);
    EXPECT_EQ(sheet.at(1, 1).figure(), 1001);
    EXPECT_EQ(sheet.at(2, 2).figure(), 99.9_d);
}

TEST(Xlsx, GivesAFormulaWhoseResultItDoesNotHoldAsSuch)
{
    // Programs that write workbooks without reckoning them leave out the result, which a spreadsheet works
    // out once it opens the file; read as an empty cell, a price would be 0.
    const QTemporaryDir folder;
    const QString path = folder.filePath("vzorce.xlsx");
    writeXlsx(path, sheetOf(R"(<row r="1"><c r="A1"><f>B1*2</f></c><c r="B1"><v>2</v></c></row>)"
                            R"(<row r="2"><c r="A2"><f t="shared" si="0"/></c></row>)"
                            R"(<row r="3"><c r="A3" t="str"><f>IF(B3,"","x")</f><v></v></c></row>)"
                            R"(<row r="4"><c r="A4"><f>B1*2</f><v>4</v></c></row>)"
                            R"(<row r="5"><c r="A5"><f>D5*1.1</f><v/></c><c r="B5"><f>D5</f><v></v></c>)"
                            R"(<c r="C5" t="b"><f>D5>1</f><v></v></c></row>)"));
    const Worksheet sheet = Workbook::open(path)->sheet(0);
    // A result left empty is no result, except that of a text.
    EXPECT_EQ(sheet.at(5, 1).described(), "vzorec =D5*1.1 bez uloženého výsledku");
    EXPECT_EQ(sheet.at(5, 1).figure(), std::nullopt);
    EXPECT_EQ(sheet.at(5, 2).described(), "vzorec =D5 bez uloženého výsledku");
    EXPECT_EQ(sheet.at(5, 3).kind(), SheetCell::Kind::Formula);
    EXPECT_EQ(sheet.at(1, 1).described(), "vzorec =B1*2 bez uloženého výsledku");
    EXPECT_EQ(sheet.at(1, 1).figure(), std::nullopt);
    EXPECT_EQ(sheet.at(1, 1).text(), "");
    EXPECT_EQ(sheet.at(2, 1).described(), "vzorec bez uloženého výsledku");
    EXPECT_EQ(sheet.at(2, 1).figure(), std::nullopt);
    // An empty text is a result, which a text field reads as empty and a figure refuses.
    EXPECT_EQ(sheet.at(3, 1).text(), "");
    EXPECT_EQ(sheet.at(3, 1).figure(), std::nullopt);
    EXPECT_EQ(sheet.at(3, 1).described(), "vzorec =IF(B3,\"\",\"x\") s prázdným textem jako výsledkem");
    EXPECT_EQ(sheet.at(4, 1).figure(), 4);
}

TEST(Xlsx, ThatGivesARowOrACellTwiceOrInAnotherRowIsRefusedNamingIt)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("cenik.xlsx");
    const std::pair<const char*, const char*> damaged[] = {
        {R"(<row r="2"><c r="A2"><v>1</v></c></row><row r="2"><c r="B2"><v>2</v></c></row>)",
         "řádek 2 je v něm dvakrát"},
        {R"(<row r="3"><c r="A3"><v>1</v></c></row><row r="2"/><row><c><v>2</v></c></row>)",
         "řádek 3 je v něm dvakrát"},
        {R"(<row r="2"><c r="A2"><v>1</v></c><c r="A2"><v>2</v></c></row>)", "buňka A2 je v něm dvakrát"},
        {R"(<row r="2"><c r="B2"><v>1</v></c><c r="A2"><v>2</v></c><c><v>3</v></c></row>)",
         "buňka B2 je v něm dvakrát"},
        {R"(<row r="2"><c r="A2"><v>1</v></c><c r="B3"><v>2</v></c></row>)", "buňka B3 je zapsána v řádku 2"},
        // Of two values of one cell, one would be lost as well.
        {R"(<row r="2"><c r="A2"><v>1</v></c><c r="B2"><v>500</v><v>0</v></c></row>)",
         "buňka B2 má dvě hodnoty"},
        {R"(<row r="2"><c r="C2" t="str"><v>A</v><is><t>B</t></is></c></row>)", "buňka C2 má dvě hodnoty"},
        {R"(<row r="2"><c r="D2"><f>E2*2</f><f>E2</f><v>2</v></c></row>)", "buňka D2 má dva vzorce"},
    };
    for (const auto& [rows, fault] : damaged) {
        writeXlsx(path, sheetOf(rows));
        try {
            Workbook::open(path)->sheet(0);
            ADD_FAILURE() << "read: " << rows;
        } catch (const Error& error) {
            EXPECT_EQ(error.text(), QString("List sešitu je poškozený: %1.").arg(fault)) << rows;
        }
    }
    for (const char* reference : {"A", "2", "A02", "AAAA2", "A2B"}) {
        writeXlsx(path,
                  sheetOf(QString(R"(<row r="2"><c r="%1"><v>1</v></c></row>)").arg(reference).toUtf8()));
        EXPECT_THROW(Workbook::open(path)->sheet(0), Error) << reference;
    }
    // Rows and cells out of order are still where they say.
    writeXlsx(path, sheetOf(R"(<row r="3"><c r="B3"><v>3</v></c><c r="A3"><v>4</v></c></row>)"
                            R"(<row r="2"><c r="A2"><v>2</v></c></row>)"));
    const Worksheet sheet = Workbook::open(path)->sheet(0);
    EXPECT_EQ(sheet.at(2, 1).figure(), 2);
    EXPECT_EQ(sheet.at(3, 1).figure(), 4);
    EXPECT_EQ(sheet.at(3, 2).figure(), 3);
}

TEST(Xlsx, ThatHoldsAPartThatItReadsTwiceIsRefused)
{
    // Two parts whose names differ in one letter, which is then made the same, in the local headers as in
    // the central directory; the case of a name does not tell two parts apart either. Two pictures of one
    // name carry no cell, and are passed over.
    const QTemporaryDir folder;
    const QString path = folder.filePath("cenik.xlsx");
    writeXlsx(path, sheetOf(R"(<row r="2"><c r="A2"><v>1</v></c></row>)"));
    const QByteArray sound = contentOf(path);
    const std::tuple<const char*, const char*, bool> others[] = {
        {"xl/worksheets/sheet9.xml", "xl/worksheets/sheet1.xml", true},
        {"xl/worksheets/sheet9.xml", "XL/Worksheets/Sheet1.xml", true},
        {"xl/media/image9.png", "xl/media/image1.png", false},
    };
    for (const auto& [added, other, isRefused] : others) {
        zip_t* archive = zip_open(qPrintable(path), 0, nullptr);
        const QByteArray sheet = sheetOf(R"(<row r="2"><c r="A2"><v>2</v></c></row>)");
        for (const char* name : {added, "xl/media/image1.png"})
            zip_file_add(archive, name,
                         zip_source_buffer(archive, sheet.data(), zip_uint64_t(sheet.size()), 0), 0);
        ASSERT_EQ(zip_close(archive), 0);
        putFile(path, contentOf(path).replace(added, other));
        try {
            const Worksheet read = Workbook::open(path)->sheet(0);
            EXPECT_FALSE(isRefused) << "read: " << other;
            EXPECT_EQ(read.at(2, 1).figure(), 1) << other;
        } catch (const Error& error) {
            EXPECT_TRUE(isRefused) << other << ": " << error.what();
            EXPECT_THAT(error.what(), testing::HasSubstr("je v něm dvakrát")) << other;
        }
        putFile(path, sound);
    }
}

TEST(Xlsx, ThatNestsDeepIsRefusedAndOneThatNamesAPartOverAndOverReadsItOnceInBoundedMemory)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("hluboky.xlsx");
    QByteArray relationships;
    for (int index = 0; index < 200; ++index)
        relationships +=
            QString(R"(<Relationship Id="s%1" Target="sharedStrings.xml" Type="x/sharedStrings"/>)")
                .arg(index)
                .toUtf8();
    // Nested too deep in the sheet's data, or in a cell's text, which is refused where it goes too deep; and
    // 60 MB of texts named 200 times, which is a sound workbook whose texts are read once.
    const std::pair<std::function<void()>, bool> cases[] = {
        {[&] { writeXlsx(path, sheetOf(QByteArray("<a>").repeated(20 << 20))); }, true},
        {[&] { writeXlsx(path, sheetOf("<row><c><is>" + QByteArray("<b>").repeated(20 << 20))); }, true},
        {[&] {
             writeXlsx(path, sheetOf(R"(<row r="1"><c r="A1"><v>7</v></c></row>)"),
                       "<sst>" + QByteArray(60 << 20, ' ') + "</sst>", relationships);
         },
         false},
    };
    for (const auto& [write, isRefused] : cases) {
        write();
        ASSERT_LT(QFileInfo(path).size(), 1 << 20);
        const MemoryPeak memory;
        const qint64 before = unpackedBytes();
        std::optional<QString> refusal;
        std::optional<Worksheet> sheet;
        try {
            sheet = Workbook::open(path)->sheet(0);
        } catch (const Error& error) {
            refusal = error.text();
        }
        if (isRefused) {
            EXPECT_EQ(refusal,
                      "Soubor není sešit typu Microsoft Excel, je poškozený nebo je chráněn heslem.");
        } else {
            EXPECT_EQ(refusal, std::nullopt);
            ASSERT_TRUE(sheet.has_value());
            EXPECT_EQ(sheet->at(1, 1).figure(), 7);
        }
        // Bounded by what it unpacks, not by the clock, which a loaded computer slows: a part named again is
        // not read again, and one nested too deep is refused where it goes too deep.
        EXPECT_LT(unpackedBytes() - before, largestPart + (1 << 20));
        EXPECT_LT(memory.megabytes(), mostMegabytes);
    }
}

/// A compound file of one small stream "W" of 66 bytes: the header, and then the sectors 0 to 3: table,
/// directory, table of small sectors, small sectors. The stream lies in the small sectors 2 and 0.
QByteArray compoundFile(std::initializer_list<std::pair<int, qint32>> changes = {})
{
    QByteArray file(5 * 512, '\xFF');
    const auto put = [&](int at, qint32 number) { qToLittleEndian(number, file.data() + at); };
    const auto put16 = [&](int at, quint16 number) { qToLittleEndian(number, file.data() + at); };
    file.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
    for (const auto& [at, number] : {std::pair<int, quint16>{26, 3}, {28, 0xFFFE}, {30, 9}, {32, 6}})
        put16(at, number);
    for (const auto& [at, number] :
         {std::pair{44, 1}, {48, 1}, {56, 4096}, {60, 2}, {64, 1}, {68, -2}, {72, 0}, {76, 0}})
        put(at, number);
    // The table: itself, and three chains of one sector each.
    for (const auto& [at, number] : {std::pair{0, -3}, {4, -2}, {8, -2}, {12, -2}})
        put(512 + at, number);
    // The root, holding the small sectors, the stream, and two unused entries.
    for (const auto& [at, number] :
         {std::pair<int, qint32>{0, 'R'}, {64, 4}, {76, 1}, {116, 3}, {120, 3 * 64}, {124, 0}})
        put(1024 + at, number);
    file[1024 + 66] = 5;
    for (const auto& [at, number] : {std::pair<int, qint32>{0, 'W'}, {64, 4}, {116, 2}, {120, 66}, {124, 0}})
        put(1024 + 128 + at, number);
    file[1024 + 128 + 66] = 2;
    file[1024 + 256 + 66] = file[1024 + 384 + 66] = 0;
    put(1536 + 2 * 4, 0);
    put(1536, -2);
    file.replace(2048, 3, "bcd").replace(2048 + 2 * 64, 64, QByteArray(64, 'a'));
    for (const auto& [at, number] : changes)
        put(at, number);
    return file;
}

TEST(CompoundFile, FindsAStreamAndRefusesAStructureThatDoesNotFitTheFile)
{
    EXPECT_EQ(compoundStream(compoundFile(), "w"), QByteArray(64, 'a') + "bc");
    EXPECT_EQ(compoundStream(compoundFile(), "other"), QByteArray());

    // A stream is read to its size: the chain may run on past it, into sectors of another stream, or into
    // sectors that none uses, as some programs write it.
    const std::pair<const char*, QByteArray> sound[] = {
        {"a chain of small sectors past the stream's size", compoundFile({{1536, 1}, {1536 + 4, -2}})},
        {"a chain of small sectors running on in a circle", compoundFile({{1536, 2}})},
        {"a chain of small sectors running on past the small sectors", compoundFile({{1536, 3}})},
        {"the root's chain running on into the sector of the small sectors' table",
         compoundFile({{512 + 12, 2}})},
        {"the root's chain running on into a free sector", compoundFile({{512 + 12, -1}})},
        // The small sectors of the stream lie in the root's one sector.
        {"the root's small sectors said to be more than its chain holds",
         compoundFile({{1024 + 120, 4 * 512}})},
    };
    for (const auto& [label, file] : sound)
        EXPECT_EQ(compoundStream(file, "w"), QByteArray(64, 'a') + "bc") << label;

    // A second small stream "C", in the small sectors 9 and 10, past the 8 that the root's one sector holds
    // although the root says it holds 32: the file is read while that stream is not.
    const QByteArray beyond = compoundFile({{1024 + 120, 4 * 512},
                                            {1024 + 128 + 72, 2},
                                            {1024 + 256, 'C'},
                                            {1024 + 256 + 64, 4 | 2 << 16},
                                            {1024 + 256 + 116, 9},
                                            {1024 + 256 + 120, 114},
                                            {1024 + 256 + 124, 0},
                                            {1536 + 9 * 4, 10},
                                            {1536 + 10 * 4, -2}});
    const CompoundFile file(beyond);
    EXPECT_EQ(file.stream("W"), QByteArray(64, 'a') + "bc");
    EXPECT_THROW(file.stream("C"), Error);
    // So is one beside a stream of the large sectors, "P" of 4 096 bytes, whose chain begins past the sectors
    // of the file: the properties that a program writes may be damaged where the workbook is not.
    const CompoundFile unreadable(compoundFile({{1024 + 128 + 72, 2},
                                                {1024 + 256, 'P'},
                                                {1024 + 256 + 64, 4 | 2 << 16},
                                                {1024 + 256 + 116, 4},
                                                {1024 + 256 + 120, 4096},
                                                {1024 + 256 + 124, 0}}));
    EXPECT_EQ(unreadable.stream("W"), QByteArray(64, 'a') + "bc");
    EXPECT_THROW(unreadable.stream("P"), Error);

    const std::pair<const char*, QByteArray> damaged[] = {
        {"a chain of small sectors in a circle", compoundFile({{1536 + 2 * 4, 2}})},
        {"a stream longer than its chain", compoundFile({{1024 + 128 + 120, 130}})},
        {"a small sector past the small sectors", compoundFile({{1536 + 2 * 4, 3}})},
        {"the root's chain through the directory's sector", compoundFile({{1024 + 116, 1}, {512 + 4, 3}})},
        {"the directory past the end of the file", compoundFile({{48, 4}})},
        {"the directory in the sector of the table", compoundFile({{48, 0}})},
        {"the small sectors in the directory's sector", compoundFile({{1024 + 116, 1}})},
        {"a directory entry that leads back to itself", compoundFile({{1024 + 128 + 68, 1}})},
        {"a directory entry that names one past the directory", compoundFile({{1024 + 128 + 72, 4}})},
        {"a directory entry leading to an unused one", compoundFile({{1024 + 128 + 72, 2}})},
        {"no table", compoundFile({{44, 0}})},
        {"more tables than the header names", compoundFile({{44, 2}})},
        {"a table of small sectors of two sectors", compoundFile({{64, 2}})},
        {"another sector size", compoundFile({{28, 0x0008FFFE}})},
        {"another signature", compoundFile({{4, 0}})},
        {"the directory's chain into a free sector", compoundFile({{512 + 4, -1}})},
    };
    for (const auto& [label, file] : damaged)
        EXPECT_THROW(compoundStream(file, "w"), Error) << label;
}

/// A compound file whose directory lists that many empty streams "s0", "s1" … at its top, each the right
/// neighbour of the one before: the header, the sectors of the table, and then those of the directory. The
/// header names 109 sectors of the table at most, which give some 55 000 streams; more give no file.
QByteArray compoundFileOfStreams(int count)
{
    const auto put = [](QByteArray& bytes, qsizetype at, quint32 number) {
        qToLittleEndian(number, bytes.data() + at);
    };
    constexpr quint32 none = 0xFFFFFFFF, endOfChain = 0xFFFFFFFE;
    QByteArray directory((count + 1) * 128, '\0');
    const auto entry = [&](int index, const QString& name, char type, quint32 right, quint32 child) {
        const qsizetype at = index * 128;
        for (int letter = 0; letter < name.size(); ++letter)
            qToLittleEndian(quint16(name[letter].unicode()), directory.data() + at + letter * 2);
        qToLittleEndian(quint16((name.size() + 1) * 2), directory.data() + at + 64);
        directory[at + 66] = type;
        put(directory, at + 68, none);
        put(directory, at + 72, right);
        put(directory, at + 76, child);
        put(directory, at + 116, endOfChain);
    };
    entry(0, "Root Entry", 5, none, 1);
    for (int index = 1; index <= count; ++index)
        entry(index, QString("s%1").arg(index - 1), 2, index < count ? quint32(index + 1) : none, none);
    directory.append((512 - directory.size() % 512) % 512, '\0');
    const int directorySectors = int(directory.size() / 512);
    int tableSectors = 1;
    while (tableSectors * 128 < tableSectors + directorySectors)
        ++tableSectors;
    if (tableSectors > 109)
        return {};
    QByteArray table(tableSectors * 512, '\xFF');
    for (int sector = 0; sector < tableSectors + directorySectors; ++sector)
        put(table, sector * 4,
            sector < tableSectors                          ? 0xFFFFFFFD
            : sector + 1 < tableSectors + directorySectors ? quint32(sector + 1)
                                                           : endOfChain);
    QByteArray header(512, '\xFF');
    header.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
    header.replace(8, 36, QByteArray(36, '\0'));
    for (const auto& [at, number] : {std::pair{26, 3}, {28, 0xFFFE}, {30, 9}, {32, 6}})
        qToLittleEndian(quint16(number), header.data() + at);
    for (const auto& [at, number] : {std::pair<int, quint32>{44, tableSectors},
                                     {48, tableSectors},
                                     {52, 0},
                                     {56, 4096},
                                     {60, endOfChain},
                                     {64, 0},
                                     {68, endOfChain},
                                     {72, 0}})
        put(header, at, number);
    for (int sector = 0; sector < tableSectors; ++sector)
        put(header, 76 + sector * 4, quint32(sector));
    return header + table + directory;
}

TEST(CompoundFile, OfManyStreamsIsReadInTimeThatGrowsWithItsSize)
{
    // 6 MB of a directory, which a search of the streams read before for each stream took 13 s over.
    const QByteArray file = compoundFileOfStreams(50'000);
    ASSERT_GT(file.size(), 6'000'000);
    QElapsedTimer time;
    time.start();
    EXPECT_NO_THROW(CompoundFile{file});
    EXPECT_THROW(readXls(file), Error) << "no workbook among them";
    EXPECT_LT(time.elapsed(), mostMilliseconds / 5);
}

TEST(Xlsx, GivesErrorsLogicalValuesAndDatesAsSuch)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("cenik.xlsx");
    writeXlsx(path,
              sheetOf(R"(<row r="1"><c r="A1" t="e"><f>1/0</f><v>#DIV/0!</v></c><c r="B1" t="b"><v>0</v></c>)"
                      R"(<c r="C1" t="d"><v>2026-03-14T00:00:00</v></c><c r="D1" t="str"><f>"1234.50"</f>)"
                      R"(<v>1234.50</v></c><c r="E1" s="1"><v>46095.5</v></c></row>)"),
              "<sst/>", R"(<Relationship Id="r3" Target="styles.xml" Type="x/styles"/>)");
    zip_t* archive = zip_open(qPrintable(path), 0, nullptr);
    const QByteArray styles =
        R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><cellXfs><xf numFmtId="0"/><xf numFmtId="22"/></cellXfs></styleSheet>)";
    zip_file_add(archive, "xl/styles.xml",
                 zip_source_buffer(archive, styles.data(), zip_uint64_t(styles.size()), 0), 0);
    ASSERT_EQ(zip_close(archive), 0);

    const Worksheet sheet = Workbook::open(path)->sheet(0);
    const std::pair<int, const char*> cells[] = {{1, "chybovou hodnotu #DIV/0!"},
                                                 {2, "logickou hodnotu NEPRAVDA"},
                                                 {3, "datum 14.03.2026"},
                                                 {5, "datum 14.03.2026 12:00:00"}};
    for (const auto& [column, described] : cells) {
        EXPECT_EQ(sheet.at(1, column).described(), described);
        EXPECT_EQ(sheet.at(1, column).figure(), std::nullopt) << described;
        EXPECT_EQ(sheet.at(1, column).text(), "") << described;
    }
    EXPECT_EQ(sheet.at(1, 4).figure(), 1234.5_d) << "a formula whose result is a text";
}

TEST(Workbooks, TellTheCurrencyThatANumbersFormatShowsBesideIt)
{
    const std::pair<const char*, const char*> formats[] = {
        {"#,##0.00\\ [$€-1]", "€"},
        {"[$€-407] #,##0.00;-[$€-407] #,##0.00", "€"},
        {"[$EUR ]#,##0.00_-", "EUR"},
        {"#,##0.00\\ \"Kč\";[Red]\\-#,##0.00\\ \"Kč\"", "Kč"},
        {"#,##0.00\\ \\K\\č", "Kč"},
        {"\"$\"#,##0.00", "$"},
        {"$#,##0_);($#,##0)", "$"},
        {"0.00;\\-0.00\\ \"USD\"", "USD"},
        {"#,##0 \"zł\"", "zł"},
        {"£#,##0.00", "£"},
        // A locale, a colour, a unit or a percentage shows no currency.
        {"[$-405]#,##0.00", ""},
        {"[$-F800]dddd\\,\\ mmmm\\ dd\\,\\ yyyy", ""},
        {"[Red]#,##0.00", ""},
        {"#,##0\\ \"ks\"", ""},
        {"0 \"KUS\"", ""},
        {"0.00%", ""},
        // The fourth section, and one with @, show a text, not the number.
        {"0.00;-0.00;0;\"EUR \"@", ""},
        {"\"€\"@", ""},
        {"0.00;-0.00;\"-\" [$€-1]", "€"},
        {"General", ""},
        {"", ""},
    };
    for (const auto& [format, currency] : formats)
        EXPECT_EQ(currencyOf(QString::fromUtf8(format)), QString::fromUtf8(currency)) << format;
}

TEST(Workbooks, KeepTheCurrencyOfAFormatOnceForAllItsCells)
{
    // A sheet holds up to a million cells, so a cell keeps one text, which a number's currency is: the cells
    // of one format share it.
    EXPECT_LE(sizeof(SheetCell), sizeof(QString) + 16);
    using namespace xlsbook;
    const QTemporaryDir folder;
    const XlsBookSpec spec{
        .sheets = {{.name = "Ceník",
                    .records = number(1, 1, 12.5, 1) + number(2, 1, 7, 1) + number(3, 1, 8, 0)}},
        .cellFormats = {0, 164},
        .formatCodes = {{164, "[$€-407] #,##0.00"}}};
    const Worksheet xls = openedXls(folder, xlsBook(spec))->sheet(0);
    const QString path = folder.filePath("eura.xlsx");
    writeXlsx(path,
              sheetOf(R"(<row r="1"><c r="A1" s="1"><v>12.5</v></c></row><row r="2"><c r="A2" s="1">)"
                      R"(<v>7</v></c></row><row r="3"><c r="A3"><v>8</v></c></row>)"),
              "<sst/>", R"(<Relationship Id="r3" Target="styles.xml" Type="x/styles"/>)");
    zip_t* archive = zip_open(qPrintable(path), 0, nullptr);
    const QByteArray styles =
        R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><numFmts>)"
        R"(<numFmt numFmtId="164" formatCode="[$€-407] #,##0.00"/></numFmts><cellXfs><xf numFmtId="0"/>)"
        R"(<xf numFmtId="164"/></cellXfs></styleSheet>)";
    zip_file_add(archive, "xl/styles.xml",
                 zip_source_buffer(archive, styles.data(), zip_uint64_t(styles.size()), 0), 0);
    ASSERT_EQ(zip_close(archive), 0);
    const Worksheet xlsx = Workbook::open(path)->sheet(0);
    for (const Worksheet* sheet : {&xls, &xlsx}) {
        const Worksheet::Cells& cells = sheet->cells();
        ASSERT_EQ(cells.size(), 3U);
        EXPECT_EQ(cells[0].second.described(), "číslo 12,5 ve formátu měny „€“");
        EXPECT_EQ(cells[1].second.described(), "číslo 7 ve formátu měny „€“");
        EXPECT_EQ(cells[0].second.currency().constData(), cells[1].second.currency().constData());
        EXPECT_EQ(cells[2].second.described(), "číslo 8");
        EXPECT_EQ(cells[2].second.shown(), "");
    }
}

TEST(Workbooks, ShowADateOrATimeAsASpreadsheetShowsIt)
{
    // The day 1 is 1.1.1900 and the day 60 the 29.2.1900 that a spreadsheet counts although 1900 had none; a
    // book counting from 1904 begins with the day 0. The fraction is the time of day, to the nearest second.
    // The formats 14 to 22 and 45 to 47 are built in, those from 164 on have their codes.
    struct Case {
        int format;
        QString code;
        double serial;
        bool from1904;
        QString described;
    };
    const Case cases[] = {
        {14, {}, 1, false, "datum 01.01.1900"},
        {14, {}, 59, false, "datum 28.02.1900"},
        {14, {}, 60, false, "datum 29.02.1900"},
        {14, {}, 61, false, "datum 01.03.1900"},
        {14, {}, 46023.75, false, "datum 01.01.2026"},
        {14, {}, 0, false, "datum 00.01.1900"},
        {14, {}, -1, false, "datum -1"},
        {14, {}, 0, true, "datum 01.01.1904"},
        {14, {}, 60, true, "datum 01.03.1904"},
        {15, {}, 1461, true, "datum 01.01.1908"},
        {20, {}, 0.5, false, "čas 12:00:00"},
        {21, {}, 46023.25, false, "čas 06:00:00"},
        {46, {}, 0.25, true, "čas 06:00:00"},
        {21, {}, 0.99999999, false, "čas 00:00:00"},
        {22, {}, 60.5, false, "datum 29.02.1900 12:00:00"},
        {22, {}, 0.5, false, "datum 00.01.1900 12:00:00"},
        {22, {}, 61.99999999, false, "datum 02.03.1900"},
        {22, {}, 1461.5, true, "datum 01.01.1908 12:00:00"},
        {164, "d.m.yyyy", 60, false, "datum 29.02.1900"},
        {164, "yyyy-mm-dd hh:mm:ss", 45000.5, false, "datum 15.03.2023 12:00:00"},
        {164, "[h]:mm", 0.25, false, "čas 06:00:00"},
        {164, "hh:mm", 0.75, false, "čas 18:00:00"},
        {164, "0.00", 60, false, "číslo 60"},
        {0, {}, 60, false, "číslo 60"},
        // Those built in for the East Asian languages show a date, but 32 and 33 a time; a code that the
        // book writes for one says what it shows.
        {27, {}, 46023, false, "datum 01.01.2026"},
        {31, {}, 46023.5, false, "datum 01.01.2026"},
        {34, {}, 46023, false, "datum 01.01.2026"},
        {36, {}, 46023, false, "datum 01.01.2026"},
        {50, {}, 46023, false, "datum 01.01.2026"},
        {58, {}, 46023, true, "datum 02.01.2030"},
        {32, {}, 0.5, false, "čas 12:00:00"},
        {33, {}, 46023.75, false, "čas 18:00:00"},
        {57, "0.00", 60, false, "číslo 60"},
        {26, {}, 60, false, "číslo 60"},
        {59, {}, 60, false, "číslo 60"},
    };
    const QTemporaryDir folder;
    for (const Case& c : cases) {
        const std::string label = QString("%1 %2 of %3%4")
                                      .arg(c.format)
                                      .arg(c.code)
                                      .arg(c.serial, 0, 'g', 12)
                                      .arg(c.from1904 ? " from 1904" : "")
                                      .toStdString();
        xlsbook::XlsBookSpec spec{
            .sheets = {{.name = "Ceník", .records = xlsbook::number(1, 1, c.serial, 1)}},
            .cellFormats = {0, quint16(c.format)},
            .from1904 = c.from1904};
        if (!c.code.isEmpty())
            spec.formatCodes[quint16(c.format)] = c.code;
        EXPECT_EQ(openedXls(folder, xlsBook(spec))->sheet(0).at(1, 1).described(), c.described) << label;

        const QString path = folder.filePath("datum.xlsx");
        writeXlsx(path,
                  sheetOf(QString(R"(<row r="1"><c r="A1" s="1"><v>%1</v></c></row>)")
                              .arg(c.serial, 0, 'g', 17)
                              .toUtf8()),
                  "<sst/>", R"(<Relationship Id="r3" Target="styles.xml" Type="x/styles"/>)");
        const QByteArray formats =
            c.code.isEmpty()
                ? QByteArray()
                : QString(R"(<numFmts count="1"><numFmt numFmtId="%1" formatCode="%2"/></numFmts>)")
                      .arg(c.format)
                      .arg(c.code.toHtmlEscaped())
                      .toUtf8();
        const QByteArray styles =
            R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" + formats
            + QString(R"(<cellXfs><xf numFmtId="0"/><xf numFmtId="%1"/></cellXfs></styleSheet>)")
                  .arg(c.format)
                  .toUtf8();
        const QByteArray book =
            R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="r">)"
            + QByteArray(c.from1904 ? R"(<workbookPr date1904="1"/>)" : "")
            + R"(<sheets><sheet name="Ceník" r:id="r1"/></sheets></workbook>)";
        zip_t* archive = zip_open(qPrintable(path), 0, nullptr);
        ASSERT_NE(archive, nullptr);
        zip_file_add(archive, "xl/styles.xml",
                     zip_source_buffer(archive, styles.data(), zip_uint64_t(styles.size()), 0), 0);
        zip_file_add(archive, "xl/workbook.xml",
                     zip_source_buffer(archive, book.data(), zip_uint64_t(book.size()), 0), ZIP_FL_OVERWRITE);
        ASSERT_EQ(zip_close(archive), 0);
        EXPECT_EQ(Workbook::open(path)->sheet(0).at(1, 1).described(), c.described) << label;
    }
}

TEST(Xlsx, WhosePartSaysItUnpacksPastTheBoundIsRefusedBeforeItIsRead)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("velky.xlsx");
    // 104 MB of rows, which would take seconds to read up to the bound.
    writeXlsx(path, sheetOf(QByteArray("<row><c><v>1</v></c></row>").repeated(4'000'000)));
    QElapsedTimer time;
    time.start();
    EXPECT_THROW(Workbook::open(path)->sheet(0), WorkbookTooLarge);
    EXPECT_LT(time.elapsed(), 1000);
}

TEST(SheetCell, AFigureIsANumberOrAWholeTextThatIsOne)
{
    const std::pair<const char*, std::optional<Decimal>> texts[] = {
        {"1234.50", 1234.5_d},
        {"1.234,50", std::nullopt},
        {"1,234.50", std::nullopt},
        {"12O", std::nullopt},
        {" 21 ", 21},
        {"-3,25", -3.25_d},
        {"+7", 7},
        {",5", 0.5_d},
        {"1 200 000", 1'200'000},
        {"1\u00A0234,5", 1234.5_d},
        {"1 234.5", 1234.5_d},
        {"12 34", std::nullopt},
        {"1234 567", std::nullopt},
        {"21 %", std::nullopt},
        {"1 234,50 Kč", std::nullopt},
        {"Kč 5", std::nullopt},
        {"-", std::nullopt},
        {"1e3", std::nullopt},
        {"1,2,3", std::nullopt},
        {"- 5", std::nullopt},
        {"", 0},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& [text, figure] : texts)
        EXPECT_EQ(SheetCell(QString(text)).figure(), figure) << text;

    EXPECT_EQ(SheetCell(12.5).figure(), 12.5_d);
    EXPECT_EQ(SheetCell(1e20).figure(), std::nullopt);
    EXPECT_EQ(SheetCell().figure(), 0);
    for (const SheetCell& cell :
         {SheetCell::error("#N/A"), SheetCell::logical(true), SheetCell::date("01.03.2026")})
        EXPECT_EQ(cell.figure(), std::nullopt) << qPrintable(cell.described());
}

TEST(SheetCell, ANumberIsATextOfTheDigitsThatItHolds)
{
    const std::pair<double, const char*> numbers[] = {{12.5, "12,5"},
                                                      {12.6, "12,6"},
                                                      {8594001234567, "8594001234567"},
                                                      {-2.00005, "-2,00005"},
                                                      {-0.0, "0"},
                                                      {1234.5000000001, "1234,5000000001"},
                                                      {1e20, "100000000000000000000"},
                                                      {1e-7, "0,0000001"},
                                                      // A spreadsheet shows and keeps 15 digits: a sum
                                                      // that it shows as 0,3 is no code 0,30000000000000004.
                                                      {0.1 + 0.2, "0,3"},
                                                      {1.0 / 3, "0,333333333333333"}};
    for (const auto& [number, text] : numbers)
        EXPECT_EQ(SheetCell(number).text(), text) << number;
    EXPECT_EQ(SheetCell(QString("  DL-1 ")).text(), "DL-1");
}

TEST(SheetCell, ANumberKeepsTheZerosThatItsFormatPadsItWith)
{
    const std::pair<const char*, int> formats[] = {{"00000", 5},
                                                   {"0", 1},
                                                   {"General", 0},
                                                   {"#,##0.00", 1},
                                                   {"000.00;[Red]-000.00", 3},
                                                   {"[Blue]0000_)", 4},
                                                   // A text around the digits is no padding of a code.
                                                   {R"("ART-"00000)", 0},
                                                   {R"(000\-000)", 0},
                                                   {"00000%", 0},
                                                   {"0.00E+00", 0},
                                                   {"dd.mm.yyyy", 0},
                                                   {"@", 0}};
    for (const auto& [format, digits] : formats)
        EXPECT_EQ(paddedDigits(QString(format)), digits) << format;

    const std::tuple<double, int, const char*> numbers[] = {{123, 5, "00123"},
                                                            {123456, 5, "123456"},
                                                            {-12, 5, "-00012"},
                                                            {0, 3, "000"},
                                                            // The fraction stays whole: a price is no code.
                                                            {12.75, 4, "0012,75"},
                                                            {0.5, 2, "00,5"}};
    for (const auto& [number, digits, text] : numbers) {
        EXPECT_EQ(SheetCell(number, digits).text(), text) << number;
        EXPECT_EQ(SheetCell(number, digits).figure(), SheetCell(number).figure()) << number;
    }
}

TEST(Worksheet, GivesAMergedAreaTheContentOfItsFirstCell)
{
    Worksheet sheet;
    sheet.set(2, 2, SheetCell("Šroub M6"));
    sheet.set(3, 3, SheetCell("hidden under the area"));
    sheet.set(5, 1, SheetCell(7.0));
    sheet.merge(2, 2, 3, 3);
    for (const auto& [row, column] : {std::pair{2, 2}, {2, 3}, {3, 2}, {3, 3}})
        EXPECT_EQ(sheet.at(row, column).text(), "Šroub M6") << cellName(row, column).toStdString();
    EXPECT_EQ(sheet.at(4, 2).kind(), SheetCell::Kind::Empty);

    // An area whose first cell is empty shows nothing in its other cells either: the price 7 under it is
    // none that the user sees.
    sheet.merge(4, 1, 5, 1);
    EXPECT_EQ(sheet.at(5, 1).kind(), SheetCell::Kind::Empty);
    EXPECT_EQ(sheet.lastRow(), 3);
    EXPECT_EQ(sheet.cells().size(), 4);

    EXPECT_THROW(sheet.merge(3, 1, 2, 1), Error);
    EXPECT_THROW(sheet.merge(1, 1, lastSheetRow, 16'384), WorkbookTooLarge);
}

TEST(Worksheet, RefusesMergedAreasThatOverlapOrCoverMoreCellsThanASheetHolds)
{
    // The user sees no cell in two areas, and which of them gave it its content would depend on their order.
    Worksheet sheet;
    sheet.set(1, 1, SheetCell("A"));
    sheet.set(2, 2, SheetCell("B"));
    sheet.merge(1, 1, 2, 2);
    try {
        sheet.merge(2, 2, 3, 3);
        ADD_FAILURE() << "overlapping areas were merged";
    } catch (const Error& error) {
        EXPECT_EQ(error.text(), "List sešitu je poškozený: sloučené buňky A1:B2 a B2:C3 se překrývají.");
    }

    // An area given again and again would set a million cells each time: the areas' cells are the sheet's,
    // and count once.
    Worksheet wide;
    wide.set(1, 1, SheetCell("Ceník"));
    wide.merge(1, 1, 1, 16'384);
    EXPECT_THROW(wide.merge(1, 1, 1, 16'384), Error);
    // A price list whose every name is merged over two rows is read in one pass, not sorted again for each
    // area: 200 000 areas once took minutes.
    Worksheet names;
    constexpr int items = 200'000;
    for (int row = 1; row <= 2 * items; ++row) {
        names.set(row, 1, SheetCell(double(row)));
        if (row % 2 == 1)
            names.set(row, 2, SheetCell(QString("Název %1").arg(row)));
    }
    for (int row = 1; row <= 2 * items; row += 2)
        names.merge(row, 2, row + 1, 2);
    EXPECT_EQ(names.cells().size(), 4 * items);
    EXPECT_EQ(names.at(2 * items, 2).text(), QString("Název %1").arg(2 * items - 1));

    Worksheet areas;
    const int rows = mostCells / 16'384;
    for (int row = 1; row <= rows; ++row)
        areas.merge(row, 1, row, 16'384);
    EXPECT_THROW(areas.merge(rows + 1, 1, rows + 1, 2), WorkbookTooLarge);
}

TEST(Worksheet, KeepsTheLaterOfTwoCellsAtOnePlaceWhateverTheirOrder)
{
    Worksheet sheet;
    sheet.set(3, 2, SheetCell("c"));
    sheet.set(1, 1, SheetCell("a"));
    sheet.set(3, 2, SheetCell("d"));
    sheet.set(2, 5, SheetCell("b"));
    sheet.set(1, 1, SheetCell(1.0));
    EXPECT_EQ(sheet.at(1, 1).figure(), 1);
    EXPECT_EQ(sheet.at(3, 2).text(), "d");
    EXPECT_EQ(sheet.lastRow(), 3);
    QStringList order;
    for (const auto& [place, cell] : sheet.cells())
        order << cellName(place.first, place.second);
    EXPECT_EQ(order, QStringList({"A1", "E2", "B3"}));

    // Cells set again and again count once, and cost no more than once each: ten rounds of 100 000 cells
    // would take far more than the memory given, one round a third of it. A text as large as the memory is
    // more than is left.
    const LittleMemory little(16 << 20);
    Worksheet full;
    full.set(3, 2, SheetCell("d"));
    for (int round = 0; round < 10; ++round) {
        for (int row = 100'000; row >= 1; --row)
            full.set(row, 1, SheetCell(double(row)));
    }
    EXPECT_EQ(full.at(100'000, 1).figure(), 100'000);
    EXPECT_EQ(full.at(3, 2).text(), "d");
    full.set(1, 7, SheetCell(QString(2 << 20, u'x')));
    EXPECT_THROW(full.set(2, 7, SheetCell(QString(6 << 20, u'x'))), WorkbookTooLarge);
}

TEST(Worksheet, NamesItsCellsAsASpreadsheetDoes)
{
    const std::tuple<int, int, const char*> cells[] = {
        {14, 3, "C14"}, {1, 26, "Z1"}, {7, 27, "AA7"}, {2, 702, "ZZ2"}, {2, 703, "AAA2"}};
    for (const auto& [row, column, name] : cells) {
        EXPECT_EQ(cellName(row, column), name);
        EXPECT_EQ(columnNumber(QString(name)), column);
    }
}

} // namespace
} // namespace zepo
