#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace zepo {

/// Throws `Error` when the file cannot be read.
QByteArray readFile(const QString& path);

/// Writes beside the target and renames into place, so that a failure, which throws `Error`,
/// leaves an existing file as it was.
void writeFile(const QString& path, const QByteArray& content);

/// The bytes that a new file in `folder` may take: the free space of its disk, and no more than this
/// program may write into one file.
qint64 roomIn(const QString& folder);

/// The text with "_" for every character that has a meaning in a path on any system.
QString safeFileName(QString text);

} // namespace zepo
