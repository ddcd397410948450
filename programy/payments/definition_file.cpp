#include "programy/payments/definition_file.h"

#include "platform/error.h"
#include "platform/files.h"
#include "platform/text.h"

#include <QDir>

namespace zepo {
namespace {

constexpr int longestLine = 254;

std::optional<QString> readText(const QString& path)
{
    try {
        return fromCp1250(readFile(path));
    } catch (const Error&) {
        return std::nullopt;
    }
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
        const QString text = readText(file.filePath()).value_or(QString());
        const QString popis =
            text.startsWith(u';') ? splitLines(text, longestLine).first().mid(1) : QString();
        found.push_back({file.completeBaseName(), popis.trimmed(), file.filePath()});
    }
    return found;
}

QStringList definitionLines(const QString& text)
{
    QStringList lines;
    for (const QString& raw : splitLines(text, longestLine)) {
        if (const QString line = nactiradek(raw); !line.isEmpty())
            lines << line;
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
