#include "core/program_update.h"

#include "platform/files.h"
#include "platform/signature.h"
#include "platform/working_folder.h"
#include "schema/builder.h"

#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace zepo {
namespace {

constexpr int daysBetweenChecks = 10;

using namespace std::chrono_literals;
/// How long a question to the update site, or the transfer of a small file, may take.
constexpr std::chrono::milliseconds answerTime = 60s;
/// The version file and the signature are a line and 64 bytes.
constexpr TransferLimits smallFile{.largest = 64 << 10, .deadline = answerTime};
/// Anything smaller is a server's error page.
constexpr qint64 smallestInstaller = 10'000'000;
/// Far more than an installer of the program takes.
constexpr qint64 largestInstaller = 1'000'000'000;
/// An installer must still come through a line of 128 kbit/s, a weak mobile signal.
constexpr qint64 slowLine = 16'000;
const QString never = "0";
const QString signatureSuffix = ".sig";

/// What the user reads when the site has no installer of that name, or one too small to be it.
QString missingInstaller(const QString& name)
{
    return "Nepodařilo se najít instalační soubor aktualizace\n" + name;
}

QString site(const Context& context)
{
    return context.oreg.regvalue("_WebAktualizace").trimmed();
}

QUrl addressOf(const Context& context, const QString& name)
{
    const QString root = site(context);
    return downloadAddress(root.endsWith(u'/') ? root + name : root + '/' + name);
}

bool isAtLeastDaysAgo(const Context& context, const QString& setting, int days)
{
    const QDate date = parseDate(context.oreg.regvalue(setting)).value_or(QDate());
    return !date.isValid() || date.addDays(days) <= context.today();
}

void recordCheck(Context& context, const QString& version, const QString& succeeded, const QString& attempted)
{
    context.oreg.regvalue("_WebVersion", version);
    context.oreg.regvalue("_DateVersion", succeeded);
    context.oreg.regvalue("_DateNoVersion", attempted);
}

bool isGenuine(const Context& context, const QString& path)
{
    const QByteArray key = QByteArray::fromHex(context.oreg.regvalue("_KlicAktualizace").toLatin1());
    try {
        return isSignedBy(readFile(path), readFile(path + signatureSuffix), key);
    } catch (const Error&) {
        return false;
    }
}

} // namespace

NewestVersion readNewestVersion(const Context& context)
{
    if (site(context).isEmpty())
        return {.error = "Není nastavena adresa, na které se mají aktualizace hledat."};

    const WorkingFolder folder;
    if (!folder.isValid())
        return {.error = folder.errorString()};
    QFile file(folder.filePath("upd.txt"));
    const QString noInformation = "Nepodařilo se najít informaci o aktualizaci";
    // A site without the file says so in an error page, which is no information.
    if (const QString error = readUrl(addressOf(context, "upd.txt"), file.fileName(), smallFile);
        !error.isEmpty())
        return {.error = error == errorAnswer ? noInformation : error};

    static const QRegularExpression versionLine("^([0-9]{1,4}\\.[0-9]{1,4})[ \\t\\r]*$");
    const auto match = versionLine.match(
        file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readLine(100)) : QString());
    if (!match.hasMatch())
        return {.error = noInformation};
    return {.version = match.captured(1)};
}

bool isNewerThanProgram(const QString& version)
{
    return versionNumber(version) > versionNumber(dataVersion);
}

void testAktualizace(Context& context)
{
    if (!context.oschook.testaktualizace) {
        recordCheck(context, dataVersion, never, never);
        return;
    }
    if (!isAtLeastDaysAgo(context, "_DateVersion", daysBetweenChecks)
        || !isAtLeastDaysAgo(context, "_DateNoVersion", 1))
        return;

    const QString today = formatDate(context.today());
    if (const NewestVersion newest = readNewestVersion(context); newest.error.isEmpty())
        recordCheck(context, newest.version, today, today);
    else
        recordCheck(context, dataVersion, never, today);
}

QString installerName(const QString& version)
{
    return "SetupZepo" + QString(version).remove(u'.') + ".exe";
}

UrlSize readInstallerSize(const Context& context, const QString& name)
{
    const UrlSize size = readUrlSize(addressOf(context, name), answerTime);
    // The site has no such installer: its error page is of no size that an installer has.
    if (size.error == errorAnswer || (size.error.isEmpty() && size.bytes < smallestInstaller))
        return {0, missingInstaller(name)};
    if (size.error.isEmpty() && size.bytes > largestInstaller)
        return {0, tooLargeAnswer};
    return size;
}

QString downloadInstaller(const Context& context, const QString& path, qint64 announced,
                          const DownloadProgress& progress)
{
    const QString name = QFileInfo(path).fileName();
    const TransferLimits installer{
        .largest = std::min(announced, largestInstaller), .deadline = answerTime, .slowestLine = slowLine};
    const QString notGenuine = "Instalační soubor neprošel kontrolou pravosti a byl smazán.";
    QString error = readUrl(addressOf(context, name), path, installer, progress);
    if (error == errorAnswer)
        error = missingInstaller(name);
    if (error.isEmpty())
        error = readUrl(addressOf(context, name + signatureSuffix), path + signatureSuffix, smallFile);
    // An installer without its signature cannot be vouched for.
    if (error == errorAnswer || (error.isEmpty() && !isGenuine(context, path)))
        error = notGenuine;
    if (!error.isEmpty())
        QFile::remove(path);
    return error;
}

bool startWaitingInstaller(const Context& context)
{
    const QString& path = context.oschook.instaluj;
    return !path.isEmpty() && isGenuine(context, path)
           && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
           && QProcess::startDetached(path, {});
}

} // namespace zepo
