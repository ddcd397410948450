#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

namespace zepo {

/// A compound file, the container of an .xls workbook: streams of bytes kept in sectors of the file. Its
/// whole structure is read at once, and a file whose header, sector tables or directory do not fit it, or
/// whose chains of sectors leave the file, run in a circle, share a sector or are shorter than the directory
/// says, is refused as a damaged workbook. So whatever reads the file after finds every stream where it lies.
/// A stream is read to the size that the directory gives it, as other readers read it: a chain that runs on
/// past it, into sectors of another stream, is no damage, and so is a table of the small sectors that is
/// missing where no stream lies in them. A small stream whose chain leaves the small sectors that the root's
/// chain holds, as where the root says it holds more than its chain does, is refused only when it is read.
class CompoundFile {
public:
    explicit CompoundFile(const QByteArray& file);

    /// The stream of that name at the top of the file, whatever the case of its letters; nothing when there
    /// is none. Throws for one that lies past the small sectors.
    std::optional<QByteArray> stream(const QString& name) const;

private:
    /// By their names in the case folded, so that a directory of many streams takes no longer to read than
    /// its size; nothing for one that lies past the small sectors.
    std::map<QString, std::optional<QByteArray>> m_streams;
};

/// The first eight bytes of every compound file.
QByteArray compoundSignature();

/// The stream of that name, empty when there is none. Throws where `CompoundFile` refuses the file.
QByteArray compoundStream(const QByteArray& file, const QString& name);

} // namespace zepo
