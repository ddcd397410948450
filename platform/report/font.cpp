/*
 * Measures and wraps text from the advances of single letters. They are taken at `drawingSize`,
 * cached, and scaled to points by `drawingScale`, so one measurement serves every size of a face.
 * `wrap` relies on `width` through `firstLineLength`, and whoever draws must use `drawingFont` for
 * the result to match the measured widths.
 */
#include "platform/report/font.h"

#include <QDirIterator>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QStandardPaths>

#include <map>

namespace zepo::report {

namespace {

/// The design grid of most TrueType faces: at this size their advances are whole pixels.
constexpr int drawingSize = 2048;

using Advances = QHash<QChar, double>;

// The size is left out of the key because the advances belong to `drawingSize`. References into a
// `std::map` stay valid when other fonts are added.
Advances& advancesOf(const Font& font)
{
    static std::map<std::tuple<QString, bool, bool>, Advances> known;
    return known[{font.face, font.bold, font.italic}];
}

/// How much of the paragraph goes on its first line.
qsizetype firstLineLength(const Font& font, QStringView paragraph, double available)
{
    // Absorbs rounding, so that a text whose own width was taken as the room still fits on one
    // line.
    constexpr double tolerance = 0.01;
    if (font.width(paragraph) <= available + tolerance)
        return paragraph.size();
    double used = 0;
    qsizetype lastBlank = 0;
    for (qsizetype i = 0; i < paragraph.size(); ++i) {
        if (paragraph[i] == ' ')
            lastBlank = i;
        used += font.width(paragraph.sliced(i, 1));
        // In "ab cd" with room for four equally wide letters, the fifth overflows and the line
        // ends at the blank, giving "ab". Without a usable blank the word is cut before the letter
        // that overflows, but at least one letter is taken, or `wrap` would never end.
        if (used > available + tolerance)
            return lastBlank > 0 ? lastBlank : std::max<qsizetype>(i, 1);
    }
    return paragraph.size();
}

QString fileKey(QString name)
{
    // Makes "Liberation Sans" with "Bold" match a file named "LiberationSans-Bold". Dropping
    // "regular" lets the plain style match without a suffix.
    return name.remove(' ').remove('-').remove('_').toLower().remove("regular");
}

QHash<QString, QString> installedFiles()
{
    QHash<QString, QString> files;
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::FontsLocation)) {
        QDirIterator entries(folder, {"*.ttf"}, QDir::Files, QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            const QFileInfo file = entries.nextFileInfo();
            files.insert(fileKey(file.completeBaseName()), file.filePath());
        }
    }
    return files;
}

} // namespace

double Font::width(QStringView text) const
{
    Advances& advances = advancesOf(*this);
    double total = 0;
    for (const QChar letter : text) {
        auto advance = advances.constFind(letter);
        if (advance == advances.cend())
            advance = advances.insert(letter, QFontMetricsF(drawingFont()).horizontalAdvance(letter));
        total += *advance;
    }
    return total * drawingScale();
}

QStringList Font::wrap(const QString& text, double available) const
{
    QStringList lines;
    for (QStringView paragraph : QStringView(text).split('\n')) {
        // The body runs at least once, so an empty paragraph still yields an empty line.
        do {
            const qsizetype length = firstLineLength(*this, paragraph, available);
            lines << paragraph.first(length).toString();
            paragraph = paragraph.sliced(length).trimmed();
        } while (!paragraph.isEmpty());
    }
    return lines;
}

QFont Font::drawingFont() const
{
    QFont font(face);
    font.setPixelSize(drawingSize);
    font.setBold(bold);
    font.setItalic(italic);
    // `width` adds up letters measured alone; kerning or shaping would make the drawn text differ
    // from that sum.
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferNoShaping | QFont::NoSubpixelAntialias));
    return font;
}

double Font::drawingScale() const
{
    return size / drawingSize;
}

QString Font::file() const
{
    // The font folders are searched once, on the first call; fonts installed later are not found
    // until the program restarts.
    static const QHash<QString, QString> files = installedFiles();
    return files.value(fileKey(face + (bold ? "Bold" : "") + (italic ? "Italic" : "")));
}

} // namespace zepo::report
