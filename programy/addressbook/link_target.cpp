#include "programy/addressbook/link_target.h"

#include "core/context.h"
#include "programy/framework/shell_open.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace zepo {

bool isFilePath(const QString& url)
{
    const QString text = url.trimmed();
    return text.startsWith(u'/') || text.mid(1, 2) == u":\\";
}

QUrl linkTarget(const QString& url)
{
    // Without dots, so that a host with a port is no scheme.
    static const QRegularExpression scheme("^[A-Za-z][A-Za-z0-9+-]+:");
    QString text = url.trimmed();
    if (isFilePath(text))
        return QUrl::fromLocalFile(text);
    if (text.startsWith(u"\\\\"))
        return QUrl::fromLocalFile(text.replace(u'\\', u'/'));
    if (text.contains(scheme))
        return QUrl(text);
    return text.contains(u'@') ? mailAddress(text) : webAddress(text);
}

bool requireLinkedFile(const Context& context, const QString& url)
{
    if (!isFilePath(url) || QFileInfo::exists(url.trimmed()))
        return true;
    context.messagebox(inputError(
        "Odkaz nenalezen.",
        "Nepodařilo se najít soubor, na který ukazuje odkaz. Soubor byl zřejmě smazán, nebo přesunut."));
    return false;
}

void openLink(const Context& context, const QString& url)
{
    if (!url.trimmed().isEmpty() && requireLinkedFile(context, url))
        shellexecute(linkTarget(url));
}

QString folderOf(const QString& url)
{
    const QString text = url.trimmed();
    return text.left(std::max({text.lastIndexOf(u'/'), text.lastIndexOf(u'\\'), qsizetype(0)}));
}

QString withFolderChanged(QString url, const QString& from, const QString& to)
{
    return from.trimmed().isEmpty() ? url : url.replace(from.trimmed(), to.trimmed(), Qt::CaseInsensitive);
}

} // namespace zepo
