#include "programy/framework/shell_open.h"

#include "platform/settings.h"

#include <QDesktopServices>

namespace zepo {
namespace {

QUrl withScheme(const QString& typed, const QStringList& schemes)
{
    const QString address = typed.trimmed();
    const bool hasScheme = std::ranges::any_of(
        schemes, [&](const QString& scheme) { return address.startsWith(scheme, Qt::CaseInsensitive); });
    return QUrl(hasScheme ? address : schemes.first() + address);
}

} // namespace

bool shellexecute(const QUrl& address)
{
    return QDesktopServices::openUrl(address);
}

QUrl webAddress(const QString& typed)
{
    return withScheme(typed, {"http://", "https://"});
}

QUrl mailAddress(const QString& typed)
{
    return withScheme(typed, {"mailto:"});
}

QString WebPage::host(const Settings& oreg) const
{
    const QString chosen = oreg.regvalue(setting);
    return chosen.isEmpty() ? defaultHost : chosen;
}

QString homePage(const Settings& oreg)
{
    // No made-up address: printouts and the menu name a home page only when one is set.
    return oreg.regvalue("_HomePage");
}

} // namespace zepo
