#include "platform/files.h"

#include "platform/error.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace zepo {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    QByteArray content;
    if (file.open(QIODevice::ReadOnly))
        content = file.readAll();
    if (file.error() != QFile::NoError || !file.isOpen())
        throw Error(QString("Soubor %1 nelze přečíst. (%2)").arg(path, file.errorString()));
    return content;
}

void writeFile(const QString& path, const QByteArray& content)
{
    QSaveFile file(path);
    // Without the flush, `commit` overlooks a full disk and puts an empty file in place of the old one.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.flush()
        || !file.commit())
        throw Error(QString("Soubor %1 nelze zapsat. (%2)").arg(path, file.errorString()));
}

QString safeFileName(QString text)
{
    static const QRegularExpression unsafe(R"([\x00-\x1f/\\:*?"<>|]|^\.)");
    return text.replace(unsafe, "_");
}

} // namespace zepo
