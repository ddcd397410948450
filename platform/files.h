#pragma once

#include <QByteArray>
#include <QString>

namespace zepo {

/// Throws `Error` when the file cannot be read.
QByteArray readFile(const QString& path);

/// Writes beside the target and renames into place, so that a failure, which throws `Error`,
/// leaves an existing file as it was.
void writeFile(const QString& path, const QByteArray& content);

/// The text with "_" for every character that has a meaning in a path on any system.
QString safeFileName(QString text);

} // namespace zepo
