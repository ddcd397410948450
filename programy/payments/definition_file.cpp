#include "programy/payments/definition_file.h"

#include "platform/error.h"
#include "platform/files.h"
#include "platform/text.h"

#include <QDir>
#include <QFile>

#include <limits>

namespace zepo {
namespace {

constexpr int longestLine = 254;
/// A definition is a page of text; a file far larger is no definition, and is not read into the memory.
constexpr qint64 largestDefinition = 1 << 20;

/// Code page 1250, as the program writes a definition, or UTF-8, as an editor may save one that the user
/// changed: read as code page 1250, its letters would be two each. Of a description alone, damaged UTF-8 is
/// shown as code page 1250; the definition itself is refused.
QString decoded(const QByteArray& bytes)
{
    const DecodedText text = fromUtf8OrCp1250(bytes);
    return text.damagedAt ? fromCp1250(bytes) : text.text;
}

std::optional<QString> readText(const QString& path)
{
    QByteArray bytes;
    try {
        if (QFileInfo(path).size() > largestDefinition)
            return std::nullopt;
        bytes = readFile(path);
    } catch (const Error&) {
        return std::nullopt;
    }
    // Read as code page 1250, a line of UTF-8 that an editor damaged would give the bank other letters, or
    // a marker that is not found.
    const DecodedText text = fromUtf8OrCp1250(bytes);
    if (text.damagedAt)
        throw Error(
            QString("Soubor předpisu je uložen v kódování UTF-8 a jeho řádek %1 v něm není platný text. "
                    "Uložte předpis znovu v kódování UTF-8 nebo Windows-1250.")
                .arg(bytes.left(*text.damagedAt).count('\n') + 1));
    return text.text;
}

/// The first line, which holds the description. It is decoded alone, so that no letter of UTF-8 is cut.
QString firstLine(const QString& path)
{
    constexpr int mostBytes = 3 + 4 * longestLine;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.read(mostBytes);
    for (const char end : {'\r', '\n'}) {
        if (const qsizetype at = bytes.indexOf(end); at >= 0)
            bytes.truncate(at);
    }
    return splitLines(decoded(bytes), longestLine).value(0);
}

QString nactiradek(QString line)
{
    return line.remove(u'\t').section(u';', 0, 0).trimmed();
}

} // namespace

std::vector<DefinitionFile> listDefinitions(const QString& folder, const QString& extension)
{
    std::vector<DefinitionFile> found;
    for (const QFileInfo& file : QDir(folder).entryInfoList({"*." + extension}, QDir::Files)) {
        const QString line = firstLine(file.filePath());
        const QString popis = line.startsWith(u';') ? line.mid(1) : QString();
        found.push_back({file.completeBaseName(), popis.trimmed(), file.filePath()});
    }
    return found;
}

QStringList definitionLines(const QString& text)
{
    // A comment ends with its line, not with the piece of 254 characters in which a long line is read: the
    // rest of a long description or note would be read as a command of its own, and refuse a sound file.
    QStringList lines;
    for (const QString& whole : splitLines(text, std::numeric_limits<int>::max())) {
        for (const QString& raw : splitLines(QString(whole).remove(u'\t').section(u';', 0, 0), longestLine)) {
            if (const QString line = nactiradek(raw); !line.isEmpty())
                lines << line;
        }
    }
    return lines;
}

std::optional<QStringList> readDefinition(const QString& path)
{
    const std::optional<QString> text = readText(path);
    return text ? std::optional(definitionLines(*text)) : std::nullopt;
}

QStringList splitLines(QString text, int longest)
{
    QStringList lines;
    for (const QString& line : text.replace(u'\r', u'\n').split(u'\n')) {
        for (qsizetype start = 0; start < line.size(); start += longest)
            lines << line.mid(start, longest);
    }
    return lines;
}

} // namespace zepo
