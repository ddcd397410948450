/*
 * Prepares the data folder and creates new firms in it. `createFirm` picks a free folder name,
 * makes the folder, builds the firm's database there, registers the firm in the konfig and finally
 * logs the creation. Until the registration has committed, a failure removes the folder again;
 * after that the firm stays, even if logging fails. The checks of the name stand apart and
 * `createFirm` does not run them, so the caller must do so first.
 */
#include "core/firm_creation.h"

#include "core/event_log.h"
#include "core/open_firm.h"
#include "core/starting_data.h"
#include "platform/files.h"
#include "platform/shipped.h"
#include "platform/text.h"
#include "schema/builder.h"
#include "schema/firm_file.h"
#include "schema/tables.h"

#include <QScopeGuard>

#include <algorithm>

namespace zepo {
namespace {

QString folderStem(const QString& firmName, QTime now)
{
    QByteArray kept = toCp1250(upper(firmName));
    // Drops digits, spaces and most punctuation, which sort below 'A': "Alfa 2 s.r.o." becomes
    // "ALFASRO" and ends as "Alfasro". The cast to `uchar` keeps accented letters, whose codes
    // would be negative in a signed char.
    kept.removeIf([](char code) { return uchar(code) < 'A' || code == '\\' || code == '|'; });
    QString stem = fromCp1250(kept);
    // Too short a rest is filled up with the time of day. "AB" one second after midnight gives
    // "AB00001000", which the cut to eight characters turns into "Ab000010".
    if (stem.size() < 4)
        stem += QString::number(now.msecsSinceStartOfDay()).rightJustified(8, u'0');
    return stem.left(1) + stem.mid(1, 7).toLower();
}

void registerFirm(const Context& context, const FirmEntry& firm)
{
    // One transaction for both, so that no right is left behind for a firm that was not added.
    Transaction transaction(context.konfig());
    Konfig konfig(context);
    if (!context.oschook.iduser.isEmpty())
        konfig.grant(context.oschook.iduser, firm);
    konfig.addFirm(firm);
    transaction.commit();
}

void logCreation(Context& context, const FirmEntry& firm)
{
    // The new firm is attached to a context of its own, so the firm open in the caller's context
    // stays as it is.
    Context visitor(context.oreg, context.dialogue());
    visitor.oschook = context.oschook;
    visitor.clock = context.clock;
    visitor.pathdata = context.pathdata;
    openKonfig(visitor);
    attachFirm(visitor, firm);
    logEvent(visitor, "Založení účetnictví");
    // An event without a type does not mark the firm as changed, so its folder is noted here, in
    // the caller's context, which outlives the visitor.
    context.oschook.otevrenefirmy << firm.folder;
}

Error folderError(const QString& folder)
{
    return Error(QString("Nepodařilo se vytvořit adresář %1.").arg(folder));
}

/// A shipped definition as the data folder holds it.
QByteArray asWritten(const QString& shipped)
{
    return toCp1250(QString::fromUtf8(readFile(shipped)));
}

/// Whether the data folder's copy of a shipped definition is one of its earlier versions, as the program
/// wrote it and nobody changed it since; such a copy lacks only what the current version mends.
bool isUnchangedEarlierVersion(const QDir& earlier, const QString& name, const QString& path)
{
    std::vector<QByteArray> versions;
    for (const QFileInfo& version : earlier.entryInfoList({name + ".*"}, QDir::Files))
        versions.push_back(asWritten(version.filePath()));
    const qint64 size = QFileInfo(path).size();
    // Comparing sizes first spares reading a copy that cannot match any version.
    if (std::ranges::none_of(versions, [&](const QByteArray& version) { return version.size() == size; }))
        return false;
    try {
        const QByteArray held = readFile(path);
        return std::ranges::find(versions, held) != versions.end();
    } catch (const Error&) {
        // What cannot be read is not known to be ours.
        return false;
    }
}

} // namespace

// Can run at every start: missing definitions are written, unchanged earlier ones are replaced and
// those edited by the user stay. A missing file that cannot be written raises the error, for there
// is nothing to fall back on.
void zakladniTabulky(Context& context)
{
    const QDir data(context.pathdata);
    if (!data.mkpath("."))
        throw folderError(context.pathdata);
    openKonfig(context);

    const QDir earlier(shippedPath("databaze/vzor_prikaz/drivejsi"));
    for (const QFileInfo& shipped : QDir(shippedPath("databaze/vzor_prikaz")).entryInfoList(QDir::Files)) {
        const QString path = data.filePath(shipped.fileName());
        if (!QFileInfo::exists(path)) {
            writeFile(path, asWritten(shipped.filePath()));
        } else if (isUnchangedEarlierVersion(earlier, shipped.fileName(), path)) {
            try {
                writeFile(path, asWritten(shipped.filePath()));
            } catch (const Error&) {
                // The earlier version still works; the next start tries again.
            }
        }
    }
}

std::optional<Message> firmNameError(const Context& context, const QString& name, const QString& mode,
                                     const QString& ownFolder)
{
    // The form comes first, as it needs no look into the konfig.
    if (auto error = firmNameFormError(name))
        return error;
    return firmNameTakenError(context, name, mode, ownFolder);
}

std::optional<Message> firmNameFormError(const QString& name)
{
    const QString essential = "Základní údaj nutný pro funkci programu.";
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return inputError("Chybí název firmy.", essential);
    if (trimmed.size() < 2)
        return inputError("Název firmy nemůže být jednoznakový", essential);
    return std::nullopt;
}

std::optional<Message> firmNameTakenError(const Context& context, const QString& name, const QString& mode,
                                          const QString& ownFolder)
{
    const QString key = upper(name.trimmed());
    for (const FirmEntry& other : Konfig(context).firms()) {
        // The same name is allowed under another mode. `ownFolder` leaves out the firm being
        // edited, which would otherwise clash with itself.
        if (other.mode == mode && other.folder != ownFolder && upper(other.name.trimmed()) == key)
            return inputError(
                "Zadaný název firmy již existuje.",
                "V programu nemohou být dvě firmy se stejným názvem a stejným typem účetnictví. Musíte název firmy odlišit alespoň jedním znakem.");
    }
    return std::nullopt;
}

QString firmFolderName(const Context& context, const QString& firmName)
{
    // Both sources count: a folder may exist without being registered, and a registered firm's
    // folder may be absent at the moment.
    QStringList taken = QDir(context.pathdata).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const FirmEntry& firm : Konfig(context).firms())
        taken << firm.folder;

    const QString stem = folderStem(firmName, context.clock.now().time());
    QString name = stem;
    // Compared without case, since "Alfasro" and "ALFASRO" are one folder on Windows. With
    // "Alfasro" taken the next tries are "Alfasro1" and "Alfasro2".
    for (int counter = 1; taken.contains(name, Qt::CaseInsensitive); ++counter)
        name = stem + QString::number(counter);
    return name;
}

void buildFirm(const QString& folder, Record firma)
{
    // The coefficient stays set only where `platcedph` is above 1. The fixed values replace
    // whatever the caller passed in these fields.
    firma.set(f::firma_nazev, firma[f::firma_nazev].trimmed())
        .set(f::koeficient, firma[f::koeficient] && firma[f::platcedph] > 1)
        .set(f::verze, dataVersion)
        .set(f::aktivni, "B")
        .set(f::mena, "CZK")
        .set(f::stat, "CZ")
        .set(f::countkonto, "999 99");

    const auto db = createFirmFile(firmFile(folder));
    // The firm's record and its starting data are committed together.
    Transaction transaction(*db);
    db->insert(firma);
    seedFirm(*db, firma);
    transaction.commit();
}

FirmEntry createFirm(Context& context, const Record& firma)
{
    const QString name = firma[f::firma_nazev].trimmed();
    const FirmEntry firm{name, firma[f::ucetnictvi], firmFolderName(context, name)};
    const QString folder = context.pathdata + u'/' + firm.folder;
    // This fails when the folder exists, so the clean-up can never hit another workstation's firm.
    if (!QDir().mkdir(folder))
        throw folderError(folder);

    auto cleanUp = qScopeGuard([&] { QDir(folder).removeRecursively(); });
    buildFirm(folder, firma);
    registerFirm(context, firm);
    // From here on the konfig names the folder, so a later failure must not delete it.
    cleanUp.dismiss();

    logCreation(context, firm);
    return firm;
}

} // namespace zepo
