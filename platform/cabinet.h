#pragma once

#include "platform/error.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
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

/// Whether the file begins as a cabinet does; an empty file does not.
bool isCabinet(const QString& path);

/// The names of all entries, in the order of the cabinet. Throws CabinetError.
QStringList cabinetEntryNames(const QString& path);

/// The names that the cabinet lists more than once, letter case ignored, as they stand at their second
/// listing. Such a cabinet is read neither by the library nor alike by every unpacker, so it is read from
/// the file's own list of entries; a file too short for its list gives what the list holds so far.
QStringList repeatedCabinetEntryNames(const QString& path);

/// Entries that are read into memory are small by nature: names, definitions.
inline constexpr qint64 maxEntryInMemory = 64LL * 1024 * 1024;

/// An entry that says it holds more than its reader takes.
class CabinetEntryTooLarge : public CabinetError {
public:
    using CabinetError::CabinetError;
};

/// The content of one entry, or nothing when the cabinet has none of that name. It is unpacked into
/// memory, so names inside a hostile file never become paths. Throws CabinetError for a file that
/// is damaged or no cabinet, and CabinetEntryTooLarge, before unpacking, for an entry that says it is
/// larger than `maxSize`.
std::optional<QByteArray> readCabinetEntry(const QString& path, const QString& entryName,
                                           qint64 maxSize = maxEntryInMemory);

/// Unpacks one entry into the file `target`, block by block, so that memory stays small whatever the
/// entry holds; the target's name is ours, never one from inside the cabinet. False, and nothing
/// written, when the cabinet has no entry of that name. Throws CabinetError for a damaged file, and
/// with `Storage::Full` when the entry says it is larger than the room beside the target; after a
/// failure no target is left.
bool unpackCabinetEntry(const QString& path, const QString& entryName, const QString& target);

} // namespace zepo
