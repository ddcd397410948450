#include "platform/error.h"
#include "platform/workbook_formats.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <functional>
#include <utility>
#include <vector>
#include <zip.h>

namespace zepo {
namespace {

using Xml = QXmlStreamReader;

/// Deeper than any part of a workbook nests. The reader holds every open element, so a part of nothing but
/// opening tags would otherwise take gigabytes.
constexpr int deepest = 64;

/// Skips the element begun, as `skipCurrentElement` does, but refuses one nested past `deepest`.
void skip(Xml& xml)
{
    for (int depth = 1; depth > 0 && xml.readNext() != Xml::Invalid;) {
        if (xml.isStartElement())
            requireSoundWorkbook(++depth <= deepest);
        else if (xml.isEndElement())
            --depth;
    }
}

/// By its local name, since the prefixes are the writer's choice.
QStringView valueOf(const QXmlStreamAttributes& attributes, QStringView name)
{
    for (const QXmlStreamAttribute& attribute : attributes) {
        if (attribute.name() == name)
            return attribute.value();
    }
    return {};
}

QString attribute(const Xml& xml, QStringView name)
{
    return valueOf(xml.attributes(), name).toString();
}

/// A text as the cell holds it. The format writes a character that XML cannot carry, such as a tab, as
/// "_x0009_", and an underscore that would begin such a code as "_x005F_"; a line break of Windows, written
/// "_x000D_" and a line feed, is a line feed, as a cell shows it.
QString xmlText(const QString& written)
{
    static const QRegularExpression code("_x([0-9A-Fa-f]{4})_");
    QString text;
    qsizetype at = 0;
    for (QRegularExpressionMatchIterator codes = code.globalMatch(written); codes.hasNext();) {
        const QRegularExpressionMatch found = codes.next();
        text += QStringView(written).sliced(at, found.capturedStart() - at);
        text += QChar(char16_t(found.capturedView(1).toUInt(nullptr, 16)));
        at = found.capturedEnd();
    }
    text += QStringView(written).sliced(at);
    // Half of a character beyond the first 65 536 is no character at all.
    requireSoundWorkbook(QStringView(text).isValidUtf16());
    return text.replace("\r\n", "\n");
}

/// The text of a string, which may be made of runs in several fonts.
QString readString(Xml& xml, bool inRun = false)
{
    QString text;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"t")
            text += xmlText(xml.readElementText());
        else if (xml.name() == u"r" && !inRun)
            text += readString(xml, true);
        else
            skip(xml);
    }
    return text;
}

/// The date of a number in a cell formatted as one, counted in days from the end of 1899, as though 1900
/// had a 29th of February; or from the beginning of 1904.
QString serialDate(double serial, bool from1904)
{
    constexpr double lastDay = 2'958'465; // 31 December 9999
    if (!(serial >= 0 && serial <= lastDay))
        return QString::number(serial, 'f', QLocale::FloatingPointShortest);
    const auto days = qint64(serial);
    const auto seconds = qint64((serial - double(days)) * 86'400 + 0.5);
    const QDate start = from1904 ? QDate(1904, 1, 1) : days < 60 ? QDate(1899, 12, 31) : QDate(1899, 12, 30);
    return shownDate(start.addDays(days), QTime(0, 0).addSecs(std::min<qint64>(seconds, 86'399)));
}

bool showsDate(QString numberFormat)
{
    static const QRegularExpression literal(R"("[^"]*"|\[[^\]]*\]|[\\_*].)");
    static const QRegularExpression datePart("[dmyhs]", QRegularExpression::CaseInsensitiveOption);
    return numberFormat.remove(literal).contains(datePart);
}

Error damagedSheet(const QString& fault)
{
    return Error("List sešitu je poškozený: " + fault + ".");
}

/// The column of a cell's reference "C14", which must name the row that holds it; nothing without one.
std::optional<int> columnOf(QStringView reference, int row)
{
    if (reference.isEmpty())
        return std::nullopt;
    static const QRegularExpression form(R"(^([A-Z]{1,3})([1-9][0-9]{0,6})$)");
    const QRegularExpressionMatch parts = form.match(reference);
    requireSoundWorkbook(parts.hasMatch());
    const int column = columnNumber(parts.capturedView(1));
    if (parts.capturedView(2).toInt() != row)
        throw damagedSheet(QString("buňka %1 je zapsána v řádku %2")
                               .arg(cellName(parts.capturedView(2).toInt(), column))
                               .arg(row));
    return column;
}

WorkbookTooLarge tooLarge()
{
    return WorkbookTooLarge(QString("Sešit je příliš velký: po rozbalení má některá jeho část víc než %1 MB.")
                                .arg(largestPart >> 20));
}

/// An entry of the archive, unpacked as it is read and refused past `largestPart`.
class PartDevice : public QIODevice {
public:
    explicit PartDevice(zip_file_t* file) : m_file(file, zip_fclose) {}

    bool open(OpenMode mode) override { return m_file && QIODevice::open(mode); }
    bool isSequential() const override { return true; }
    bool isTooLarge() const { return m_read > largestPart; }
    /// Whether all was read and its checksum held.
    bool isWhole() const { return m_end; }

protected:
    qint64 readData(char* data, qint64 size) override
    {
        if (m_end || isTooLarge())
            return -1;
        if (size == 0)
            return 0;
        // libzip tests the checksum once it is asked for more than there is.
        const zip_int64_t count = zip_fread(m_file.get(), data, zip_uint64_t(size));
        if (count <= 0) {
            m_end = count == 0;
            return -1;
        }
        m_read += count;
        return isTooLarge() ? -1 : count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> m_file;
    qint64 m_read = 0;
    bool m_end = false;
};

class XlsxWorkbook : public Workbook {
public:
    explicit XlsxWorkbook(const QString& path)
        : m_archive(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, nullptr), zip_discard)
    {
        requireSoundWorkbook(m_archive != nullptr);
        requireEachPartOnce();
        const QMap<QString, QString> parts = readRelationships();
        forEachElement("xl/workbook.xml", [&](Xml& xml) {
            if (xml.name() == u"workbookPr") {
                const QString system = attribute(xml, u"date1904");
                m_from1904 = system == u"1" || system == u"true";
            } else if (xml.name() == u"workbookView") {
                m_opening = attribute(xml, u"activeTab").toInt();
            } else if (xml.name() == u"sheet") {
                m_names << attribute(xml, u"name");
                m_sheetParts << parts.value(attribute(xml, u"id"));
                // A sheet "veryHidden" is shown by a macro only.
                const QString state = attribute(xml, u"state");
                m_hidden.push_back(state == u"hidden" || state == u"veryHidden");
            }
        });
    }

    QStringList sheetNames() const override { return m_names; }
    bool isHidden(int index) const override { return m_hidden.at(std::size_t(index)); }
    int openingSheet() const override { return m_opening >= 0 && m_opening < m_names.size() ? m_opening : 0; }

    Worksheet sheet(int index) const override
    {
        Worksheet sheet;
        int row = 0;
        int column = 0;
        // Of a row or a cell given twice, one would be lost, so the sheet is damaged; so it is when a cell
        // says that it lies in another row than the one that holds it.
        std::vector<bool> rows(lastSheetRow + 1);
        QSet<int> columns;
        requireNamedPart(m_sheetParts.value(index));
        // A row or a cell that does not say where it is follows the one before it.
        forEachElement(m_sheetParts.value(index), [&](Xml& xml) {
            if (xml.name() == u"c") {
                requireSoundWorkbook(row >= 1);
                const QXmlStreamAttributes attributes = xml.attributes();
                column = columnOf(valueOf(attributes, u"r"), row).value_or(column + 1);
                requireSoundWorkbook(column <= mostColumns);
                if (columns.contains(column))
                    throw damagedSheet("buňka " + cellName(row, column) + " je v něm dvakrát");
                columns.insert(column);
                if (std::optional<SheetCell> cell = readCell(xml, attributes, cellName(row, column)))
                    sheet.set(row, column, std::move(*cell));
            } else if (xml.name() == u"row") {
                const QXmlStreamAttributes attributes = xml.attributes();
                const QStringView given = valueOf(attributes, u"r");
                bool isNumber = false;
                row = given.isEmpty() ? row + 1 : given.toInt(&isNumber);
                column = 0;
                columns.clear();
                requireSoundWorkbook((given.isEmpty() || isNumber) && row >= 1 && row <= lastSheetRow);
                if (rows[row])
                    throw damagedSheet(QString("řádek %1 je v něm dvakrát").arg(row));
                rows[row] = true;
            }
        });
        return sheet;
    }

private:
    static constexpr int mostColumns = 16'384;

    /// Parts are found by their names, whatever their case; of two with one name, either could be read.
    void requireEachPartOnce() const
    {
        QSet<QString> names;
        const zip_int64_t count = zip_get_num_entries(m_archive.get(), 0);
        for (zip_int64_t index = 0; index < count; ++index) {
            const char* name = zip_get_name(m_archive.get(), zip_uint64_t(index), 0);
            requireSoundWorkbook(name != nullptr);
            const QString folded = QString::fromUtf8(name).toCaseFolded();
            if (names.contains(folded))
                throw Error(
                    QString("Soubor je poškozený: část %1 je v něm dvakrát.").arg(QString::fromUtf8(name)));
            names.insert(folded);
        }
    }

    /// A part that the workbook names is lost from it. A file without the parts of every workbook may be no
    /// workbook at all, which `forEachElement` says.
    void requireNamedPart(const QString& part) const
    {
        requireSoundWorkbook(!part.isEmpty());
        if (zip_name_locate(m_archive.get(), part.toUtf8(), ZIP_FL_NOCASE) < 0)
            throw Error(QString("Sešit je poškozený: chybí v něm část %1, na kterou odkazuje.").arg(part));
    }

    /// Parses a part as it is unpacked, so that only the bytes at hand are held.
    void forEachElement(const QString& part, const std::function<void(Xml&)>& visit) const
    {
        zip_stat_t entry;
        requireSoundWorkbook(zip_stat(m_archive.get(), part.toUtf8(), ZIP_FL_NOCASE, &entry) == 0);
        // A part that says it is too large is refused before it is read; one that lies is refused once it has
        // unpacked that far.
        if ((entry.valid & ZIP_STAT_SIZE) && entry.size > zip_uint64_t(largestPart))
            throw tooLarge();
        PartDevice device(zip_fopen_index(m_archive.get(), entry.index, 0));
        requireSoundWorkbook(device.open(QIODevice::ReadOnly));
        Xml xml(&device);
        // A visit may read the element to its end, which then closes nothing more.
        for (int depth = 0; !xml.atEnd();) {
            if (xml.readNext() == Xml::StartElement) {
                visit(xml);
                if (xml.isStartElement())
                    requireSoundWorkbook(++depth <= deepest);
            } else if (xml.isEndElement()) {
                --depth;
            }
        }
        char rest[4096];
        while (!xml.hasError() && device.read(rest, sizeof rest) > 0) {
        }
        if (device.isTooLarge())
            throw tooLarge();
        requireSoundWorkbook(!xml.hasError() && device.isWhole());
    }

    /// Reads the strings and styles, and returns all parts by their ids.
    QMap<QString, QString> readRelationships()
    {
        QMap<QString, QString> parts;
        bool hasStrings = false;
        bool hasStyles = false;
        forEachElement("xl/_rels/workbook.xml.rels", [&](Xml& xml) {
            const QString target = attribute(xml, u"Target");
            const QString part = QDir::cleanPath(target.startsWith(u'/') ? target.mid(1) : "xl/" + target);
            const QString type = attribute(xml, u"Type");
            // A workbook has one part of each; another is not read again, however often it is named.
            if (type.endsWith(u"/sharedStrings") && !std::exchange(hasStrings, true))
                readStrings(part);
            else if (type.endsWith(u"/styles") && !std::exchange(hasStyles, true))
                readStyles(part);
            parts[attribute(xml, u"Id")] = part;
        });
        return parts;
    }

    void readStrings(const QString& part)
    {
        requireNamedPart(part);
        forEachElement(part, [this](Xml& xml) {
            if (xml.name() == u"si") {
                m_strings << readString(xml);
                m_characters += m_strings.last().size();
                if (m_strings.size() > mostCells || m_characters > mostCharacters)
                    throw WorkbookTooLarge(
                        QString("Sešit je příliš velký: má víc než %L1 textů nebo %L2 znaků v nich.")
                            .arg(mostCells)
                            .arg(mostCharacters));
            }
        });
    }

    /// Only its format tells a date from a number.
    void readStyles(const QString& part)
    {
        requireNamedPart(part);
        QSet<int> dateFormats{14, 15, 16, 17, 18, 19, 20, 21, 22, 45, 46, 47};
        forEachElement(part, [&](Xml& xml) {
            if (xml.name() == u"numFmt" && showsDate(attribute(xml, u"formatCode"))) {
                dateFormats << attribute(xml, u"numFmtId").toInt();
            } else if (xml.name() == u"cellXfs") {
                for (; xml.readNextStartElement(); skip(xml))
                    m_isDateStyle << dateFormats.contains(attribute(xml, u"numFmtId").toInt());
            }
        });
    }

    /// Nothing for a cell that is only formatted. A formula gives its stored result.
    std::optional<SheetCell> readCell(Xml& xml, const QXmlStreamAttributes& attributes,
                                      const QString& place) const
    {
        const QStringView type = valueOf(attributes, u"t");
        const bool isDate = m_isDateStyle.value(valueOf(attributes, u"s").toInt());
        QString content;
        std::optional<QString> formula;
        bool hasValue = false;
        // Of two values or formulas, one would be lost, as of a cell given twice.
        while (xml.readNextStartElement()) {
            if (xml.name() == u"v" || xml.name() == u"is") {
                if (std::exchange(hasValue, true))
                    throw damagedSheet("buňka " + place + " má dvě hodnoty");
                // A number's digits have no codes.
                const bool isString = xml.name() == u"is";
                content = isString ? readString(xml) : xml.readElementText();
                if (!isString && type == u"str")
                    content = xmlText(content);
            } else if (xml.name() == u"f") {
                if (formula)
                    throw damagedSheet("buňka " + place + " má dva vzorce");
                formula = xml.readElementText();
            } else {
                skip(xml);
            }
        }
        // A program that writes a workbook without reckoning it leaves the result out or empty, which is not
        // an empty cell: a price would read as 0. Only a text can be empty, and it is kept as the result of a
        // formula, which a text field reads as empty and a figure refuses.
        const bool isText = type == u"str" || type == u"inlineStr";
        if (formula && (!hasValue || (content.isEmpty() && !isText)))
            return SheetCell::formula(*formula);
        if (formula && content.isEmpty())
            return SheetCell::emptyResult(*formula);
        if (content.isEmpty())
            return std::nullopt;
        bool isNumber = false;
        if (type == u"s") {
            const int index = content.toInt(&isNumber);
            requireSoundWorkbook(isNumber);
            if (index < 0 || index >= m_strings.size())
                throw damagedSheet(QString("buňka %1 má být %2. ze sdílených textů sešitu, ale sešit jich %3")
                                       .arg(place)
                                       .arg(qint64(index) + 1)
                                       .arg(m_strings.isEmpty()
                                                ? QString("nemá žádný")
                                                : QString("má jen %1").arg(m_strings.size())));
            return SheetCell(m_strings[index]);
        }
        if (isText)
            return SheetCell(content);
        if (type == u"b")
            return SheetCell::logical(content != u"0");
        if (type == u"e")
            return SheetCell::error(content);
        if (type == u"d") {
            const QDateTime moment = QDateTime::fromString(content, Qt::ISODate);
            return SheetCell::date(moment.isValid() ? shownDate(moment.date(), moment.time()) : content);
        }
        requireSoundWorkbook(type.isEmpty() || type == u"n");
        // A number that does not read is damage, not a zero.
        const double number = content.toDouble(&isNumber);
        requireSoundWorkbook(isNumber);
        return isDate ? SheetCell::date(serialDate(number, m_from1904)) : SheetCell(number);
    }

    std::unique_ptr<zip_t, decltype(&zip_discard)> m_archive;
    QStringList m_names;
    QStringList m_sheetParts;
    std::vector<bool> m_hidden;
    int m_opening = 0;
    QStringList m_strings;
    qsizetype m_characters = 0;
    QList<bool> m_isDateStyle;
    bool m_from1904 = false;
};

} // namespace

std::unique_ptr<Workbook> openXlsx(const QString& path)
{
    return std::make_unique<XlsxWorkbook>(path);
}

} // namespace zepo
