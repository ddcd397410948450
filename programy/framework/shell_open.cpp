#include "programy/framework/shell_open.h"

#include "platform/settings.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

namespace zepo {
namespace {

QUrl withScheme(const QString& typed, const QStringList& schemes)
{
    const QString address = typed.trimmed();
    const bool hasScheme = std::ranges::any_of(
        schemes, [&](const QString& scheme) { return address.startsWith(scheme, Qt::CaseInsensitive); });
    return QUrl(hasScheme ? address : schemes.first() + address);
}

/// How long the desktop's opener is given to refuse an address that no program takes. It takes a
/// fifth of a second to find nothing; a viewer it starts can keep it running until the viewer closes.
constexpr int refusalTime = 700;

} // namespace

bool openWith(const QString& opener, const QUrl& address)
{
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(opener);
    // The address always begins with a scheme or, as a file, with "/", so it is never read as an option.
    process->setArguments(
        {address.isLocalFile() ? address.toLocalFile() : address.toString(QUrl::FullyEncoded)});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    if (process->waitForFinished(refusalTime)) {
        const bool opened = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
        delete process;
        return opened;
    }
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    return true;
}

bool shellexecute(const QUrl& address)
{
    // Qt only tells whether it could start the opener, which then finds no program without a word. The
    // opener's own answer tells whether anything shows the address.
    const QString opener = QStandardPaths::findExecutable("xdg-open");
    if (opener.isEmpty() || QGuiApplication::platformName() == "offscreen")
        return QDesktopServices::openUrl(address);
    return openWith(opener, address);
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
