#pragma once

#include <QStringList>

#include <optional>
#include <vector>

namespace zepo {

/// A text file in the data folder that describes a bank's statements (*.imp) or orders (*.exp).
struct DefinitionFile {
    QString nazev;
    /// The comment on its first line.
    QString popis;
    QString path;
};

std::vector<DefinitionFile> listDefinitions(const QString& folder, const QString& extension);

/// The lines of a definition without tabs, comments, outer blanks and those that are then empty.
QStringList definitionLines(const QString& text);
/// The same of a file in code page 1250 or UTF-8; nothing when it cannot be read. Throws `Error` naming the
/// line of a file in UTF-8 that is damaged there.
std::optional<QStringList> readDefinition(const QString& path);

/// The lines of a text with any kind of line break. One that is too long goes on as the next.
QStringList splitLines(QString text, int longest);

} // namespace zepo
