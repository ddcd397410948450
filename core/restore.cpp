#include "core/restore.h"

#include "core/backup.h"
#include "core/event_log.h"
#include "core/open_firm.h"
#include "core/reorganisation.h"
#include "platform/files.h"
#include "platform/folder_lock.h"
#include "platform/text.h"
#include "platform/working_folder.h"
#include "schema/builder.h"
#include "schema/firm_file.h"

#include <QFileInfo>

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
                                             const WorkingFolder& folder)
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
    /// The plain columns of each plain table.
    QHash<QString, QStringList> tables;
    /// Columns computed by an expression of the archive, as table.column. The program makes none, and
    /// with any the rest is not read.
    QStringList computed;
};

/// Nothing unless the file is a sound firm database with a firm record. What passing the bound threw
/// goes on.
std::optional<ArchivedFirm> archivedFirm(const QString& path, WorkBound& bound)
{
    try {
        const auto db = openFirmFile(path);
        bound.watch(*db);
        db->exec("PRAGMA trusted_schema = OFF");
        // An expression of the archive's own may take any time in one step of SQLite, which the bound does
        // not see: one search of a long text in another took a minute. The check computes none of them:
        // constraints are not tested, as the program makes none, and a computed column is refused unread.
        db->exec("PRAGMA ignore_check_constraints = ON");
        QStringList computed;
        for (const Record& column :
             db->rows("SELECT s.name || '.' || c.name FROM sqlite_schema s JOIN pragma_table_xinfo(s.name) c "
                      "WHERE s.type = 'table' AND s.rootpage > 0 AND c.hidden IN (2, 3) ORDER BY 1"))
            computed << column.values()[0].as<QString>();
        if (!computed.isEmpty())
            return ArchivedFirm{.computed = computed};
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
        for (const Record& column :
             db->rows("SELECT s.name, c.name FROM sqlite_schema s LEFT JOIN pragma_table_info(s.name) c "
                      "WHERE s.type = 'table' AND s.rootpage > 0"))
            archived.tables[column.values()[0].as<QString>()] << column.values()[1].as<QString>();
        return archived;
    } catch (const Error& error) {
        if (bound.hasStopped(error))
            throw;
        // Whatever else is wrong with the file, the user can only choose another.
    }
    return std::nullopt;
}

bool refuseAsDamaged(const Context& context, const QString& why, const QString& footer = {})
{
    return refuse(context, "Záloha je poškozená.",
                  why + " Data firmy zůstala beze změny. Vyberte jinou zálohu.", footer);
}

/// A table or a column that the archive's version has must be there, or its data would be lost without a
/// word.
bool isWhole(const Context& context, const ArchivedFirm& archived)
{
    QStringList tables;
    QStringList columns;
    for (const Table* table : tablesOfVersion(archived.version)) {
        const auto found = archived.tables.constFind(table->name());
        if (found == archived.tables.cend()) {
            tables << table->name();
            continue;
        }
        for (const AnyField& column : columnsOfVersion(*table, archived.version)) {
            if (!found->contains(column.name()))
                columns << table->name() + u'.' + column.name();
        }
    }
    if (tables.isEmpty() && columns.isEmpty())
        return true;
    const QString what = columns.isEmpty()  ? "tabulky"
                         : tables.isEmpty() ? "sloupce tabulek"
                                            : "tabulky a sloupce tabulek";
    QStringList missing;
    if (!tables.isEmpty())
        missing << (tables.size() == 1 ? "Chybí tabulka: " : "Chybí tabulky: ") + tables.join(", ");
    if (!columns.isEmpty())
        missing << (columns.size() == 1 ? "Chybí sloupec: " : "Chybí sloupce: ") + columns.join(", ");
    return refuseAsDamaged(
        context,
        QString("V datech zálohy chybí %1, které verze %2 má, a jejich data by se obnovou ztratila.")
            .arg(what, archived.version),
        missing.join(u'\n'));
}

/// The firm record is one: of two, the firm would show one and keep the other.
bool hasOneFirmRecord(const Context& context, const ArchivedFirm& archived)
{
    return archived.firmRecords == 1
           || refuseAsDamaged(context, "Tabulka firmy v záloze má více záznamů.",
                              QString("Záznamů firmy: %1").arg(archived.firmRecords));
}

/// "JÚ" or "PÚ", however it was written; empty when it is neither.
QString modeOf(const QString& written)
{
    const QString plain = withoutDiacritics(written).toUpper();
    return plain == u"JU" ? QString("JÚ") : plain == u"PU" ? QString("PÚ") : QString();
}

/// Tax records and double-entry books keep different documents, so neither can become the other.
bool isOfThisMode(const Context& context, const ArchivedFirm& archived)
{
    const QString& mode = context.oschook.typucetnictvi;
    const QString archivedMode = modeOf(archived.mode);
    if (archivedMode.isEmpty())
        return refuseAsDamaged(context,
                               "Záznam firmy v záloze neříká, zda obsahuje daňovou evidenci, nebo podvojné "
                               "účetnictví.",
                               archived.mode.isEmpty() ? QString("Druh účetnictví není uveden.")
                                                       : "Druh účetnictví: " + archived.mode);
    if (archivedMode == mode)
        return true;
    const auto kind = [](const QString& books) {
        return books == u"JÚ" ? QString("daňovou evidenci") : QString("podvojné účetnictví");
    };
    return refuse(context, "Záloha je z jiného druhu účetnictví.",
                  QString("Záloha obsahuje %1, otevřená firma vede %2. Data firmy zůstala beze změny. "
                          "Vyberte zálohu této firmy.")
                      .arg(kind(archivedMode), kind(mode)),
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

    if (!archived->computed.isEmpty())
        return refuseAsDamaged(
            context, "Tabulky zálohy mají sloupce, jejichž hodnoty se počítají, a takové program nevytváří.",
            (archived->computed.size() == 1 ? "Počítaný sloupec: " : "Počítané sloupce: ")
                + archived->computed.join(", "));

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

bool refuseAsTooCostly(const Context& context)
{
    return refuseAsDamaged(context,
                           "Kontrola a načtení dat zálohy by trvaly déle nebo zabraly více paměti, než "
                           "kolik potřebuje kterákoli skutečná záloha této velikosti.");
}

bool replaceData(Context& context, const QString& sourcePath, const WorkLimits& limits)
{
    try {
        const Progress progress(context.dialogue(), "Aktualizuji databázi");
        // The firm may have been renamed since, and `konfig` and the rights go by its present name.
        const auto listed = Konfig(context).firmAt(context.pathfirma);
        runWithin(limits, [&](WorkBound& bound) {
            rebuildFirmFrom(
                context, sourcePath,
                [&](Context& draft) {
                    draft.db().exec("UPDATE firma SET verze = ?, ucetnictvi = ?, firma = ifnull(?, firma)",
                                    dataVersion, context.oschook.typucetnictvi,
                                    listed ? Value(listed->name) : Value());
                    logEvent(draft, "Obnova dat");
                },
                &bound);
        });
        return true;
    } catch (const LimitsPassed&) {
        return refuseAsTooCostly(context);
    } catch (const DamagedSource&) {
        return refuseAsDamaged(context, "Databázi v záloze se nepodařilo celou přečíst.");
    } catch (const Error& error) {
        return refuse(context, "Data ze zálohy se nepodařilo načíst.",
                      ("Data firmy zůstala beze změny. " + storageAdvice(error)).trimmed(), error.text());
    }
}

} // namespace

WorkLimits restoreLimits(qint64 bytes)
{
    // Ten years of a large firm, 100 000 documents in 190 MB, take some 30 s and 30 MB of SQLite's heap.
    constexpr qint64 megabyte = 1 << 20;
    return {.time = std::chrono::seconds(10 + bytes / megabyte), .memory = 256 * megabyte + 2 * bytes};
}

RestoreResult obnovit(Context& context, const QString& archivePath,
                      const std::function<void(const QString&)>& showStep, std::optional<WorkLimits> limits)
{
    const ExclusiveUse exclusive(*context.firmLock);
    showStep("Záloha stávajících dat");
    // The backup is what tells the user when the firm is in use.
    if (!addQuickBackup(context) || !exclusive)
        return RestoreResult::BackupFailed;

    showStep("Obnovují se data ze zálohy");
    const WorkingFolder folder;
    const auto archivedFolder = unpack(context, archivePath, folder);
    if (!archivedFolder)
        return RestoreResult::Unreadable;
    // The check and the rebuild are bounded each, and the time that the user takes to answer is not.
    const QString unpacked = firmFile(folder.path());
    const WorkLimits bounds = limits.value_or(restoreLimits(QFileInfo(unpacked).size()));
    std::optional<ArchivedFirm> archived;
    try {
        runWithin(bounds, [&](WorkBound& bound) { archived = archivedFirm(unpacked, bound); });
    } catch (const LimitsPassed&) {
        refuseAsTooCostly(context);
        return RestoreResult::NotRestored;
    }
    if (!isAcceptable(context, archived, *archivedFolder))
        return RestoreResult::NotRestored;

    showStep("Načítám data ze zálohy");
    if (!replaceData(context, unpacked, bounds))
        return RestoreResult::NotRestored;
    otevrifirmu(context);
    return RestoreResult::Restored;
}

} // namespace zepo
