#include "platform/workbook_formats.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <functional>
#include <zip.h>

namespace zepo {
namespace {

using Xml = QXmlStreamReader;

/// By its local name, since the prefixes are the writer's choice.
QString attribute(const Xml& xml, QStringView name)
{
    for (const QXmlStreamAttribute& attribute : xml.attributes()) {
        if (attribute.name() == name)
            return attribute.value().toString();
    }
    return {};
}

/// The text of a string, which may be made of runs in several fonts.
QString readString(Xml& xml, bool inRun = false)
{
    QString text;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"t")
            text += xml.readElementText();
        else if (xml.name() == u"r" && !inRun)
            text += readString(xml, true);
        else
            xml.skipCurrentElement();
    }
    return text.replace("_x000D_", "");
}

bool showsDate(QString numberFormat)
{
    static const QRegularExpression literal(R"("[^"]*"|\[[^\]]*\]|[\\_*].)");
    static const QRegularExpression datePart("[dmyhs]", QRegularExpression::CaseInsensitiveOption);
    return numberFormat.remove(literal).contains(datePart);
}

class XlsxWorkbook : public Workbook {
public:
    explicit XlsxWorkbook(const QString& path)
        : m_archive(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, nullptr), zip_discard)
    {
        requireSoundWorkbook(m_archive != nullptr);
        const QMap<QString, QString> parts = readRelationships();
        forEachElement("xl/workbook.xml", [&](Xml& xml) {
            if (xml.name() == u"sheet") {
                m_names << attribute(xml, u"name");
                m_sheetParts << parts.value(attribute(xml, u"id"));
            }
        });
    }

    QStringList sheetNames() const override { return m_names; }

    Worksheet sheet(int index) const override
    {
        Worksheet sheet;
        int row = 0;
        int column = 0;
        // A row or a cell that does not say where it is follows the one before it.
        forEachElement(m_sheetParts.value(index), [&](Xml& xml) {
            if (xml.name() == u"row") {
                const int given = attribute(xml, u"r").toInt();
                row = given > 0 ? given : row + 1;
                column = 0;
                requireSoundWorkbook(row <= mostRows);
            } else if (xml.name() == u"c") {
                const int given = columnNumber(attribute(xml, u"r"));
                column = given > 0 ? given : column + 1;
                if (std::optional<SheetCell> cell = readCell(xml))
                    sheet.set(row, column, std::move(*cell));
            }
        });
        return sheet;
    }

private:
    static constexpr int mostRows = 1 << 20;
    static constexpr zip_uint64_t largestPart = 1 << 29;

    QByteArray read(const QString& part) const
    {
        const QByteArray name = part.toUtf8();
        zip_stat_t entry;
        requireSoundWorkbook(zip_stat(m_archive.get(), name, ZIP_FL_NOCASE, &entry) == 0
                             && entry.size <= largestPart);
        const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(
            zip_fopen_index(m_archive.get(), entry.index, 0), zip_fclose);
        QByteArray content(qsizetype(entry.size), Qt::Uninitialized);
        // The checksum is tested only by reading past the end.
        char beyond = 0;
        requireSoundWorkbook(file && zip_fread(file.get(), content.data(), entry.size) == content.size()
                             && zip_fread(file.get(), &beyond, 1) == 0);
        return content;
    }

    void forEachElement(const QString& part, const std::function<void(Xml&)>& visit) const
    {
        Xml xml(read(part));
        while (!xml.atEnd()) {
            if (xml.readNext() == Xml::StartElement)
                visit(xml);
        }
        requireSoundWorkbook(!xml.hasError());
    }

    /// Reads the strings and styles, and returns all parts by their ids.
    QMap<QString, QString> readRelationships()
    {
        QMap<QString, QString> parts;
        forEachElement("xl/_rels/workbook.xml.rels", [&](Xml& xml) {
            const QString target = attribute(xml, u"Target");
            const QString part = QDir::cleanPath(target.startsWith(u'/') ? target.mid(1) : "xl/" + target);
            const QString type = attribute(xml, u"Type");
            if (type.endsWith(u"/sharedStrings"))
                readStrings(part);
            else if (type.endsWith(u"/styles"))
                readStyles(part);
            parts[attribute(xml, u"Id")] = part;
        });
        return parts;
    }

    void readStrings(const QString& part)
    {
        forEachElement(part, [this](Xml& xml) {
            if (xml.name() == u"si")
                m_strings << readString(xml);
        });
    }

    /// Only its format tells a date from a number.
    void readStyles(const QString& part)
    {
        QSet<int> dateFormats{14, 15, 16, 17, 18, 19, 20, 21, 22, 45, 46, 47};
        forEachElement(part, [&](Xml& xml) {
            if (xml.name() == u"numFmt" && showsDate(attribute(xml, u"formatCode"))) {
                dateFormats << attribute(xml, u"numFmtId").toInt();
            } else if (xml.name() == u"cellXfs") {
                for (; xml.readNextStartElement(); xml.skipCurrentElement())
                    m_isDateStyle << dateFormats.contains(attribute(xml, u"numFmtId").toInt());
            }
        });
    }

    /// Nothing for a cell that is only formatted. A formula gives its stored result.
    std::optional<SheetCell> readCell(Xml& xml) const
    {
        const QString type = attribute(xml, u"t");
        const bool isDate = m_isDateStyle.value(attribute(xml, u"s").toInt());
        QString content;
        while (xml.readNextStartElement()) {
            if (xml.name() == u"v")
                content = xml.readElementText();
            else if (xml.name() == u"is")
                content = readString(xml);
            else
                xml.skipCurrentElement();
        }
        if (content.isEmpty())
            return std::nullopt;
        if (type == u"s")
            return SheetCell(m_strings.value(content.toInt()));
        if (type == u"str" || type == u"inlineStr")
            return SheetCell(content);
        return (type.isEmpty() || type == u"n") && !isDate ? SheetCell(content.toDouble()) : SheetCell();
    }

    std::unique_ptr<zip_t, decltype(&zip_discard)> m_archive;
    QStringList m_names;
    QStringList m_sheetParts;
    QStringList m_strings;
    QList<bool> m_isDateStyle;
};

} // namespace

std::unique_ptr<Workbook> openXlsx(const QString& path)
{
    return std::make_unique<XlsxWorkbook>(path);
}

} // namespace zepo
