#pragma once

#include "platform/record.h"

#include <QStringList>

// The files that come with the program: databaze/, bmp/ and help/.

namespace zepo {

/// The folder that holds them, without a closing slash.
QString pathapp();
QString shippedPath(const QString& relativePath);

/// The cells of a text with commas between them and quotes where needed. Blank lines and lines
/// that begin with "#" are left out. Throws `Error` where a quoted text has no end.
QList<QStringList> parseCsv(const QString& text);

/// These fields of databaze/<name>.csv, whose first line names its columns. Cells are written as
/// `Value::parse` reads them. The file is read at every call: keep the result in a static.
Records shippedTable(const QString& name, const std::vector<AnyField>& fields);
/// The file as new records of a table; the columns that only one of them has are left out.
Records shippedTable(const QString& name, const Table& table);

} // namespace zepo
