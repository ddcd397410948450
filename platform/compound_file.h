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

    /// The first entry of the directory named one of these, letter for letter, as a reader finds it that
    /// goes through the entries in their order and reads each name to its first zero character, whatever the
    /// entry's kind, whether the tree reaches it and where: its name, and its stream when it is a stream at
    /// the top of the file. Nothing when no entry is so named.
    struct Listed {
        QString name;
        std::optional<QByteArray> stream;
    };
    std::optional<Listed> firstListed(const QStringList& names) const;

private:
    struct Stream {
        QString name;
        QByteArray bytes;
    };
    std::vector<Stream> m_streams;
    /// Each entry's name as `firstListed` reads it, and its place among `m_streams` when it has one.
    std::vector<std::pair<QString, std::optional<std::size_t>>> m_listed;
};

/// The stream of that name, empty when there is none. Throws where `CompoundFile` refuses the file.
QByteArray compoundStream(const QByteArray& file, const QString& name);

} // namespace zepo
