#include "platform/date.h"
#include "platform/error.h"
#include "platform/workbook_formats.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>
#include <zip.h>

namespace zepo {
namespace {

using Xml = QXmlStreamReader;

/// The namespaces of a workbook's own elements: the transitional one, which most programs write, and the
/// strict one. Elements of any other, as an extension's inside `extLst`, are no part of what the user sees.
bool isSpreadsheet(QStringView space)
{
    return space == u"http://schemas.openxmlformats.org/spreadsheetml/2006/main"
           || space == u"http://purl.oclc.org/ooxml/spreadsheetml/main";
}

/// Whether the element begun is the workbook's own of that name.
bool isElement(const Xml& xml, QStringView name)
{
    return xml.name() == name && isSpreadsheet(xml.namespaceUri());
}

/// The local names of the elements open around the one begun, from the root. In a part of the workbook an
/// element of another namespace than the workbook's is an empty name, which nothing is looked for in; the
/// package's relationships have a namespace of their own.
using Ancestors = QStringList;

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
        if (isElement(xml, u"t"))
            text += xmlText(xml.readElementText());
        else if (isElement(xml, u"r") && !inRun)
            text += readString(xml, true);
        else
            skip(xml);
    }
    return text;
}

Error damagedSheet(const QString& fault)
{
    return Error("List sešitu je poškozený: " + fault + ".");
}

constexpr int mostColumns = 16'384;

/// The row and the column of a reference "C14", or "c14", as a spreadsheet reads one too; nothing for a text
/// that names no cell of a sheet.
std::optional<Worksheet::Place> placeOf(QStringView reference)
{
    static const QRegularExpression form(R"(^([A-Za-z]{1,3})([1-9][0-9]{0,6})$)");
    const QRegularExpressionMatch parts = form.match(reference);
    if (!parts.hasMatch())
        return std::nullopt;
    const int column = columnNumber(parts.captured(1).toUpper());
    const int row = parts.capturedView(2).toInt();
    if (column > mostColumns || row > lastSheetRow)
        return std::nullopt;
    return Worksheet::Place{row, column};
}

/// The column of a cell's reference, which must name the row that holds it; nothing without one.
std::optional<int> columnOf(QStringView reference, int row)
{
    if (reference.isEmpty())
        return std::nullopt;
    const std::optional<Worksheet::Place> place = placeOf(reference);
    if (!place)
        throw damagedSheet(QString("v řádku %1 je buňka s odkazem „%2“, který žádnou buňku nejmenuje")
                               .arg(row)
                               .arg(reference));
    if (place->first != row)
        throw damagedSheet(
            QString("buňka %1 je zapsána v řádku %2").arg(cellName(place->first, place->second)).arg(row));
    return place->second;
}

/// A number as the format writes it, without the blanks around it: digits with a sign, a decimal point and an
/// exponent. A spreadsheet holds no infinity and nothing that is not a number.
std::optional<double> numberOf(QStringView written)
{
    static const QRegularExpression form(R"(^[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?$)");
    const QStringView digits = written.trimmed();
    if (!form.match(digits).hasMatch())
        return std::nullopt;
    bool isNumber = false;
    const double number = digits.toDouble(&isNumber);
    return isNumber && std::isfinite(number) ? std::optional(number) : std::nullopt;
}

/// The seconds of a time of day written "13:45", "13:45:00" or "13:45:00.25", to the nearest second: a
/// fraction of a half or more is the next second, so that "10:59:59.9999999999984025", as programs write
/// 11:00, is 11:00:00. Nothing for an hour, a minute or a second that no clock shows.
std::optional<qint64> secondsOf(QStringView hours, QStringView minutes, QStringView seconds,
                                QStringView fraction)
{
    const int hour = hours.toInt();
    const int minute = minutes.toInt();
    const int second = seconds.isEmpty() ? 0 : seconds.toInt();
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return hour * 3600 + minute * 60 + second + (fraction.size() > 1 && fraction[1] >= u'5' ? 1 : 0);
}

/// What a cell of dates holds: a day, a time of day, both, or a duration.
struct Moment {
    std::optional<QDate> day;
    /// Of the day, or of the duration, to the nearest second.
    qint64 seconds = 0;
    bool hasTime = false;
    bool isDuration = false;

    /// As `shownDate` writes it; a duration of a day or more in its hours, "26:00:00", as a cell of elapsed
    /// time shows it.
    QString shown() const
    {
        constexpr qint64 daySeconds = 86'400;
        if (isDuration && seconds >= daySeconds)
            return QString("%1:%2:%3")
                .arg(seconds / 3600)
                .arg(seconds / 60 % 60, 2, 10, QChar(u'0'))
                .arg(seconds % 60, 2, 10, QChar(u'0'));
        const QTime time = hasTime ? QTime(0, 0).addSecs(int(seconds % daySeconds)) : QTime();
        return shownDate(day.value_or(QDate()), time);
    }
};

/// A duration of weeks, days, hours, minutes and seconds, "P1DT2H" or "PT0H11M0.000S", to the nearest
/// second. Years and months have no length of their own, so a duration that counts them is no number of
/// days, which a spreadsheet keeps.
std::optional<Moment> durationOf(const QString& written)
{
    static const QRegularExpression form(
        R"(^P(?:(\d+)W)?(?:(\d+)D)?(?:T(?:(\d+)H)?(?:(\d+)M)?(?:(\d+)([.,]\d*)?S)?)?$)");
    const QRegularExpressionMatch parts = form.match(written);
    if (!parts.hasMatch() || written == u"P" || written.endsWith(u'T'))
        return std::nullopt;
    // Far past any time that a cell shows, which keeps the reckoning within its numbers.
    constexpr qint64 mostDays = 1'000'000;
    qint64 seconds = 0;
    const std::pair<int, qint64> units[] = {{1, 7 * 86'400}, {2, 86'400}, {3, 3600}, {4, 60}, {5, 1}};
    for (const auto& [group, length] : units) {
        const QStringView digits = parts.capturedView(group);
        if (digits.size() > 12)
            return std::nullopt;
        seconds += digits.toLongLong() * length;
    }
    if (parts.capturedLength(6) > 1 && parts.capturedView(6)[1] >= u'5')
        ++seconds;
    if (seconds >= mostDays * 86'400)
        return std::nullopt;
    return Moment{std::nullopt, seconds, true, true};
}

/// A moment of a cell of dates, as ISO 8601 writes it and the programs that write workbooks use it: a day
/// of the program's calendar, "2009-01-02"; a time of day alone, "13:45", "13:45:00" or "13:45:00.25",
/// which a spreadsheet keeps as a fraction of a day; a day with its time, "2009-01-02T13:45" or with seconds
/// and their fraction; any of them with "Z" or an offset from it, "+01:00"; or a duration (`durationOf`).
/// A spreadsheet keeps no time zone, so the time is the one written, as the cell shows it. Nothing for any
/// other text, nor for a day that the calendar does not hold or a time that no clock shows.
std::optional<Moment> momentOf(const QString& written)
{
    static const QRegularExpression form(R"(^(?:(\d{4}-\d{2}-\d{2})(?=$|[T ]))?(?:(?:^|[T ])(\d{2}):(\d{2}))"
                                         R"((?::(\d{2})([.,]\d+)?)?(?:Z|[+-]\d{2}(?::?\d{2})?)?)?$)");
    const QRegularExpressionMatch parts = form.match(written);
    if (!parts.hasMatch() || written.isEmpty())
        return written.startsWith(u'P') ? durationOf(written) : std::nullopt;
    Moment moment;
    if (parts.capturedLength(1) > 0) {
        moment.day = calendarDay(parts.capturedView(1));
        if (!moment.day)
            return std::nullopt;
    }
    if (parts.capturedLength(2) > 0) {
        const std::optional<qint64> seconds = secondsOf(parts.capturedView(2), parts.capturedView(3),
                                                        parts.capturedView(4), parts.capturedView(5));
        if (!seconds)
            return std::nullopt;
        moment.seconds = *seconds;
        moment.hasTime = true;
    }
    // A time rounded up to midnight is the next day's.
    if (moment.day && moment.seconds == 86'400) {
        moment.day = moment.day->addDays(1);
        moment.seconds = 0;
        if (!isCalendarDay(*moment.day))
            return std::nullopt;
    }
    return moment;
}

/// The part of a sheet of a price list unpacks to some ten times what it takes in the file, an archive made
/// to unpack without end to a thousand times: past `largestPart`, a part may unpack to this many times what
/// it takes. So what a part costs to read grows with the file, and what its cells take is bounded by memory.
constexpr qint64 mostRatio = 100;

/// What a part that takes `packed` bytes in the file may unpack to.
qint64 mostUnpacked(qint64 packed)
{
    return std::max(largestPart, packed * mostRatio);
}

WorkbookTooLarge tooLarge(const QString& part, qint64 most)
{
    return WorkbookTooLarge(
        QString("Sešit je příliš velký nebo poškozený: jeho část %1 se rozbaluje na víc než %L2 MB, víc než "
                "%3krát tolik, kolik zabírá v souboru, jak žádný sešit zapsaný není.")
            .arg(part)
            .arg(most >> 20)
            .arg(mostRatio));
}

std::atomic<qint64> unpacked{0};

/// An entry of the archive, unpacked as it is read and refused past `most` bytes.
class PartDevice : public QIODevice {
public:
    PartDevice(zip_file_t* file, qint64 most) : m_file(file, zip_fclose), m_most(most) {}

    bool open(OpenMode mode) override { return m_file && QIODevice::open(mode); }
    bool isSequential() const override { return true; }
    bool isTooLarge() const { return m_read > m_most; }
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
        unpacked += count;
        return isTooLarge() ? -1 : count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> m_file;
    qint64 m_most;
    qint64 m_read = 0;
    bool m_end = false;
};

/// A part's name as the package gives it and as the workbook's relationships name it, whatever they write
/// for its folders and characters: "xl\worksheets\sheet%201.xml" is "xl/worksheets/sheet 1.xml".
QString partName(const QString& written)
{
    QString name = QString::fromUtf8(QByteArray::fromPercentEncoding(written.toUtf8())).replace(u'\\', u'/');
    return name.startsWith(u'/') ? name.mid(1) : name;
}

/// The part that `target` of a relationship of the part `source` names.
QString partOf(const QString& source, const QString& target)
{
    const QString name = QString(target).replace(u'\\', u'/');
    if (name.startsWith(u'/'))
        return QDir::cleanPath(partName(name));
    const qsizetype folder = source.lastIndexOf(u'/');
    return QDir::cleanPath((folder < 0 ? QString() : source.left(folder + 1)) + partName(name));
}

/// The part of a part's relationships: "xl/_rels/workbook.xml.rels" for "xl/workbook.xml".
QString relationshipsOf(const QString& part)
{
    const qsizetype folder = part.lastIndexOf(u'/') + 1;
    return part.left(folder) + "_rels/" + part.mid(folder) + ".rels";
}

/// A relationship of the package's or a part's.
struct Relationship {
    QString type;
    QString part;
};

// The reader's rules are the parts' uses below and the cells' types of `XlsxWorkbook::cellTypeOf`. Like every
// reader of outside files it refuses only what would make a value wrong or unclear: a cell it cannot read, a
// part that holds cells and is damaged or lost, or that the file holds twice. What carries no cell is passed
// over, whatever its kind and wherever it stands: every part of another use than these, and every element
// of a part that is read but for the workbook's sheets, date system and opening sheet, the texts, the number
// formats, and the sheet's rows, cells and merged areas with what a cell holds of its value.

/// What the reader makes of a part of the workbook, by the type of the relationship that names it.
enum class PartUse : quint8 {
    /// The texts that cells share, read before any sheet.
    Strings,
    /// The styles, which tell a date and a padded code from a number, read before any sheet.
    Styles,
    /// A sheet that the user may choose.
    Worksheet,
    /// Every other part: a chart sheet, which has no cells, a dialog or a macro sheet, which holds no price
    /// list, a theme, a calculation chain, links, pictures and the like.
    None,
};

PartUse useOf(QStringView type)
{
    static const std::pair<QStringView, PartUse> uses[] = {
        {u"/sharedStrings", PartUse::Strings},
        {u"/styles", PartUse::Styles},
        {u"/worksheet", PartUse::Worksheet},
    };
    for (const auto& [ending, use] : uses) {
        if (type.endsWith(ending))
            return use;
    }
    return PartUse::None;
}

/// How a cell's style shows its number.
struct NumberStyle {
    DateKind date = DateKind::None;
    /// `paddedDigits` of its format.
    int digits = 0;
    /// `currencyOf` its format.
    QString currency;
};

class XlsxWorkbook : public Workbook {
public:
    explicit XlsxWorkbook(const QString& path)
        : m_archive(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, nullptr), zip_discard),
          m_fileSize(QFileInfo(path).size())
    {
        requireSoundWorkbook(m_archive != nullptr);
        findParts();
        const QString book = workbookPart();
        const QMap<QString, Relationship> parts = readRelationships(book);
        // The tabs count every sheet; the user chooses among the worksheets only.
        std::optional<int> activeTab;
        int tab = 0;
        bool onlyCharts = true;
        forEachElement(book, [&](Xml& xml, const Ancestors& around) {
            if (around == Ancestors{"workbook"} && isElement(xml, u"workbookPr")) {
                const QString system = attribute(xml, u"date1904");
                m_from1904 = system == u"1" || system == u"true";
            } else if (around == Ancestors{"workbook", "bookViews"} && isElement(xml, u"workbookView")) {
                if (!activeTab)
                    activeTab = attribute(xml, u"activeTab").toInt();
            } else if (around == Ancestors{"workbook", "sheets"} && isElement(xml, u"sheet")) {
                const Relationship sheet = parts.value(attribute(xml, u"id"));
                // A sheet that no relationship names is one that the workbook lost, which its choice tells.
                if (sheet.part.isEmpty() || useOf(sheet.type) == PartUse::Worksheet) {
                    if (tab == activeTab.value_or(0))
                        m_opening = int(m_names.size());
                    m_names << attribute(xml, u"name");
                    m_sheetParts << sheet.part;
                    // A sheet "veryHidden" is shown by a macro only.
                    const QString state = attribute(xml, u"state");
                    m_hidden.push_back(state == u"hidden" || state == u"veryHidden");
                } else {
                    onlyCharts = onlyCharts && sheet.type.endsWith(u"/chartsheet");
                }
                ++tab;
            }
        });
        // A workbook of chart sheets alone is sound, and holds nothing to import; one of no sheet at all may
        // be no workbook.
        requireSoundWorkbook(tab > 0);
        if (m_names.isEmpty())
            throw Error(
                QString("Sešit nemá žádný list s buňkami, jen %1, a tak z něj nelze nic načíst. Vyberte "
                        "sešit, který má list s daty.")
                    .arg(onlyCharts ? "listy s grafy" : "listy s grafy, dialogy nebo makry"));
    }

    QStringList sheetNames() const override { return m_names; }
    bool isHidden(int index) const override { return m_hidden.at(std::size_t(index)); }
    int openingSheet() const override { return m_opening; }

    Worksheet sheet(int index) const override
    {
        Worksheet sheet;
        int row = 0;
        int column = 0;
        // Of a row or a cell given twice, one would be lost, so the sheet is damaged; so it is when a cell
        // says that it lies in another row than the one that holds it.
        std::vector<bool> rows(lastSheetRow + 1);
        QSet<int> columns;
        std::vector<std::pair<Worksheet::Place, Worksheet::Place>> merged;
        const QString part = m_sheetParts.value(index);
        // The workbook lists the sheet and so the user chose it: it is the workbook that is damaged.
        if (part.isEmpty() && index >= 0 && index < m_names.size())
            throw Error(QString("Sešit je poškozený: není v něm uvedeno, ve které jeho části je list „%1“.")
                            .arg(m_names[index]));
        requireNamedPart(part);
        // Only the sheet's data are cells: a row of an extension, or one inside another element, is none
        // that the user sees. A row or a cell that does not say where it is follows the one before it.
        const Ancestors inData{"worksheet", "sheetData"};
        const Ancestors inRow{"worksheet", "sheetData", "row"};
        forEachElement(part, [&](Xml& xml, const Ancestors& around) {
            if (around == inRow && isElement(xml, u"c")) {
                requireSoundWorkbook(row >= 1);
                const QXmlStreamAttributes attributes = xml.attributes();
                column = columnOf(valueOf(attributes, u"r"), row).value_or(column + 1);
                requireSoundWorkbook(column <= mostColumns);
                if (columns.contains(column))
                    throw damagedSheet("buňka " + cellName(row, column) + " je v něm dvakrát");
                columns.insert(column);
                if (std::optional<SheetCell> cell = readCell(xml, attributes, cellName(row, column)))
                    sheet.set(row, column, std::move(*cell));
            } else if (around == inData && isElement(xml, u"row")) {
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
            } else if (around == Ancestors{"worksheet", "mergeCells"} && isElement(xml, u"mergeCell")) {
                merged.push_back(mergedArea(attribute(xml, u"ref")));
            }
        });
        // The areas come after the cells, and the user sees the first cell's content in all of an area. An
        // area that reaches the sheet's last row or column, as one of whole columns or rows does, covers them
        // to the sheet's last cell, past which no cell is read.
        int lastRow = 0;
        int lastColumn = 0;
        for (const auto& [place, cell] : sheet.cells()) {
            lastRow = std::max(lastRow, place.first);
            lastColumn = std::max(lastColumn, place.second);
        }
        for (const auto& [first, last] : merged) {
            const int bottom = last.first == lastSheetRow ? lastRow : last.first;
            const int right = last.second == mostColumns ? lastColumn : last.second;
            if (bottom >= first.first && right >= first.second)
                sheet.merge(first.first, first.second, bottom, right);
        }
        return sheet;
    }

private:
    /// Parts are found by their names, whatever their case. Of two with one name either could be read, which
    /// refuses the file once the reader looks for that name; two pictures of one name carry no cell.
    void findParts()
    {
        const zip_int64_t count = zip_get_num_entries(m_archive.get(), 0);
        for (zip_int64_t index = 0; index < count; ++index) {
            const char* name = zip_get_name(m_archive.get(), zip_uint64_t(index), 0);
            requireSoundWorkbook(name != nullptr);
            const QString folded = partName(QString::fromUtf8(name)).toCaseFolded();
            if (m_parts.contains(folded))
                m_twice.insert(folded, QString::fromUtf8(name));
            m_parts.insert(folded, zip_uint64_t(index));
        }
    }

    std::optional<zip_uint64_t> indexOf(const QString& part) const
    {
        const QString folded = part.toCaseFolded();
        if (const auto twice = m_twice.find(folded); twice != m_twice.end())
            throw Error(QString("Soubor je poškozený: část %1 je v něm dvakrát.").arg(*twice));
        const auto found = m_parts.find(folded);
        return found == m_parts.end() ? std::nullopt : std::optional(*found);
    }

    /// The part that the package's relationships name as its document. A package that has none is read
    /// where most programs put the workbook.
    QString workbookPart() const
    {
        const QString package = "_rels/.rels";
        if (!indexOf(package))
            return "xl/workbook.xml";
        QString book;
        forEachElement(package, [&](Xml& xml, const Ancestors& around) {
            if (around == Ancestors{"Relationships"} && xml.name() == u"Relationship" && book.isEmpty()
                && attribute(xml, u"Type").endsWith(u"/officeDocument")
                && attribute(xml, u"TargetMode") != u"External")
                book = partOf({}, attribute(xml, u"Target"));
        });
        return book.isEmpty() ? "xl/workbook.xml" : book;
    }

    /// A part that the workbook names is lost from it. A file without the parts of every workbook may be no
    /// workbook at all, which `forEachElement` says.
    void requireNamedPart(const QString& part) const
    {
        requireSoundWorkbook(!part.isEmpty());
        if (!indexOf(part))
            throw Error(QString("Sešit je poškozený: chybí v něm část %1, na kterou odkazuje.").arg(part));
    }

    /// Parses a part as it is unpacked, so that only the bytes at hand are held. The package format takes a
    /// part in UTF-8 or UTF-16 only, and without a document type, whose entities could bring in anything.
    void forEachElement(const QString& part, const std::function<void(Xml&, const Ancestors&)>& visit) const
    {
        const std::optional<zip_uint64_t> index = indexOf(part);
        zip_stat_t entry;
        requireSoundWorkbook(index && zip_stat_index(m_archive.get(), *index, 0, &entry) == 0);
        // A part that says it is too large is refused before it is read; one that lies is refused once it has
        // unpacked that far. What it takes in the file is at most the file.
        const qint64 packed = (entry.valid & ZIP_STAT_COMP_SIZE)
                                  ? qint64(std::min<zip_uint64_t>(entry.comp_size, zip_uint64_t(m_fileSize)))
                                  : 0;
        const qint64 most = mostUnpacked(packed);
        if ((entry.valid & ZIP_STAT_SIZE) && entry.size > zip_uint64_t(most))
            throw tooLarge(part, most);
        PartDevice device(zip_fopen_index(m_archive.get(), entry.index, 0), most);
        requireSoundWorkbook(device.open(QIODevice::ReadOnly));
        Xml xml(&device);
        Ancestors around;
        // The relationships are of the package, in a namespace of their own.
        const bool isRelationships = part.endsWith(u".rels", Qt::CaseInsensitive);
        // A visit may read the element to its end, which then closes nothing more.
        while (!xml.atEnd()) {
            const Xml::TokenType token = xml.readNext();
            if (token == Xml::StartDocument) {
                const QString encoding = xml.documentEncoding().toString();
                if (!encoding.isEmpty()
                    && !QStringList{"utf-8", "utf-16", "utf-16le", "utf-16be"}.contains(encoding.toLower()))
                    throw Error(QString("Sešit je poškozený: jeho část %1 je zapsaná v kódování %2, ale část "
                                        "sešitu smí být jen v kódování UTF-8 nebo UTF-16.")
                                    .arg(part, encoding));
            } else if (token == Xml::DTD) {
                throw Error(
                    QString("Sešit je poškozený: jeho část %1 má definici typu dokumentu (DTD), kterou "
                            "část sešitu mít nesmí.")
                        .arg(part));
            } else if (token == Xml::StartElement) {
                const QString name =
                    isRelationships || isSpreadsheet(xml.namespaceUri()) ? xml.name().toString() : QString();
                visit(xml, around);
                if (xml.isStartElement()) {
                    requireSoundWorkbook(around.size() < deepest);
                    around << name;
                }
            } else if (token == Xml::EndElement && !around.isEmpty()) {
                around.removeLast();
            }
        }
        char rest[4096];
        while (!xml.hasError() && device.read(rest, sizeof rest) > 0) {
        }
        if (device.isTooLarge())
            throw tooLarge(part, most);
        requireSoundWorkbook(!xml.hasError() && device.isWhole());
    }

    /// Reads the strings and styles, and returns all parts of the workbook by their ids.
    QMap<QString, Relationship> readRelationships(const QString& book)
    {
        QMap<QString, Relationship> parts;
        bool hasStrings = false;
        bool hasStyles = false;
        const QString part = relationshipsOf(book);
        requireSoundWorkbook(indexOf(part).has_value());
        forEachElement(part, [&](Xml& xml, const Ancestors& around) {
            if (around != Ancestors{"Relationships"} || xml.name() != u"Relationship"
                || attribute(xml, u"TargetMode") == u"External")
                return;
            const Relationship relationship{attribute(xml, u"Type"), partOf(book, attribute(xml, u"Target"))};
            // A workbook has one part of each; another is not read again, however often it is named.
            const PartUse use = useOf(relationship.type);
            if (use == PartUse::Strings && !std::exchange(hasStrings, true))
                readStrings(relationship.part);
            else if (use == PartUse::Styles && !std::exchange(hasStyles, true))
                readStyles(relationship.part);
            parts[attribute(xml, u"Id")] = relationship;
        });
        return parts;
    }

    /// A workbook whose cells are all numbers needs no texts, and some programs name the part of them all
    /// the same without writing it: it is lost only to a cell that is one of them.
    void readStrings(const QString& part)
    {
        requireSoundWorkbook(!part.isEmpty());
        if (!indexOf(part)) {
            m_lostStrings = part;
            return;
        }
        const qint64 memory = workbookMemory();
        forEachElement(part, [this, memory](Xml& xml, const Ancestors& around) {
            if (around == Ancestors{"sst"} && isElement(xml, u"si")) {
                m_strings << readString(xml);
                m_stringBytes += textMemory(m_strings.last()) + qint64(sizeof(QString));
                if (m_stringBytes > memory)
                    throw WorkbookTooLarge("Sešit je příliš velký: jeho sdílené texty by zabraly víc než "
                                           + memoryTold(memory) + ".");
            }
        });
    }

    /// Only its format tells a date from a number, and a code kept as a number from its zeros.
    void readStyles(const QString& part)
    {
        requireNamedPart(part);
        QMap<int, NumberStyle> formats;
        std::vector<int> formatOfStyle;
        forEachElement(part, [&](Xml& xml, const Ancestors& around) {
            if (around == Ancestors{"styleSheet", "numFmts"} && isElement(xml, u"numFmt")) {
                const QString code = attribute(xml, u"formatCode");
                const int number = attribute(xml, u"numFmtId").toInt();
                formats[number] = {dateKindOf(number, code), paddedDigits(code), currencyOf(code)};
            } else if (around == Ancestors{"styleSheet", "cellXfs"} && isElement(xml, u"xf")) {
                formatOfStyle.push_back(attribute(xml, u"numFmtId").toInt());
            }
        });
        // Each format once, however many styles show it: a part of a few kilobytes may list millions of
        // styles, which then take a number each. The formats built in need not be written.
        QHash<int, int> shownBy;
        for (int& style : formatOfStyle) {
            auto found = shownBy.constFind(style);
            if (found == shownBy.cend()) {
                found = shownBy.insert(style, int(m_numberStyles.size()));
                m_numberStyles << formats.value(style, {dateKindOf(style, {}), 0, {}});
            }
            style = *found;
        }
        m_styles = std::move(formatOfStyle);
    }

    /// How the cell style of the number `index` shows a number; as a number in general for a style that the
    /// workbook does not list.
    NumberStyle styleOf(int index) const
    {
        return index >= 0 && std::size_t(index) < m_styles.size()
                   ? m_numberStyles[m_styles[std::size_t(index)]]
                   : NumberStyle{};
    }

    /// Nothing for a cell that is only formatted. A formula gives its stored result.
    std::optional<SheetCell> readCell(Xml& xml, const QXmlStreamAttributes& attributes,
                                      const QString& place) const
    {
        const QStringView type = valueOf(attributes, u"t");
        const NumberStyle style = styleOf(valueOf(attributes, u"s").toInt());
        const CellType* kind = cellTypeOf(type);
        std::optional<QString> value;
        std::optional<QString> inlineText;
        std::optional<QString> formula;
        // Of two values or formulas, one would be lost, as of a cell given twice.
        while (xml.readNextStartElement()) {
            if (isElement(xml, u"v") || isElement(xml, u"is")) {
                const bool isString = xml.name() == u"is";
                if ((isString ? inlineText : value).has_value())
                    throw damagedSheet("buňka " + place + " má dvě hodnoty");
                // A number's digits have no codes.
                if (isString)
                    inlineText = readString(xml);
                else
                    value = kind && kind->codes ? xmlText(xml.readElementText()) : xml.readElementText();
            } else if (isElement(xml, u"f")) {
                if (formula)
                    throw damagedSheet("buňka " + place + " má dva vzorce");
                formula = xml.readElementText();
            } else {
                skip(xml);
            }
        }
        // A cell of an inline text is that text, whatever value a program writes beside it, as a spreadsheet
        // reads it; in a cell of any other type one of the two would be lost.
        if (value && inlineText && type != u"inlineStr")
            throw damagedSheet("buňka " + place + " má dvě hodnoty");
        const bool hasValue = value || inlineText;
        const QString content = inlineText ? *inlineText : value.value_or(QString());
        // A program that writes a workbook without reckoning it leaves the result out or empty, which is not
        // an empty cell: a price would read as 0. Only a text can be empty, and it is kept as the result of a
        // formula, which a text field reads as empty and a figure refuses.
        if (formula && (!hasValue || (content.isEmpty() && !(kind && kind->text))))
            return SheetCell::formula(*formula);
        if (formula && content.isEmpty())
            return SheetCell::emptyResult(*formula);
        if (content.isEmpty())
            return std::nullopt;
        if (!kind)
            throw damagedSheet(QString("buňka %1 je neznámého typu „%2“").arg(place, type));
        if (std::optional<SheetCell> cell = (this->*kind->read)(content, style, place))
            return cell;
        const QString shown = content.size() > 40 ? content.left(40) + "…" : content;
        throw damagedSheet(QString("buňka %1 má místo %2 „%3“").arg(place, kind->what, shown));
    }

    /// A value of the type that the cell's attribute `t` names: how it is read, and what it must be, which
    /// the user is told where it is not. A type that the table does not name refuses the sheet.
    struct CellType {
        QStringView name;
        /// Whether it is a text, which may be empty.
        bool text;
        /// Whether its value, as a `v`, writes the characters that XML cannot carry in codes.
        bool codes;
        /// Reads a value that is not empty; nothing where it is none of the type.
        std::optional<SheetCell> (XlsxWorkbook::*read)(const QString&, const NumberStyle&,
                                                       const QString&) const;
        const char* what;
    };

    static const CellType* cellTypeOf(QStringView name)
    {
        static const CellType types[] = {
            {u"", false, false, &XlsxWorkbook::numberValue, "čísla"},
            {u"n", false, false, &XlsxWorkbook::numberValue, "čísla"},
            {u"s", false, false, &XlsxWorkbook::sharedValue, "čísla sdíleného textu"},
            {u"str", true, true, &XlsxWorkbook::textValue, "textu"},
            {u"inlineStr", true, false, &XlsxWorkbook::textValue, "textu"},
            {u"b", false, false, &XlsxWorkbook::logicalValue, "logické hodnoty"},
            {u"e", false, false, &XlsxWorkbook::errorValue, "chybové hodnoty"},
            {u"d", false, false, &XlsxWorkbook::dateValue, "data"},
        };
        const auto* type = std::ranges::find(types, name, &CellType::name);
        return type == std::end(types) ? nullptr : type;
    }

    /// A number's digits, shown as a date or a time where the style shows one. A number that does not read is
    /// damage, not a zero.
    std::optional<SheetCell> numberValue(const QString& content, const NumberStyle& style,
                                         const QString&) const
    {
        const std::optional<double> number = numberOf(content);
        if (!number)
            return std::nullopt;
        if (style.date != DateKind::None)
            return SheetCell::date(serialDate(*number, style.date, m_from1904));
        return SheetCell(*number, style.digits, style.currency);
    }

    /// The number of one of the workbook's shared texts, counted from 0.
    std::optional<SheetCell> sharedValue(const QString& content, const NumberStyle&,
                                         const QString& place) const
    {
        bool isNumber = false;
        const int index = content.trimmed().toInt(&isNumber);
        if (!isNumber)
            return std::nullopt;
        if (!m_lostStrings.isEmpty())
            throw Error(
                QString("Sešit je poškozený: chybí v něm část %1, na kterou odkazuje, a v ní text buňky %2.")
                    .arg(m_lostStrings, place));
        if (index < 0 || index >= m_strings.size())
            throw damagedSheet(QString("buňka %1 má být %2. ze sdílených textů sešitu, ale sešit jich %3")
                                   .arg(place)
                                   .arg(qint64(index) + 1)
                                   .arg(m_strings.isEmpty() ? QString("nemá žádný")
                                                            : QString("má jen %1").arg(m_strings.size())));
        return SheetCell(m_strings[index]);
    }

    std::optional<SheetCell> textValue(const QString& content, const NumberStyle&, const QString&) const
    {
        return SheetCell(content);
    }

    std::optional<SheetCell> logicalValue(const QString& content, const NumberStyle&, const QString&) const
    {
        const QString value = content.trimmed();
        if (value == u"0" || value == u"false")
            return SheetCell::logical(false);
        if (value == u"1" || value == u"true")
            return SheetCell::logical(true);
        return std::nullopt;
    }

    /// As the spreadsheet writes it: "#DIV/0!".
    std::optional<SheetCell> errorValue(const QString& content, const NumberStyle&, const QString&) const
    {
        return SheetCell::error(content);
    }

    /// A day of the program's calendar, with a time of day or without, a time alone or a duration.
    std::optional<SheetCell> dateValue(const QString& content, const NumberStyle&, const QString&) const
    {
        const std::optional<Moment> moment = momentOf(content.trimmed());
        return moment ? std::optional(SheetCell::date(moment->shown())) : std::nullopt;
    }

    /// The first and the last cell of a merged area "B2:C3", or of one cell "B2". An area of whole columns,
    /// "B:D", reaches from the first row to the last of the sheet, and one of whole rows, "1:3", from the
    /// first column to the last.
    static std::pair<Worksheet::Place, Worksheet::Place> mergedArea(const QString& reference)
    {
        static const QRegularExpression columns(R"(^([A-Za-z]{1,3}):([A-Za-z]{1,3})$)"),
            rows(R"(^([1-9][0-9]{0,6}):([1-9][0-9]{0,6})$)");
        const qsizetype colon = reference.indexOf(u':');
        QString from = colon < 0 ? reference : reference.first(colon);
        QString to = colon < 0 ? reference : reference.sliced(colon + 1);
        if (columns.match(reference).hasMatch()) {
            from += "1";
            to += QString::number(lastSheetRow);
        } else if (rows.match(reference).hasMatch()) {
            from.prepend(u'A');
            to.prepend(cellName(1, mostColumns).chopped(1));
        }
        const std::optional<Worksheet::Place> first = placeOf(from);
        const std::optional<Worksheet::Place> last = placeOf(to);
        if (!first || !last || first->first > last->first || first->second > last->second)
            throw damagedSheet("sloučené buňky „" + reference + "“ nejsou oblastí listu");
        return {*first, *last};
    }

    std::unique_ptr<zip_t, decltype(&zip_discard)> m_archive;
    qint64 m_fileSize;
    /// By their names as `partName` gives them, in the case folded.
    QHash<QString, zip_uint64_t> m_parts;
    /// The names of the parts that it holds twice, as the second of them is written.
    QHash<QString, QString> m_twice;
    QStringList m_names;
    QStringList m_sheetParts;
    std::vector<bool> m_hidden;
    int m_opening = 0;
    QStringList m_strings;
    /// The part of the texts that the workbook names and lacks.
    QString m_lostStrings;
    qint64 m_stringBytes = 0;
    /// The ways that the workbook's styles show a number, each once, and which of them each style is.
    QList<NumberStyle> m_numberStyles;
    std::vector<int> m_styles;
    bool m_from1904 = false;
};

} // namespace

qint64 unpackedBytes()
{
    return unpacked;
}

std::unique_ptr<Workbook> openXlsx(const QString& path)
{
    return std::make_unique<XlsxWorkbook>(path);
}

} // namespace zepo
