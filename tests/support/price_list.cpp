/*
 * Writes a small xlsx workbook of one sheet from rows of text, in which a prefix of two characters
 * says how each cell is to be stored. One pass over the rows builds the sheet and the shared
 * strings together; then these and the fixed parts are packed by libzip into a file that replaces
 * the one at `path`. A failure to write ends in an `Error`.
 */
#include "tests/support/price_list.h"

#include "platform/error.h"
#include "platform/workbook.h"

#include <QFile>

#include <zip.h>

namespace zepo {
namespace {

// Quotes are escaped too, so the result fits into an attribute as well as between tags. The parts
// name no encoding, which in XML means UTF-8.
QByteArray escaped(const QString& text)
{
    return text.toHtmlEscaped().toUtf8();
}

} // namespace

// The row "s:Bolt|n:12.5||d:46000" gives a shared string, a number, no third cell and a date in
// the fourth column.
void writePriceList(const QString& path, const QStringList& rows, int firstRow, const QStringList& merged)
{
    QByteArray sheet =
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    QByteArray strings;
    // A shared string is found by its position, so this count must rise with each entry added to
    // `strings`. Equal texts get an entry each.
    int sharedCount = 0;
    for (int index = 0; index < rows.size(); ++index) {
        // Rows are numbered from 1 in a sheet; with `firstRow` 3, index 0 becomes row 3.
        const int row = index + firstRow;
        sheet += "<row r=\"" + QByteArray::number(row) + "\">";
        const QStringList cells = rows[index].split(u'|');
        for (int column = 1; column <= cells.size(); ++column) {
            const QString& cell = cells[column - 1];
            // An empty cell is left out altogether, but its column still counts for those after
            // it.
            if (cell.isEmpty())
                continue;
            const QByteArray place = "<c r=\"" + cellName(row, column).toLatin1() + "\"";
            const QString value = cell.mid(2);
            const QStringView kind = QStringView(cell).left(2);
            // The number in `s` is a position in `cellXfs` below, counted from 0: 1 is a date, 2
            // pads with zeros (42 shows as 00042), 3 is in euros, 4 in crowns, 5 has a locale in
            // its format. A new format therefore belongs at the end of that list. Formulas differ
            // in their stored result: "*:" has one, "=:" has no element for it and "_:" an empty
            // one. "*:" refers to the cell on its left, so it cannot stand in the first column.
            if (kind == u"n:")
                sheet += place + "><v>" + escaped(value) + "</v></c>";
            else if (kind == u"d:")
                sheet += place + " s=\"1\"><v>" + escaped(value) + "</v></c>";
            else if (kind == u"z:")
                sheet += place + " s=\"2\"><v>" + escaped(value) + "</v></c>";
            else if (kind == u"€:")
                sheet += place + " s=\"3\"><v>" + escaped(value) + "</v></c>";
            else if (kind == u"k:")
                sheet += place + " s=\"4\"><v>" + escaped(value) + "</v></c>";
            else if (kind == u"l:")
                sheet += place + " s=\"5\"><v>" + escaped(value) + "</v></c>";
            else if (kind == u"b:")
                sheet += place + " t=\"b\"><v>" + escaped(value) + "</v></c>";
            else if (kind == u"e:")
                sheet += place + " t=\"e\"><f>1/0</f><v>" + escaped(value) + "</v></c>";
            else if (kind == u"f:")
                sheet +=
                    place + " t=\"str\"><f>\"" + escaped(value) + "\"</f><v>" + escaped(value) + "</v></c>";
            else if (kind == u"i:")
                sheet += place + " t=\"d\"><v>" + escaped(value) + "</v></c>";
            else if (kind == u"*:")
                sheet += place + "><f>" + cellName(row, column - 1).toLatin1() + "*1.21</f><v>"
                         + escaped(value) + "</v></c>";
            else if (kind == u"=:")
                sheet += place + "><f>" + escaped(value) + "</f></c>";
            else if (kind == u"_:")
                sheet += place + "><f>" + escaped(value) + "</f><v/></c>";
            else if (kind == u"s:") {
                sheet += place + " t=\"s\"><v>" + QByteArray::number(sharedCount++) + "</v></c>";
                strings += "<si><t xml:space=\"preserve\">" + escaped(value) + "</t></si>";
            } else {
                // The whole cell is written, not `value`, so text without a known prefix loses
                // nothing: "M8 bolt" stays "M8 bolt".
                sheet += place + " t=\"inlineStr\"><is><t xml:space=\"preserve\">" + escaped(cell)
                         + "</t></is></c>";
            }
        }
        sheet += "</row>";
    }
    sheet += "</sheetData>";
    // The merged areas must follow the rows, and the element is left out where there are none,
    // since it may not be empty.
    if (!merged.isEmpty()) {
        sheet += "<mergeCells count=\"" + QByteArray::number(merged.size()) + "\">";
        for (const QString& area : merged)
            sheet += "<mergeCell ref=\"" + escaped(area) + "\"/>";
        sheet += "</mergeCells>";
    }
    sheet += "</worksheet>";

    // The ids tie the parts together: the sheet's `rId1` in the workbook is looked up in the
    // relationships, which give its file. libzip does not copy these bytes and reads them only in
    // `zip_close`, so the array must live until then.
    const QByteArray parts[][2] = {
        {"[Content_Types].xml",
         R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)"},
        {"xl/workbook.xml",
         R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
         R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
         R"(<sheets><sheet name="Ceník" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Target="worksheets/sheet1.xml" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet"/>)"
         R"(<Relationship Id="rId2" Target="styles.xml" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles"/>)"
         R"(<Relationship Id="rId3" Target="sharedStrings.xml" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings"/>)"
         "</Relationships>"},
        {"xl/styles.xml",
         R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
         R"(<numFmts count="4"><numFmt numFmtId="164" formatCode="00000"/>)"
         R"(<numFmt numFmtId="165" formatCode="#,##0.00\ [$€-1]"/>)"
         R"(<numFmt numFmtId="166" formatCode="#,##0.00\ &quot;Kč&quot;"/>)"
         R"(<numFmt numFmtId="167" formatCode="[$-405]#,##0.00"/></numFmts>)"
         R"(<cellXfs count="6"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/><xf numFmtId="165"/>)"
         R"(<xf numFmtId="166"/><xf numFmtId="167"/></cellXfs></styleSheet>)"},
        {"xl/sharedStrings.xml",
         R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" + strings + "</sst>"},
        {"xl/worksheets/sheet1.xml", sheet},
    };
    QFile::remove(path);
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    if (!archive)
        throw Error("Nelze zapsat " + path);
    for (const auto& [name, content] : parts) {
        zip_source_t* source =
            zip_source_buffer(archive, content.constData(), zip_uint64_t(content.size()), 0);
        // The archive takes over the source only when adding succeeds; after a failure it has to
        // be freed here. `zip_discard` then drops the archive without writing it.
        if (zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            throw Error("Nelze zapsat " + path);
        }
    }
    // The file is written only here, so a full disk or a missing folder may show this late. A
    // failed close leaves the archive allocated, hence the discard.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        throw Error("Nelze zapsat " + path);
    }
}

} // namespace zepo
