#include "platform/files.h"

#include "platform/error.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStorageInfo>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <sys/resource.h>

namespace zepo {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    QByteArray content;
    errno = 0;
    if (file.open(QIODevice::ReadOnly))
        content = file.readAll();
    if (file.error() != QFile::NoError || !file.isOpen()) {
        const Storage kind = storageOfSystemError(errno);
        throw Error(QString("Soubor %1 nelze přečíst. (%2)").arg(path, file.errorString()), 0, kind);
    }
    return content;
}

void writeFile(const QString& path, const QByteArray& content)
{
    QSaveFile file(path);
    errno = 0;
    // Without the flush, `commit` overlooks a full disk and puts an empty file in place of the old one.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.flush()
        || !file.commit()) {
        // Before the text is put together, which may change `errno`.
        const Storage kind = storageOfSystemError(errno);
        throw Error(QString("Soubor %1 nelze zapsat. (%2)").arg(path, file.errorString()), 0, kind);
    }
}

qint64 roomIn(const QString& folder)
{
    QStorageInfo disk(folder);
    disk.refresh();
    // A folder that cannot be looked at is left to the write itself to report.
    qint64 room =
        disk.isValid() ? std::max<qint64>(0, disk.bytesAvailable()) : std::numeric_limits<qint64>::max();
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        room = std::min(room, qint64(limit.rlim_cur));
    return room;
}

QString safeFileName(QString text)
{
    static const QRegularExpression unsafe(R"([\x00-\x1f/\\:*?"<>|]|^\.)");
    return text.replace(unsafe, "_");
}

} // namespace zepo
