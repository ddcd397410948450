/*
 * Makes, lists, thins out and reads archives of a firm's database. Both ways of making one meet in
 * `backUpInto`, which takes exclusive use of the firm, lets `pack` write the cabinet and turns an
 * `Error` into a message, while a cancellation goes on to the caller. The name that
 * `freeArchivePath` builds is taken apart again by `listBackups`, so prefix, stamp and suffix must
 * change together. The functions at the end need only the path of an archive and no open firm.
 */
#include "core/backup.h"

#include "core/event_log.h"
#include "platform/cabinet.h"
#include "platform/files.h"
#include "platform/folder_lock.h"
#include "platform/snapshot.h"
#include "platform/work_bound.h"

#include <QFileInfo>

namespace zepo {

const QString archivedDatabaseName = "DATA.sqlite";

namespace {

const QString& databaseEntry = archivedDatabaseName;

const QString ownerEntry = "firma.txt";
const QString stampFormat = "yyyyMMddhhmmss";
const QString volumeSuffix = "_1.cab";
constexpr int defaultDaysKept = 10;
/// The owner is the name of a folder.
constexpr qint64 maxOwnerSize = 4096;

QString namePrefix(const Context& context)
{
    // Blanks go, so that "12 34 56 78" and "12345678" lead to the same prefix and older archives
    // are still found.
    const QString ico = context.db().scalar<QString>("SELECT ico FROM firma").remove(u' ');
    return safeFileName(context.oschook.typucetnictvi + ico + '_');
}

QByteArray owner(const Context& context)
{
    return QFileInfo(context.pathfirma).fileName().toUtf8();
}

QString freeArchivePath(const Context& context, const QDir& folder)
{
    const QString prefix = namePrefix(context);
    // When the name is taken, the stamp moves on by a second: after 20260131094501 comes
    // 20260131094502. A second backup within the same second thus gets a name of its own, and the
    // name still reads as a time.
    for (QDateTime time = context.clock.now();; time = time.addSecs(1)) {
        const QString path = folder.filePath(prefix + time.toString(stampFormat) + volumeSuffix);
        if (!QFileInfo::exists(path))
            return path;
    }
}

void pack(Context& context, const QDir& folder, const std::function<bool()>& stopWanted)
{
    const auto stopIfWanted = [&] {
        // Thrown from inside the progress callbacks, this is what breaks off the copying or the
        // packing under way.
        if (stopWanted && stopWanted())
            throw WorkCancelled("Záloha byla přerušena.");
    };
    // Copying a large firm takes as long as a second or two, so it shows how far it has got as well.
    QByteArray database;
    {
        // The block ends this progress before the one for packing begins. The snapshot outlives
        // it, held whole in memory until the cabinet is written.
        Progress copying(context.dialogue(), "Kopíruji soubor: " + databaseEntry);
        database = snapshotOf(context.db(), [&](int percent) {
            stopIfWanted();
            copying.advance(percent, 100);
        });
    }
    const Progress progress(context.dialogue(), "Komprimuji soubor: " + databaseEntry);
    writeCabinet(freeArchivePath(context, folder), {{ownerEntry, owner(context)}, {databaseEntry, database}},
                 [&](const QString&, int percent) {
                     stopIfWanted();
                     context.dialogue().progressbar({}, percent);
                 });
}

bool backUpInto(Context& context, const QString& folder, const std::function<bool()>& stopWanted = {})
{
    Message failure{.instruction = "Záloha nebyla dokončena."};
    // A variable declared in the condition lives through the `else` branch too, so the firm stays
    // locked for the whole of `pack`. It is released before the message at the end, so other users
    // do not wait until somebody answers it.
    if (const ExclusiveUse exclusive(*context.firmLock); !exclusive) {
        failure.text = "Data jsou uzamčena jiným uživatelem.";
        failure.expanded =
            "Nepodařilo se otevřít všechny potřebné tabulky. Potřebuje je mít otevřeny pro výhradní použití. "
            "Zřejmě jsou data sdílena dalším uživatelem, nebo uzamčena operačním systémem.";
        failure.buttons = Buttons::Zavrit;
        failure.icon = MessageIcon::Warning;
    } else {
        try {
            pack(context, folder, stopWanted);
            return true;
        } catch (const WorkCancelled&) {
            // Caught ahead of `Error`, so that a cancellation reaches the caller and is not told
            // as a failure.
            throw;
        } catch (const Error& error) {
            failure.text = "Při vytváření archivního souboru došlo k chybě!";
            failure.expanded = storageAdvice(
                error,
                "Nepodařilo se zálohovat všechny potřebné tabulky. Potřebuje je mít otevřeny pro výhradní "
                "použití. Zřejmě jsou data uzamčena operačním systémem. Ukončete a spusťte program znovu.");
            failure.buttons = Buttons::Storno;
            failure.icon = MessageIcon::Error;
            failure.footer = error.text();
        }
    }
    context.messagebox(failure);
    return false;
}

/// Two firms may share a mode and an IČO, so the name alone does not tell whose an archive is.
bool isOwnArchive(const Context& context, const QString& path)
{
    try {
        // An archive without the entry does not match either.
        return readCabinetEntry(path, ownerEntry, maxOwnerSize) == owner(context);
    } catch (const CabinetError&) {
        // One that cannot be read counts as another firm's, so `thinOut` leaves it alone.
        return false;
    }
}

/// Keeps all of today's archives, and the newest one of each of the most recent earlier days.
void thinOut(const Context& context, const QDir& folder)
{
    // A missing setting, or one that is no number, reads as 0 and so means the default.
    const int setting = context.oreg.regvalue("_ZalohyMazat").toInt();
    int daysLeft = setting == 0 ? defaultDaysKept : setting; // a negative count never runs out
    QDate lastKept = context.today();
    const std::vector<BackupFile> files = listBackups(context, folder.path());
    // Going from the newest, the first archive met of a day is that day's last. With two days left
    // and archives of yesterday 18:00, yesterday 9:00 and the two days before, the 18:00 one is
    // kept, the 9:00 one goes because its day is not before `lastKept`, the next day's is kept,
    // and the oldest goes because `daysLeft` is 0.
    for (const BackupFile& file : files | std::views::reverse) {
        const QDate day = file.made.date();
        // Archives with an unreadable time, from today or later, or of another firm are neither
        // deleted nor counted.
        if (!day.isValid() || day >= context.today() || !isOwnArchive(context, folder.filePath(file.name)))
            continue;
        if (daysLeft != 0 && day < lastKept) {
            lastKept = day;
            --daysLeft;
        } else {
            QFile::remove(folder.filePath(file.name));
        }
    }
}

} // namespace

bool zalohovat(Context& context, const QString& folder)
{
    if (!folder.isEmpty())
        return backUpInto(context, folder);
    // Older archives are thinned out only once the new one is complete, so a failed backup deletes
    // nothing.
    if (!addQuickBackup(context))
        return false;
    thinOut(context, quickBackupFolder(context));
    return true;
}

bool addQuickBackup(Context& context, const std::function<bool()>& stopWanted)
{
    const QString folder = quickBackupFolder(context);
    // `mkpath` also succeeds when the folder is already there.
    if (QDir().mkpath(folder))
        return backUpInto(context, folder, stopWanted);
    context.messagebox(
        {.caption = "Rychlá záloha",
         .instruction = "Záloha nebyla vytvořena.",
         .text = "Adresář pro zálohu neexistuje",
         .expanded =
             "Adresář pro rychlou zálohu neexistuje ani nelze vytvořit. Zřejmě se jedná o diskovou jednotku která je v tuto chvíli nedostupná.",
         .buttons = Buttons::Storno,
         .icon = MessageIcon::Error});
    return false;
}

bool logBackup(Context& context, const QString& popis)
{
    try {
        logEvent(context, popis);
        return true;
    } catch (const Error& error) {
        const QString why =
            error.storage() == Storage::Full
                ? "Na disku s daty firmy ale došlo volné místo, takže do firmy nelze nic zapsat. Uvolněte na "
                  "něm místo, například smažte staré zálohy nebo nepotřebné soubory."
                : storageAdvice(error, "Záznam do protokolu se nezdařil.");
        context.messagebox({.instruction = "Záloha byla dokončena.",
                            .text = "Záznam o záloze se do protokolu událostí nepodařilo zapsat.",
                            .expanded = "Soubor zálohy je celý a data z něj lze obnovit. " + why,
                            .buttons = Buttons::OK,
                            .icon = MessageIcon::Warning,
                            .footer = error.text()});
        return false;
    }
}

QString quickBackupFolder(const Context& context)
{
    const QString folder = context.oreg.regvalue("_ZalohyRychle");
    return folder.isEmpty() ? context.pathdata + "/_Zalohy" : folder;
}

std::vector<BackupFile> listBackups(const Context& context, const QString& folder)
{
    // `QDir` takes an empty path for the current folder, whose files would then be listed.
    if (folder.isEmpty())
        return {};
    const QString prefix = namePrefix(context);
    std::vector<BackupFile> files;
    // The names share their prefix, and the stamp runs from year to second in fixed widths, so the
    // order by name is the order by time. `thinOut` relies on it.
    for (const QString& name :
         QDir(folder).entryList({"*.cab"}, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        if (name.startsWith(prefix, Qt::CaseInsensitive)) {
            // From PÚ12345678_20260131094501_1.cab the suffix "_1.cab" is cut off, and the last
            // fourteen characters left are the stamp. A name built otherwise gives an invalid
            // time, but the file is listed all the same.
            const QString stamp = name.chopped(volumeSuffix.size()).right(stampFormat.size());
            files.push_back({name, QDateTime::fromString(stamp, stampFormat)});
        }
    }
    return files;
}

bool unpackArchivedDatabase(const QString& archivePath, const QString& target)
{
    return unpackCabinetEntry(archivePath, databaseEntry, target);
}

bool isArchive(const QString& path)
{
    return isCabinet(path);
}

QStringList archivedJournals(const QString& archivePath)
{
    QStringList journals;
    for (const QString& name : cabinetEntryNames(archivePath)) {
        // SQLite names these files by adding the suffix to the database's name, so only the end is
        // compared.
        if (std::ranges::any_of(QStringList{"-wal", "-shm", "-journal"}, [&](const QString& suffix) {
                return name.endsWith(suffix, Qt::CaseInsensitive);
            }))
            journals << name;
    }
    return journals;
}

QStringList archivedTwice(const QString& archivePath)
{
    return repeatedCabinetEntryNames(archivePath);
}

std::optional<QString> archivedFolder(const QString& archivePath)
{
    const std::optional<QByteArray> folder = readCabinetEntry(archivePath, ownerEntry, maxOwnerSize);
    // An archive without the entry gives no value, while an empty entry gives an empty name.
    return folder ? std::optional(QString::fromUtf8(*folder)) : std::nullopt;
}

} // namespace zepo
