#pragma once

#include <QByteArray>
#include <QString>

namespace zepo {

/// A stream of a compound file, the container of an .xls workbook. Empty when there is none of that name, or
/// when the bytes are no such file.
QByteArray compoundStream(const QByteArray& file, const QString& name);

} // namespace zepo
