#pragma once

#include "platform/error.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <limits>
#include <optional>

namespace zepo {

class CabinetError : public Error {
public:
    using Error::Error;
};

struct CabinetEntry {
    QString name;
    QByteArray content;
};

/// The share of all entries' bytes compressed so far, rising with the compression; 100 only once the archive
/// stands complete.
using PackingProgress = std::function<void(const QString& entryName, int percent)>;

/// Writes a compressed .cab file, which appears under `path` only when it is complete.
/// Throws CabinetError, and passes on whatever `progress` throws.
void writeCabinet(const QString& path, const QList<CabinetEntry>& entries,
                  const PackingProgress& progress = {});

/// An entry that says it holds more than its reader takes.
class CabinetEntryTooLarge : public CabinetError {
public:
    using CabinetError::CabinetError;
};

/// The content of one entry, or nothing when the cabinet has none of that name. It is unpacked into
/// memory, so names inside a hostile file never become paths. Throws CabinetError for a file that
/// is damaged or no cabinet, and CabinetEntryTooLarge, before unpacking, for an entry of more than
/// `largest` bytes.
std::optional<QByteArray> readCabinetEntry(const QString& path, const QString& entryName,
                                           qint64 largest = std::numeric_limits<qint64>::max());

} // namespace zepo
