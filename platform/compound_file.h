#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zepo {

/// A compound file, the container of an .xls workbook: streams of bytes kept in sectors of the file. Its
/// whole structure is read at once, and a file whose header, sector tables or directory do not fit it, or
/// whose chains of sectors leave the file, run in a circle, share a sector or do not hold what the directory
/// says, is refused as a damaged workbook. So whatever reads the file after finds every stream where it lies.
class CompoundFile {
public:
    explicit CompoundFile(const QByteArray& file);

    /// The stream of that name at the top of the file, whatever the case of its letters; nothing when there
    /// is none.
    std::optional<QByteArray> stream(const QString& name) const;

private:
    struct Stream {
        QString name;
        QByteArray bytes;
    };
    std::vector<Stream> m_streams;
};

/// The stream of that name, empty when there is none. Throws where `CompoundFile` refuses the file.
QByteArray compoundStream(const QByteArray& file, const QString& name);

} // namespace zepo
