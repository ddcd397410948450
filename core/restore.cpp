#include "core/restore.h"

#include "core/backup.h"
#include "core/event_log.h"
#include "core/open_firm.h"
#include "core/reorganisation.h"
#include "platform/files.h"
#include "platform/folder_lock.h"
#include "schema/builder.h"
#include "schema/firm_file.h"

#include <QFileInfo>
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

/// Unpacks the archive's database into `folder`, and tells whose folder it was made of.
std::optional<std::optional<QString>> unpack(const Context& context, const QString& archivePath,
                                             const QTemporaryDir& folder)
{
    try {
        if (!folder.isValid())
            throw Error(folder.errorString());
        if (!unpackArchivedDatabase(archivePath, firmFile(folder.path())))
            writeFile(firmFile(folder.path()), {});
        return archivedFolder(archivePath);
    } catch (const Error& error) {
        refuse(context, "Při dekomprimaci archivního souboru došlo k chybě!",
               storageAdvice(error, "Spusťte program znovu a proveďte zálohu."), error.text());
        return std::nullopt;
    }
}

/// What an archive's database says of itself.
struct ArchivedFirm {
    QString version;
    QString name;
    QString ico;
    QString mode;
    qint64 firmRecords = 0;
    QStringList tables;
};

/// Nothing unless the file is a sound firm database with a firm record.
std::optional<ArchivedFirm> archivedFirm(const QString& path)
{
    try {
        const auto db = openFirmFile(path);
        db->exec("PRAGMA trusted_schema = OFF");
        const bool isSound = !db->exists("SELECT 1 FROM sqlite_schema WHERE type = 'view'")
                             && db->scalar<QString>("PRAGMA quick_check(1)") == u"ok"
                             && db->exists("SELECT 1 FROM firma");
        if (!isSound)
            return std::nullopt;
        const Record firm = *db->first(
            "SELECT ifnull(CAST(verze AS TEXT), ''), ifnull(CAST(firma AS TEXT), ''), ifnull(CAST(ico AS TEXT), ''), "
            "ifnull(CAST(ucetnictvi AS TEXT), '') FROM firma LIMIT 1");
        ArchivedFirm archived{firm.values()[0].as<QString>(), firm.values()[1].as<QString>().trimmed(),
                              firm.values()[2].as<QString>().remove(u' '),
                              firm.values()[3].as<QString>().trimmed(),
                              db->scalar<qint64>("SELECT count(*) FROM firma")};
        for (const Record& table :
             db->rows("SELECT name FROM sqlite_schema WHERE type = 'table' AND rootpage > 0"))
            archived.tables << table.values()[0].as<QString>();
        return archived;
    } catch (const Error&) {
        // Whatever is wrong with the file, the user can only choose another.
    }
    return std::nullopt;
}

bool refuseAsDamaged(const Context& context, const QString& why, const QString& footer = {})
{
    return refuse(context, "Záloha je poškozená.",
                  why + " Data firmy zůstala beze změny. Vyberte jinou zálohu.", footer);
}

/// A table that the archive's version has must be there, or its rows would be lost without a word.
bool isWhole(const Context& context, const ArchivedFirm& archived)
{
    QStringList missing;
    for (const Table* table : tablesOfVersion(archived.version)) {
        if (!archived.tables.contains(table->name()))
            missing << table->name();
    }
    if (missing.isEmpty())
        return true;
    return refuseAsDamaged(context,
                           QString("V datech zálohy chybí tabulky, které verze %1 má, a jejich data by se "
                                   "obnovou ztratila.")
                               .arg(archived.version),
                           (missing.size() == 1 ? "Chybí tabulka: " : "Chybí tabulky: ")
                               + missing.join(", "));
}

/// The firm record is one: of two, the firm would show one and keep the other.
bool hasOneFirmRecord(const Context& context, const ArchivedFirm& archived)
{
    return archived.firmRecords == 1
           || refuseAsDamaged(context, "Tabulka firmy v záloze má více záznamů.",
                              QString("Záznamů firmy: %1").arg(archived.firmRecords));
}

/// Tax records and double-entry books keep different documents, so neither can become the other.
bool isOfThisMode(const Context& context, const ArchivedFirm& archived)
{
    const QString& mode = context.oschook.typucetnictvi;
    if (archived.mode == mode || (archived.mode != u"JÚ" && archived.mode != u"PÚ"))
        return true;
    const auto kind = [](const QString& books) {
        return books == u"JÚ" ? QString("daňovou evidenci") : QString("podvojné účetnictví");
    };
    return refuse(context, "Záloha je z jiného druhu účetnictví.",
                  QString("Záloha obsahuje %1, otevřená firma vede %2. Data firmy zůstala beze změny. "
                          "Vyberte zálohu této firmy.")
                      .arg(kind(archived.mode), kind(mode)),
                  archived.mode);
}

QString describe(const QString& name, const QString& ico)
{
    return QString("„%1“").arg(name) + (ico.isEmpty() ? ", bez IČO" : ", IČO " + ico);
}

/// An archive of another firm would give this one that firm's IČO, partners and documents.
bool isOfThisFirmOrWanted(const Context& context, const ArchivedFirm& archived,
                          const std::optional<QString>& archivedFolder)
{
    const QString name = context.db().scalar<QString>("SELECT CAST(firma AS TEXT) FROM firma").trimmed();
    const QString ico = context.db().scalar<QString>("SELECT CAST(ico AS TEXT) FROM firma").remove(u' ');
    // A firm renamed since the backup keeps its folder; a firm made anew to take the data of a lost
    // one has its name and IČO.
    const bool isSameFolder = archivedFolder == QFileInfo(context.pathfirma).fileName();
    if (archived.ico == ico && (isSameFolder || archived.name == name))
        return true;
    return context.confirm(
        {.instruction = "Záloha jiné firmy",
         .text = QString("Záloha obsahuje data firmy %1.\nOtevřená je firma %2.\n"
                         "Chcete data otevřené firmy nahradit daty ze zálohy?")
                     .arg(describe(archived.name, archived.ico), describe(name, ico)),
         .expanded = "Otevřená firma by po obnově měla IČO, partnery i doklady firmy ze zálohy. Pokud jste "
                     "zálohu této firmy nevybrali záměrně, zvolte Ne.",
         .buttons = Buttons::AnoNeDefaultNe,
         .icon = MessageIcon::Question});
}

bool isAcceptable(const Context& context, const std::optional<ArchivedFirm>& archived,
                  const std::optional<QString>& archivedFolder)
{
    if (!archived)
        return refuse(context, "Nepodařilo se najít data firmy.",
                      "Buď se nejedná o zálohu z programu ZEPO9, nebo je soubor zálohy poškozen.");

    const QString& version = archived->version;
    const Decimal number = versionNumber(version);
    const Decimal own = versionNumber(dataVersion);
    if (number.whole() != own.whole())
        return refuse(context, "Záloha není z verze programu ZEPO9.", {}, version);
    if (number > own)
        return refuse(context, "Záloha je z vyšší verze programu.", "Nainstalujte novější verzi programu.",
                      version);
    if (!isWhole(context, *archived) || !hasOneFirmRecord(context, *archived)
        || !isOfThisMode(context, *archived) || !isOfThisFirmOrWanted(context, *archived, archivedFolder))
        return false;
    return number == own
           || context.confirm(
               {.instruction = "Stará verze dat",
                .text = "Záloha je z nižší verze programu.\nChcete pokračovat v obnově dat?",
                .expanded =
                    "Možná budete muset udělat úpravy v datech tak jak byly provedeny v novějších verzích.",
                .buttons = Buttons::AnoNe,
                .icon = MessageIcon::Question,
                .footer = version});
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
    } catch (const DamagedSource&) {
        return refuseAsDamaged(context, "Databázi v záloze se nepodařilo celou přečíst.");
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
    const auto archivedFolder = unpack(context, archivePath, folder);
    if (!archivedFolder)
        return RestoreResult::Unreadable;
    if (!isAcceptable(context, archivedFirm(firmFile(folder.path())), *archivedFolder))
        return RestoreResult::NotRestored;

    showStep("Načítám data ze zálohy");
    if (!replaceData(context, firmFile(folder.path())))
        return RestoreResult::NotRestored;
    otevrifirmu(context);
    return RestoreResult::Restored;
}

} // namespace zepo
