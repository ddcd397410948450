#include "platform/error.h"
#include "platform/workbook.h"
#include "tests/support/files.h"
#include "tests/support/xls_book.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <map>
#include <zip.h>

// A workbook in .xlsx as the programs that write one lay it out, and as they may lay it out otherwise.

namespace zepo {
namespace {

const QByteArray spreadsheet = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const QByteArray relationshipTypes = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

using Parts = std::map<QByteArray, QByteArray>;

QByteArray worksheet(const QByteArray& data, const QByteArray& around = {})
{
    return "<worksheet xmlns=\"" + spreadsheet + "\">" + around.left(around.indexOf("|")) + "<sheetData>"
           + data + "</sheetData>" + around.mid(around.indexOf("|") + 1) + "</worksheet>";
}

QByteArray relationship(const QByteArray& id, const QByteArray& type, const QByteArray& target)
{
    return "<Relationship Id=\"" + id + "\" Type=\"" + relationshipTypes + type + "\" Target=\"" + target
           + "\"/>";
}

QByteArray relationships(const QByteArray& content)
{
    return R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)" + content
           + "</Relationships>";
}

/// A workbook of the sheet "Ceník", its texts and styles, in the parts where most programs put them.
Parts workbookOf(const QByteArray& sheet, const QByteArray& strings = "",
                 const QByteArray& styles = "<cellXfs><xf numFmtId=\"0\"/></cellXfs>")
{
    return {
        {"_rels/.rels", relationships(relationship("rId1", "officeDocument", "xl/workbook.xml"))},
        {"xl/workbook.xml",
         "<workbook xmlns=\"" + spreadsheet + "\" xmlns:r=\"" + relationshipTypes.chopped(1)
             + "\"><sheets><sheet name=\"Ceník\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         relationships(relationship("rId1", "worksheet", "worksheets/sheet1.xml")
                       + relationship("rId2", "sharedStrings", "sharedStrings.xml")
                       + relationship("rId3", "styles", "styles.xml"))},
        {"xl/worksheets/sheet1.xml", sheet},
        {"xl/sharedStrings.xml", "<sst xmlns=\"" + spreadsheet + "\">" + strings + "</sst>"},
        {"xl/styles.xml", "<styleSheet xmlns=\"" + spreadsheet + "\">" + styles + "</styleSheet>"},
    };
}

class XlsxPackage : public testing::Test {
protected:
    void write(const Parts& parts)
    {
        zip_t* archive = zip_open(qPrintable(path), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
        ASSERT_NE(archive, nullptr);
        for (const auto& [name, content] : parts) {
            zip_source_t* source =
                zip_source_buffer(archive, content.data(), zip_uint64_t(content.size()), 0);
            ASSERT_GE(zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8), 0);
        }
        ASSERT_EQ(zip_close(archive), 0);
    }

    Worksheet sheet(const Parts& parts, int index = 0)
    {
        write(parts);
        return Workbook::open(path)->sheet(index);
    }

    /// The refusal of the workbook, or "read".
    std::string refusal(const Parts& parts)
    {
        write(parts);
        try {
            Workbook::open(path)->sheet(0);
            return "read";
        } catch (const Error& error) {
            return error.text().toStdString();
        }
    }

    const QTemporaryDir folder;
    const QString path = folder.filePath("cenik.xlsx");
};

TEST_F(XlsxPackage, TakesCellsOnlyFromTheSheetsData)
{
    // A row of an extension, and one inside the sheet's properties, are none that the user sees.
    const QByteArray data =
        R"(<row r="2"><c r="A2" t="inlineStr"><is><t>A</t></is></c>)"
        R"(<c r="B2" t="inlineStr"><is><t>Židle</t><x:t xmlns:x="other">skrytá</x:t></is></c>)"
        R"(<x:c xmlns:x="other" r="C2"><x:v>5</x:v></x:c></row>)";
    const QByteArray around = R"(<sheetPr><row r="3"><c r="A3"><v>7</v></c></row></sheetPr>|)"
                              R"(<extLst><ext uri="{0}"><x:sheetData xmlns:x="other"><x:row r="4">)"
                              R"(<x:c r="A4"><x:v>8</x:v></x:c></x:row></x:sheetData>)"
                              R"(<row xmlns="other" r="5"><c r="A5"><v>9</v></c></row></ext></extLst>)";
    const Worksheet read = sheet(workbookOf(worksheet(data, around)));
    EXPECT_EQ(read.lastRow(), 2);
    EXPECT_EQ(read.at(2, 2).text(), "Židle");
    EXPECT_EQ(read.at(2, 3).kind(), SheetCell::Kind::Empty);
    EXPECT_EQ(read.cells().size(), 2);

    // The strict form of the format has a namespace of its own; a sheet of no namespace holds no cells.
    QByteArray strict = worksheet(data);
    strict.replace(spreadsheet, "http://purl.oclc.org/ooxml/spreadsheetml/main");
    EXPECT_EQ(sheet(workbookOf(strict)).at(2, 2).text(), "Židle");
    EXPECT_EQ(sheet(workbookOf(QByteArray(worksheet(data)).replace(" xmlns=\"" + spreadsheet + "\"", "")))
                  .lastRow(),
              0);
    // Nor are texts of another namespace among the shared ones, which a cell counts.
    const Parts shared = workbookOf(worksheet(R"(<row r="2"><c r="A2" t="s"><v>1</v></c></row>)"),
                                    R"(<x:si xmlns:x="other"><x:t>skrytý</x:t></x:si><si><t>1</t></si>)"
                                    R"(<si><t>Stůl</t></si>)");
    EXPECT_EQ(sheet(shared).at(2, 1).text(), "Stůl");
}

TEST_F(XlsxPackage, RefusesAPartWithADocumentTypeOrInAnEncodingThatThePackageDoesNotTake)
{
    // An entity of the document type could bring in a file, or a price: "1&ext;2" was read as 12.
    const QByteArray doctype = R"(<!DOCTYPE worksheet [<!ENTITY ext SYSTEM "file:///etc/hostname">]>)";
    const QByteArray price =
        worksheet(R"(<row r="2"><c r="A2" t="inlineStr"><is><t>1&ext;2</t></is></c></row>)");
    EXPECT_EQ(
        refusal(workbookOf(doctype + price)),
        "Sešit je poškozený: jeho část xl/worksheets/sheet1.xml má definici typu dokumentu (DTD), kterou "
        "část sešitu mít nesmí.");
    Parts strings = workbookOf(worksheet(""));
    strings["xl/sharedStrings.xml"].prepend("<?xml version=\"1.0\"?><!DOCTYPE sst>");
    EXPECT_THAT(refusal(strings), testing::HasSubstr("část xl/sharedStrings.xml má definici typu dokumentu"));

    // Declared as ISO-8859-1 over the bytes of UTF-8, the name was stored as "Å½luÅ¥ouÄ\u008Dký".
    const QByteArray name =
        worksheet(R"(<row r="2"><c r="A2" t="inlineStr"><is><t>Žluťoučký</t></is></c></row>)");
    EXPECT_EQ(refusal(workbookOf(R"(<?xml version="1.0" encoding="ISO-8859-1"?>)" + name)),
              "Sešit je poškozený: jeho část xl/worksheets/sheet1.xml je zapsaná v kódování ISO-8859-1, ale "
              "část sešitu smí být jen v kódování UTF-8 nebo UTF-16.");
    Parts book = workbookOf(name);
    book["xl/workbook.xml"].prepend(R"(<?xml version="1.0" encoding="windows-1250"?>)");
    EXPECT_THAT(refusal(book), testing::HasSubstr("část xl/workbook.xml je zapsaná v kódování windows-1250"));

    // Both encodings that the package takes are read.
    for (const char* encoding : {"UTF-8", "utf-16"}) {
        const QString declared =
            QString(R"(<?xml version="1.0" encoding="%1"?>)").arg(encoding) + QString::fromUtf8(name);
        QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
        EXPECT_EQ(sheet(workbookOf(encoder(declared))).at(2, 1).text(), "Žluťoučký") << encoding;
    }
}

TEST_F(XlsxPackage, FindsItsPartsAsThePackageNamesThem)
{
    // The package's relationships name the workbook, whose own lie beside it; some programs write the
    // names with backslashes or percent-escapes, or put the workbook elsewhere than most do.
    Parts parts{
        {"_rels/.rels", relationships(relationship("rId1", "officeDocument", "/Kniha/sesit.xml"))},
        {"Kniha/sesit.xml",
         "<workbook xmlns=\"" + spreadsheet + "\" xmlns:r=\"" + relationshipTypes.chopped(1)
             + "\"><sheets><sheet name=\"Ceník\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"Kniha/_rels/sesit.xml.rels",
         relationships(relationship("rId1", "worksheet", "listy\\list%201.xml")
                       + relationship("rId2", "sharedStrings", "/Kniha/texty%C5%BD.xml"))},
        {"Kniha\\listy\\list 1.xml",
         worksheet(R"(<row r="2"><c r="a2" t="s"><v>0</v></c><c r="b2"><v>5</v></c></row>)"
                   R"(<row r="3"><c r="Ab3"><v>6</v></c></row>)")},
        {"Kniha/textyŽ.xml", "<sst xmlns=\"" + spreadsheet + "\"><si><t>Židle</t></si></sst>"},
    };
    const Worksheet read = sheet(parts);
    EXPECT_EQ(read.at(2, 1).text(), "Židle");
    EXPECT_EQ(read.at(2, 2).figure(), 5) << "a reference in small letters, as a spreadsheet reads it";
    EXPECT_EQ(read.at(3, 28).figure(), 6);

    // The workbook's parts are of its folder, not of the one where most programs put them.
    parts["xl/sharedStrings.xml"] = "<sst xmlns=\"" + spreadsheet + "\"><si><t>Jiná</t></si></sst>";
    EXPECT_EQ(sheet(parts).at(2, 1).text(), "Židle");
    parts.erase("Kniha/textyŽ.xml");
    EXPECT_EQ(refusal(parts),
              "Sešit je poškozený: chybí v něm část Kniha/textyŽ.xml, na kterou odkazuje, a v ní "
              "text buňky A2.");
    // A sheet whose part the workbook does not name is listed, and the user may choose it.
    Parts unnamed = workbookOf(worksheet(""));
    unnamed["xl/workbook.xml"].replace("r:id=\"rId1\"", "r:id=\"rId7\"");
    EXPECT_EQ(refusal(unnamed),
              "Sešit je poškozený: není v něm uvedeno, ve které jeho části je list „Ceník“.");
}

TEST_F(XlsxPackage, GivesTheWorksheetsOnlyAndOpensAtTheSheetThatTheWorkbookDoes)
{
    // A chart sheet is a tab of the workbook, and has no cells.
    Parts parts = workbookOf(worksheet(R"(<row r="1"><c r="A1"><v>1</v></c></row>)"));
    const QByteArray book =
        "<workbook xmlns=\"" + spreadsheet + "\" xmlns:r=\"" + relationshipTypes.chopped(1)
        + "\"><bookViews><workbookView activeTab=\"%1\"/><workbookView activeTab=\"0\"/>"
          "</bookViews><sheets><sheet name=\"Graf\" sheetId=\"1\" r:id=\"rId9\"/>"
          "<sheet name=\"Skrytý\" sheetId=\"2\" state=\"hidden\" r:id=\"rId1\"/>"
          "<sheet name=\"Ceník\" sheetId=\"3\" r:id=\"rId8\"/>"
          "<sheet name=\"Makra\" sheetId=\"4\" state=\"veryHidden\" r:id=\"rId7\"/></sheets></workbook>";
    parts["xl/_rels/workbook.xml.rels"] =
        relationships(relationship("rId1", "worksheet", "worksheets/sheet1.xml")
                      + relationship("rId8", "worksheet", "worksheets/sheet2.xml")
                      + relationship("rId7", "worksheet", "worksheets/sheet1.xml")
                      + relationship("rId9", "chartsheet", "chartsheets/sheet1.xml"));
    parts["xl/worksheets/sheet2.xml"] = worksheet(R"(<row r="1"><c r="A1"><v>2</v></c></row>)");
    parts["xl/chartsheets/sheet1.xml"] = R"(<chartsheet xmlns=")" + spreadsheet + R"("/>)";
    // The user sees no hidden sheet, so a workbook that names one, or the chart sheet before it, opens at
    // the first sheet that it shows.
    const std::tuple<int, int, int> tabs[] = {{2, 1, 1}, {1, 0, 1}, {3, 2, 1}, {0, 0, 1}, {7, 0, 1}};
    for (const auto& [activeTab, opening, shown] : tabs) {
        parts["xl/workbook.xml"] = QString(book).arg(activeTab).toUtf8();
        write(parts);
        const auto read = Workbook::open(path);
        EXPECT_EQ(read->sheetNames(), QStringList({"Skrytý", "Ceník", "Makra"}));
        EXPECT_EQ(read->openingSheet(), opening) << activeTab;
        EXPECT_EQ(read->shownSheet(), shown) << activeTab;
        EXPECT_TRUE(read->isHidden(0));
        EXPECT_FALSE(read->isHidden(1));
        EXPECT_TRUE(read->isHidden(2));
        EXPECT_EQ(read->sheet(1).at(1, 1).figure(), 2);
    }
}

TEST_F(XlsxPackage, KeepsTheZerosThatACodesFormatShows)
{
    // Article numbers and EANs are kept as numbers in cells of the format 00000, which shows 123 as 00123.
    const QByteArray styles =
        R"(<numFmts><numFmt numFmtId="164" formatCode="00000"/>)"
        R"(<numFmt numFmtId="165" formatCode="dd/mm/yyyy"/><numFmt numFmtId="3" formatCode="0000"/>)"
        R"(</numFmts><cellXfs><xf numFmtId="0"/><xf numFmtId="164"/><xf numFmtId="165"/>)"
        R"(<xf numFmtId="1"/><xf numFmtId="3"/></cellXfs>)";
    const Worksheet read = sheet(workbookOf(
        worksheet(R"(<row r="2"><c r="A2" s="1"><v>123</v></c><c r="B2" s="2"><v>46082</v></c>)"
                  R"(<c r="C2" s="3"><v>7</v></c><c r="D2" s="4"><v>12</v></c><c r="E2"><v>123</v></c>)"
                  R"(<c r="F2" s="1"><v>12.5</v></c></row>)"),
        "", styles));
    EXPECT_EQ(read.at(2, 1).text(), "00123");
    EXPECT_EQ(read.at(2, 1).figure(), 123);
    EXPECT_EQ(read.at(2, 2).described(), "datum 01.03.2026");
    EXPECT_EQ(read.at(2, 3).text(), "7");
    EXPECT_EQ(read.at(2, 4).text(), "0012") << "a built-in format that the workbook gives a code of its own";
    EXPECT_EQ(read.at(2, 5).text(), "123");
    EXPECT_EQ(read.at(2, 6).text(), "00012,5");
}

TEST_F(XlsxPackage, GivesEveryCellOfAMergedAreaTheContentOfItsFirst)
{
    const QByteArray data =
        R"(<row r="2"><c r="A2"><v>1</v></c><c r="B2" t="inlineStr"><is><t>Židle</t></is></c></row>)"
        R"(<row r="3"><c r="A3"><v>2</v></c></row>)";
    const Worksheet read = sheet(workbookOf(worksheet(
        data, R"(|<mergeCells count="2"><mergeCell ref="B2:B3"/><mergeCell ref="a2:a2"/></mergeCells>)")));
    EXPECT_EQ(read.at(3, 2).text(), "Židle");
    EXPECT_EQ(read.at(3, 1).figure(), 2);
    // Whole columns or rows reach to the sheet's last cell: here the row 3 and the column D. An area whose
    // first cell is empty empties the others, and one that lies past every cell covers none.
    const QByteArray wide = data + R"(<row r="1"><c r="D1"><v>9</v></c><c r="E1" t="str"><v></v></c></row>)";
    for (const auto& [areas, shown] : std::initializer_list<std::pair<const char*, QStringList>>{
             {"A:A", {"", "", "", "9", "", "Židle", "", "", "", ""}},
             {"b:D|F:F", {"", "", "", "", "1", "", "2", "", "", ""}},
             {"1:1", {"", "", "", "", "1", "Židle", "2", "", "", ""}},
             {"2:2|5:9|E:XFD", {"", "", "", "9", "1", "1", "2", "", "1", ""}},
             {"A2:A1048576", {"", "", "", "9", "1", "Židle", "1", "", "", ""}},
         }) {
        // The cells A1, B1, C1, D1, A2, B2, A3, B3, D2, D3.
        QByteArray merged = "|<mergeCells>";
        for (const QString& area : QString(areas).split(u'|'))
            merged += "<mergeCell ref=\"" + area.toUtf8() + "\"/>";
        const Worksheet cells = sheet(workbookOf(worksheet(wide, merged + "</mergeCells>")));
        QStringList texts;
        for (const auto& [row, column] :
             {std::pair{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 2}, {3, 1}, {3, 2}, {2, 4}, {3, 4}})
            texts << cells.at(row, column).text();
        EXPECT_EQ(texts, shown) << areas;
    }
    for (const char* area : {"B3:B2", "B2:", "B0:B3", "B2-B3", "XFE1:XFE2", "A:", ":A", "A:1", "1:A", "B:A",
                             "3:2", "0:1", "1048577:1048577", "A:XFE"})
        EXPECT_EQ(
            refusal(workbookOf(
                worksheet(data, QByteArray("|<mergeCells><mergeCell ref=\"") + area + "\"/></mergeCells>"))),
            "List sešitu je poškozený: sloučené buňky „" + std::string(area) + "“ nejsou oblastí listu.");
}

TEST_F(XlsxPackage, NamesTheCellOfAValueThatDoesNotRead)
{
    const std::pair<const char*, const char*> cells[] = {
        {R"(<c r="C2"><v>NaN</v></c>)", "buňka C2 má místo čísla „NaN“"},
        {R"(<c r="C2"><v>12,5</v></c>)", "buňka C2 má místo čísla „12,5“"},
        {R"(<c r="C2"><v>0x10</v></c>)", "buňka C2 má místo čísla „0x10“"},
        {R"(<c r="C2" t="n"><v>INF</v></c>)", "buňka C2 má místo čísla „INF“"},
        {R"(<c r="C2"><v>1e400</v></c>)", "buňka C2 má místo čísla „1e400“"},
        {R"(<c r="C2" t="s"><v>x</v></c>)", "buňka C2 má místo čísla sdíleného textu „x“"},
        {R"(<c r="C2" t="b"><v>2</v></c>)", "buňka C2 má místo logické hodnoty „2“"},
        {R"(<c r="C2" t="q"><v>2</v></c>)", "buňka C2 je neznámého typu „q“"},
        {R"(<c r="C02"><v>2</v></c>)", "v řádku 2 je buňka s odkazem „C02“, který žádnou buňku nejmenuje"},
        {R"(<c r="c3"><v>2</v></c>)", "buňka C3 je zapsána v řádku 2"},
        // A day that the program's calendar has not, or a time that no clock shows.
        {R"(<c r="C2" t="d"><v>0000-01-01</v></c>)", "buňka C2 má místo data „0000-01-01“"},
        {R"(<c r="C2" t="d"><v>2026-02-30T00:00:00</v></c>)", "buňka C2 má místo data „2026-02-30T00:00:00“"},
        {R"(<c r="C2" t="d"><v>2026-03-14T24:00:00</v></c>)", "buňka C2 má místo data „2026-03-14T24:00:00“"},
        {R"(<c r="C2" t="d"><v>14.3.2026</v></c>)", "buňka C2 má místo data „14.3.2026“"},
    };
    for (const auto& [cell, fault] : cells)
        EXPECT_EQ(refusal(workbookOf(worksheet(QByteArray("<row r=\"2\">") + cell + "</row>"))),
                  "List sešitu je poškozený: " + std::string(fault) + ".")
            << cell;

    const Worksheet read = sheet(workbookOf(worksheet(
        R"(<row r="2"><c r="A2" t="b"><v>false</v></c><c r="B2" t="b"><v>1</v></c><c r="C2"><v> -1.5E+2 </v></c></row>)")));
    EXPECT_EQ(read.at(2, 1).described(), "logickou hodnotu NEPRAVDA");
    EXPECT_EQ(read.at(2, 2).described(), "logickou hodnotu PRAVDA");
    EXPECT_EQ(read.at(2, 3).figure(), -150);

    const Worksheet days = sheet(workbookOf(worksheet(
        R"(<row r="2"><c r="A2" t="d"><v>2026-03-14</v></c><c r="B2" t="d"><v>2026-03-14T13:45:00.6Z</v></c>)"
        R"(<c r="C2" t="d"><v>9999-12-31T23:59:59</v></c></row>)")));
    EXPECT_EQ(days.at(2, 1).described(), "datum 14.03.2026");
    EXPECT_EQ(days.at(2, 2).described(), "datum 14.03.2026 13:45:01");
    EXPECT_EQ(days.at(2, 3).described(), "datum 31.12.9999 23:59:59");
}

TEST_F(XlsxPackage, ReadsADateCellInEachFormThatWritersGiveIt)
{
    // A cell of type d holds ISO 8601: a day, a time alone as a fraction of a day, both, with a zone or an
    // offset, which a spreadsheet does not keep, or a duration. A time is kept to the nearest second.
    const std::pair<const char*, const char*> moments[] = {
        {"2024-01-15", "datum 15.01.2024"},
        {"08:30:00", "čas 08:30:00"},
        {"08:30", "čas 08:30:00"},
        {"10:10:10", "čas 10:10:10"},
        {"10:59:59.9999999999984025", "čas 11:00:00"},
        {"00:00:00", "čas 00:00:00"},
        {"2024-01-15T10:00", "datum 15.01.2024 10:00:00"},
        {"2024-01-15T10:00:00", "datum 15.01.2024 10:00:00"},
        {"2024-01-15T10:00:00Z", "datum 15.01.2024 10:00:00"},
        {"2024-01-15T10:00:00+01:00", "datum 15.01.2024 10:00:00"},
        {"2024-01-15T10:00:00.5-05:30", "datum 15.01.2024 10:00:01"},
        {"2024-01-15T10:00:00.4999", "datum 15.01.2024 10:00:00"},
        {"2024-12-31T23:59:59.5", "datum 01.01.2025"},
        {"PT0H11M0.000S", "čas 00:11:00"},
        {"PT90M", "čas 01:30:00"},
        {"P1DT2H", "čas 26:00:00"},
    };
    for (const auto& [written, described] : moments) {
        const Worksheet read = sheet(workbookOf(
            worksheet(QByteArray(R"(<row r="2"><c r="A2" t="d"><v>)") + written + "</v></c></row>")));
        EXPECT_EQ(read.at(2, 1).described(), QString::fromUtf8(described)) << written;
        EXPECT_EQ(read.at(2, 1).figure(), std::nullopt) << written;
    }
    // What names no moment, or one that no clock or calendar shows, or a duration of months, which have no
    // length of their own.
    for (const char* written : {"2024-01-15T", "2024-01-15T10", "25:00", "10:60", "10:00:60", "24:00:00", "P",
                                "PT", "P1M", "P1Y", "PT-5M", "9999-12-31T23:59:59.5", "T"})
        EXPECT_EQ(refusal(workbookOf(worksheet(QByteArray(R"(<row r="2"><c r="A2" t="d"><v>)") + written
                                               + "</v></c></row>"))),
                  "List sešitu je poškozený: buňka A2 má místo data „" + std::string(written) + "“.")
            << written;
}

TEST_F(XlsxPackage, TakesTheInlineTextOfACellThatGivesAValueBesideIt)
{
    // Some programs write the text of an inline cell as its value too; the cell is its inline text. In a
    // cell of another type, one of two values would be lost.
    const Worksheet read =
        sheet(workbookOf(worksheet(R"(<row r="2"><c r="A2" t="inlineStr"><v>B</v><is><t>Židle</t></is></c>)"
                                   R"(<c r="B2" t="inlineStr"><is><t>Stůl</t></is><v>12</v></c></row>)")));
    EXPECT_EQ(read.at(2, 1).text(), "Židle");
    EXPECT_EQ(read.at(2, 2).text(), "Stůl");
    EXPECT_EQ(refusal(workbookOf(worksheet(R"(<row r="2"><c r="C2"><v>1</v><is><t>2</t></is></c></row>)"))),
              "List sešitu je poškozený: buňka C2 má dvě hodnoty.");
    EXPECT_EQ(refusal(workbookOf(worksheet(
                  R"(<row r="2"><c r="C2" t="inlineStr"><is><t>A</t></is><is><t>B</t></is></c></row>)"))),
              "List sešitu je poškozený: buňka C2 má dvě hodnoty.");
}

TEST_F(XlsxPackage, ReadsTheStrictFormAndTellsABookOfChartSheetsOnlyAsSuch)
{
    // The strict form names its namespaces and relationships otherwise.
    Parts strict = workbookOf(worksheet(R"(<row r="2"><c r="A2" t="d"><v>2024-01-15</v></c>)"
                                        R"(<c r="B2" t="s"><v>0</v></c><c r="C2"><v>12.5</v></c></row>)"),
                              "<si><t>Židle</t></si>");
    for (auto& [name, content] : strict) {
        content.replace(spreadsheet, "http://purl.oclc.org/ooxml/spreadsheetml/main");
        content.replace(relationshipTypes, "http://purl.oclc.org/ooxml/officeDocument/relationships/");
        content.replace("<workbook ", "<workbook conformance=\"strict\" ");
    }
    const Worksheet read = sheet(strict);
    EXPECT_EQ(read.at(2, 1).described(), "datum 15.01.2024");
    EXPECT_EQ(read.at(2, 2).text(), "Židle");
    EXPECT_EQ(read.at(2, 3).figure(), 12.5_d);

    // A book of charts alone is sound, and has nothing to import.
    for (Parts charts : {workbookOf(worksheet("")), strict}) {
        QByteArray& rels = charts["xl/_rels/workbook.xml.rels"];
        rels.replace("relationships/worksheet\" Target=\"worksheets/sheet1.xml",
                     "relationships/chartsheet\" Target=\"chartsheets/sheet1.xml");
        ASSERT_TRUE(rels.contains("chartsheet"));
        charts["xl/chartsheets/sheet1.xml"] = "<chartsheet xmlns=\"" + spreadsheet + "\"/>";
        EXPECT_EQ(refusal(charts),
                  "Sešit nemá žádný list s buňkami, jen listy s grafy, a tak z něj nelze nic "
                  "načíst. Vyberte sešit, který má list s daty.");
        charts["xl/_rels/workbook.xml.rels"].replace("/chartsheet\"", "/dialogsheet\"");
        EXPECT_EQ(refusal(charts),
                  "Sešit nemá žádný list s buňkami, jen listy s grafy, dialogy nebo makry, a "
                  "tak z něj nelze nic načíst. Vyberte sešit, který má list s daty.");
    }
    // A book of no sheet at all is no workbook.
    Parts none = workbookOf(worksheet(""));
    none["xl/workbook.xml"] = "<workbook xmlns=\"" + spreadsheet + "\"><sheets/></workbook>";
    EXPECT_EQ(refusal(none), "Soubor není sešit typu Microsoft Excel, je poškozený nebo je chráněn heslem.");
}

TEST_F(XlsxPackage, EncryptedByAPasswordToOpenIsToldSo)
{
    // Such a workbook is a compound file of the encrypted package and of how it is encrypted, whatever its
    // name says.
    for (const char* stream : {"EncryptedPackage", "EncryptionInfo"}) {
        putFile(path, xlsbook::xlsBook({.sheets = {{.name = "List1"}}, .streamName = stream}));
        try {
            Workbook::open(path);
            ADD_FAILURE() << "read: " << stream;
        } catch (const Error& error) {
            EXPECT_EQ(error.text(), "Sešit je chráněn heslem proti otevření, a proto ho program nepřečte. "
                                    "Uložte ho bez hesla a vyberte ho znovu.")
                << stream;
        }
    }
}

} // namespace
} // namespace zepo
