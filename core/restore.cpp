#include "core/restore.h"

#include "core/backup.h"
#include "core/event_log.h"
#include "core/open_firm.h"
#include "core/reorganisation.h"
#include "platform/files.h"
#include "platform/folder_lock.h"
#include "schema/builder.h"
#include "schema/firm_file.h"

#include <QTemporaryDir>

namespace zepo {
namespace {

bool refuse(const Context& context, const QString& text, const QString& expanded, const QString& footer = {})
{
    context.messagebox({.instruction = "Data nelze obnovit.",
                        .text = text,
                        .expanded = expanded,
                        .buttons = Buttons::Storno,
                        .icon = MessageIcon::Error,
                        .footer = footer});
    return false;
}

bool unpack(const Context& context, const QString& archivePath, const QTemporaryDir& folder)
{
    try {
        if (!folder.isValid())
            throw Error(folder.errorString());
        writeFile(firmFile(folder.path()), archivedDatabase(archivePath).value_or(QByteArray()));
        return true;
    } catch (const Error& error) {
        return refuse(context, "Při dekomprimaci archivního souboru došlo k chybě!",
                      storageAdvice(error, "Spusťte program znovu a proveďte zálohu."), error.text());
    }
}

/// Nothing unless the file is a sound firm database with a firm record.
std::optional<QString> archivedVersion(const QString& path)
{
    try {
        const auto db = openFirmFile(path);
        db->exec("PRAGMA trusted_schema = OFF");
        const bool isSound = !db->exists("SELECT 1 FROM sqlite_schema WHERE type = 'view'")
                             && db->scalar<QString>("PRAGMA quick_check(1)") == u"ok"
                             && db->exists("SELECT 1 FROM firma");
        if (isSound)
            return db->scalar<QString>("SELECT ifnull(CAST(verze AS TEXT), '') FROM firma");
    } catch (const Error&) {
        // Whatever is wrong with the file, the user can only choose another.
    }
    return std::nullopt;
}

bool isAcceptable(const Context& context, const std::optional<QString>& version)
{
    if (!version)
        return refuse(context, "Nepodařilo se najít data firmy.",
                      "Buď se nejedná o zálohu z programu ZEPO9, nebo je soubor zálohy poškozen.");

    const Decimal archived = versionNumber(*version);
    const Decimal own = versionNumber(dataVersion);
    if (archived.whole() != own.whole())
        return refuse(context, "Záloha není z verze programu ZEPO9.", {}, *version);
    if (archived > own)
        return refuse(context, "Záloha je z vyšší verze programu.", "Nainstalujte novější verzi programu.",
                      *version);
    return archived == own
           || context.confirm(
               {.instruction = "Stará verze dat",
                .text = "Záloha je z nižší verze programu.\nChcete pokračovat v obnově dat?",
                .expanded =
                    "Možná budete muset udělat úpravy v datech tak jak byly provedeny v novějších verzích.",
                .buttons = Buttons::AnoNe,
                .icon = MessageIcon::Question,
                .footer = *version});
}

bool replaceData(Context& context, const QString& sourcePath)
{
    try {
        const Progress progress(context.dialogue(), "Aktualizuji databázi");
        // The firm may have been renamed since, and `konfig` and the rights go by its present name.
        const auto listed = Konfig(context).firmAt(context.pathfirma);
        rebuildFirmFrom(context, sourcePath, [&](Context& draft) {
            draft.db().exec("UPDATE firma SET verze = ?, firma = ifnull(?, firma)", dataVersion,
                            listed ? Value(listed->name) : Value());
            logEvent(draft, "Obnova dat");
        });
        return true;
    } catch (const Error& error) {
        return refuse(context, "Data ze zálohy se nepodařilo načíst.",
                      ("Data firmy zůstala beze změny. " + storageAdvice(error)).trimmed(), error.text());
    }
}

} // namespace

RestoreResult obnovit(Context& context, const QString& archivePath,
                      const std::function<void(const QString&)>& showStep)
{
    const ExclusiveUse exclusive(*context.firmLock);
    showStep("Záloha stávajících dat");
    // The backup is what tells the user when the firm is in use.
    if (!addQuickBackup(context) || !exclusive)
        return RestoreResult::BackupFailed;

    showStep("Obnovují se data ze zálohy");
    const QTemporaryDir folder;
    if (!unpack(context, archivePath, folder))
        return RestoreResult::Unreadable;
    if (!isAcceptable(context, archivedVersion(firmFile(folder.path()))))
        return RestoreResult::NotRestored;

    showStep("Načítám data ze zálohy");
    if (!replaceData(context, firmFile(folder.path())))
        return RestoreResult::NotRestored;
    otevrifirmu(context);
    return RestoreResult::Restored;
}

} // namespace zepo
