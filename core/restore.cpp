#include "core/restore.h"

#include "core/backup.h"
#include "core/event_log.h"
#include "core/open_firm.h"
#include "core/reorganisation.h"
#include "core/upgrade.h"
#include "platform/cabinet.h"
#include "platform/files.h"
#include "platform/folder_lock.h"
#include "platform/text.h"
#include "platform/working_folder.h"
#include "schema/builder.h"
#include "schema/firm_file.h"
#include "schema/refill.h"
#include "schema/tables.h"

#include <QFileInfo>

#include <algorithm>
#include <sqlite3.h>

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

/// A failure of the disk or the system, of which the archive is innocent: the user is not to throw it away.
QString notTheBackups(const Error& error)
{
    // The advice for a full temporary disk says already that no backup is to be deleted.
    return error.storage() == Storage::None || error.storage() == Storage::Damaged
                   || error.storage() == Storage::TemporaryFull
               ? QString()
               : QString(" Chyba není v záloze, nemažte ji.");
}

RestoreResult resultOf(Storage failure)
{
    switch (failure) {
    case Storage::Full:
    case Storage::TemporaryFull:
        return RestoreResult::NoRoom;
    case Storage::None:
    case Storage::Damaged:
        return RestoreResult::NotRestored;
    default:
        return RestoreResult::DiskFailed;
    }
}

bool refuseAsDamaged(const Context& context, const QString& why, const QString& footer = {})
{
    return refuse(context, "Záloha je poškozená.",
                  why + " Data firmy zůstala beze změny. Vyberte jinou zálohu.", footer);
}

struct Unpacked {
    /// The firm's folder that the archive was made of, when it tells.
    std::optional<QString> folder;
    /// Entries of changes not yet written into a database.
    QStringList journals;
    /// Entries given twice; with them nothing is unpacked.
    QStringList repeated;
    /// The names of all entries when none holds the database; nothing else is then read.
    std::optional<QStringList> withoutDatabase;
};

/// Unpacks the archive's database into `folder`. Nothing, after the user has been told, when it failed:
/// `failure` then says whether the disk failed, by its kind, or the archive is damaged.
std::optional<Unpacked> unpack(const Context& context, const QString& archivePath,
                               const WorkingFolder& folder, Storage& failure)
{
    try {
        // The unpacker tells nothing until it has finished, which for a large firm takes a second or more.
        const Progress unpacking(context.dialogue(), "Rozbaluji zálohu", -1);
        if (!folder.isValid())
            throw Error(folder.errorString(), 0, folder.storage());
        if (QStringList repeated = archivedTwice(archivePath); !repeated.isEmpty())
            return Unpacked{.repeated = std::move(repeated)};
        if (!unpackArchivedDatabase(archivePath, firmFile(folder.path())))
            return Unpacked{.withoutDatabase = cabinetEntryNames(archivePath)};
        return Unpacked{archivedFolder(archivePath), archivedJournals(archivePath)};
    } catch (const Error& thrown) {
        const Error error = inWorkingFolder(thrown, context.pathfirma);
        failure = error.storage() == Storage::None ? Storage::Damaged : error.storage();
        if (error.storage() == Storage::None)
            refuseAsDamaged(context,
                            "Archiv zálohy nelze rozbalit: je neúplný nebo poškozený, například se při "
                            "kopírování nebo stahování nepřenesl celý.",
                            error.text());
        else
            refuse(context, "Při dekomprimaci archivního souboru došlo k chybě!",
                   "Data firmy zůstala beze změny. " + storageAdvice(error) + notTheBackups(error),
                   error.text());
        return std::nullopt;
    }
}

/// Why an archive is refused as damaged: a sentence, and what it concerns.
struct Damage {
    QString why;
    QString footer;
};

/// What an archive's database says of itself.
struct ArchivedFirm {
    QString version;
    QString name;
    QString ico;
    QString mode;
    qint64 firmRecords = 0;
    /// The plain columns of each plain table.
    QHash<QString, QStringList> tables;
    /// With it the rest is not read.
    std::optional<Damage> damage;
};

/// The columns of the firm record that tell whose books an archive holds and of which version.
const QStringList firmColumns = {"verze", "firma", "ico", "ucetnictvi"};

QString listed(const QString& one, const QString& more, const QStringList& names)
{
    return (names.size() == 1 ? one : more) + names.join(", ");
}

/// A database in WAL mode keeps its latest rows in a file beside it, which would be lost: bytes 18
/// and 19 of its header say so.
bool isInWalMode(const QString& path)
{
    QFile file(path);
    const QByteArray header = file.open(QIODevice::ReadOnly) ? file.read(20) : QByteArray();
    return header.size() == 20 && (header[18] == 2 || header[19] == 2);
}

/// An identifier of the archive's own schema, quoted, so that its name is only ever a name.
QString quoted(const QString& name)
{
    return QString("\"%1\"").arg(QString(name).replace(QString("\""), QString("\"\"")));
}

/// Drops every index, trigger and view of the unpacked copy, since its rebuild makes the program's
/// own: what remains of the archive's schema is its tables, whose values alone are read.
void dropAllButTables(Database& db)
{
    Transaction transaction(db);
    for (const Record& object :
         db.rows("SELECT type, name FROM sqlite_schema WHERE type IN ('index', 'trigger', 'view') "
                 "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY type = 'index'"))
        db.execScript(
            QString("DROP %1 IF EXISTS %2")
                .arg(object.values()[0].as<QString>().toUpper(), quoted(object.values()[1].as<QString>())));
    transaction.commit();
}

/// The name of the SQL function, known to the check's connection alone, that tells a text as the program
/// writes it: a text, UTF-8 throughout, without a NUL. In one call, as the check of its type cost before.
constexpr const char* plainTextFunction = "zepo_plain_text";

void definePlainText(Database& db)
{
    const auto isPlain = [](sqlite3_context* call, int, sqlite3_value** arguments) {
        if (sqlite3_value_type(arguments[0]) != SQLITE_TEXT)
            return sqlite3_result_int(call, 0);
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
        const QByteArrayView text(bytes, bytes ? sqlite3_value_bytes(arguments[0]) : 0);
        sqlite3_result_int(call, !text.contains('\0') && isUtf8(text));
    };
    if (const int result = sqlite3_create_function(db.handle(), plainTextFunction, 1,
                                                   SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY,
                                                   nullptr, isPlain, nullptr, nullptr);
        result != SQLITE_OK)
        throw Error("Kontrolu zálohy se nepodařilo připravit.", result);
}

/// The rule of the check for each type of column: what SQLite must read a value of the column as, and in
/// which form, what a value so read is further held against, and why a value that fails either refuses the
/// archive. A value refuses the archive only where the program would read it otherwise than it was written;
/// what the program never reads is passed over, whatever it holds: SQLite's own tables, the archive's
/// indexes, triggers and views, which are dropped unread (`dropAllButTables`), the tables that the restore
/// derives afresh (`isCopied`), and in a backup of an earlier version the columns that this one no longer
/// has, which the copy by name leaves behind. A number of a numeric column stored as text would be read as
/// another number, a day written otherwise or off the program's calendar as no day, and a text that is not
/// UTF-8 otherwise than it was. The days ask the calendar of `platform/date.h`, which SQLite's own `date()`
/// is not: it takes a year 0000.
struct ValueRule {
    FieldType type;
    /// What `typeof()` gives for a value that the program writes.
    const char* storedAs;
    /// The pattern that a text so stored matches unless it is empty, as `GLOB` takes it; none for any. What
    /// `heldAgainst` takes matches it.
    const char* writtenAs;
    /// The SQL function of one argument that a value so read must pass as well; none when the type is all.
    /// It refuses a value of any other type, and so reads each row alone.
    const char* heldAgainst;
    /// Whether the empty text passes without the function: the empty day.
    bool emptyPasses;
    /// Why a value of the right type that the function refuses is not the program's.
    const char* refusal;
    /// What a value so read must keep within in its column, as `Column::fitted` keeps what the program
    /// writes, by the column's width and places: an SQL condition, or nothing when the column sets no
    /// bound. A value beyond it would be cut or rounded at its next edit, or could not be computed with.
    QString (*bound)(const QString& name, const Column& column);
    /// Why a value beyond the bound is not the program's, given the column's width and places.
    QString (*beyond)(const Column& column);
};

const char* const ofAnotherType = "Sloupec tabulky v záloze obsahuje hodnoty jiného typu, než jaký do něj "
                                  "program zapisuje, a obnovou by se změnily.";

const char* const day = "[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]";
const char* const time = "[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]";

/// Ten to the power of `exponent`, which is at most 18.
qint64 tenTo(int exponent)
{
    qint64 power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

QString textBound(const QString& name, const Column& column)
{
    return column.width > 0 ? QString("length(%1) <= %2").arg(name).arg(column.width) : QString();
}

QString textBeyond(const Column& column)
{
    return QString("Sloupec tabulky v záloze obsahuje text delší než %1, a tak dlouhý program do "
                   "něj nezapisuje; při úpravě záznamu by se zkrátil.")
        .arg(counted(column.width, "znak", "znaky", "znaků"));
}

/// The digits of a whole number, its sign among them.
QString integerBound(const QString& name, const Column& column)
{
    if (column.width <= 0 || column.width > 18)
        return {};
    return QString("%1 BETWEEN %2 AND %3")
        .arg(name)
        .arg(-(tenTo(column.width - 1) - 1))
        .arg(tenTo(column.width) - 1);
}

/// A decimal in ten-thousandths: none finer than the column's places, and its digits, sign and point among
/// them, within its width. Without a width it is within the symmetric range of `Decimal`, whose negation
/// cannot overflow.
QString decimalBound(const QString& name, const Column& column)
{
    QStringList bounds;
    const int places = std::clamp(column.decimals, 0, Decimal::places);
    if (places < Decimal::places)
        bounds << QString("%1 % %2 = 0").arg(name).arg(tenTo(Decimal::places - places));
    const int wholeDigits = column.width - (places > 0 ? places + 1 : 0);
    if (column.width > 0 && wholeDigits >= 1 && wholeDigits + Decimal::places <= 18)
        bounds << QString("%1 > %2 AND %1 < %3")
                      .arg(name)
                      .arg(-tenTo(wholeDigits - 1 + Decimal::places))
                      .arg(tenTo(wholeDigits + Decimal::places));
    else
        bounds << QString("%1 <> -9223372036854775807 - 1").arg(name);
    return bounds.join(" AND ");
}

QString numberBeyond(const Column& column)
{
    const int places = std::clamp(column.decimals, 0, Decimal::places);
    const QString limits =
        column.width > 0 ? QString("číslo delší než %1%2")
                               .arg(counted(column.width, "znak", "znaky", "znaků"))
                               .arg(places < Decimal::places ? QString(" nebo s více než %1 "
                                                                       "desetinnými místy")
                                                                   .arg(places)
                                                             : QString())
        : places < Decimal::places ? QString("číslo s více než %1 desetinnými místy").arg(places)
                                   : QString("číslo mimo rozsah, se kterým program počítá");
    return QString("Sloupec tabulky v záloze obsahuje %1, a takové program do něj nezapisuje; zaokrouhlil by "
                   "je, nebo by s ním nedokázal počítat.")
        .arg(limits);
}

QString logicalBound(const QString& name, const Column&)
{
    return QString("%1 IN (0, 1)").arg(name);
}

QString logicalBeyond(const Column&)
{
    return "Sloupec tabulky v záloze obsahuje jako logickou hodnotu jiné číslo než 0 nebo 1, a takové program "
           "do něj nezapisuje.";
}

// clang-format off
const ValueRule valueRules[] = {
    {FieldType::Integer,  "integer", nullptr, nullptr, false, nullptr, integerBound, numberBeyond},
    {FieldType::Decimal,  "integer", nullptr, nullptr, false, nullptr, decimalBound, numberBeyond},
    {FieldType::Logical,  "integer", nullptr, nullptr, false, nullptr, logicalBound, logicalBeyond},
    {FieldType::Blob,     "blob",    nullptr, nullptr, false, nullptr, nullptr, nullptr},
    {FieldType::Text,     "text",    nullptr, plainTextFunction, false,
     "Sloupec tabulky v záloze obsahuje text, který není v kódování UTF-8 nebo obsahuje znak NUL. Program "
     "takové texty nezapisuje.", textBound, textBeyond},
    {FieldType::Date,     "text",    day, Database::calendarDayFunction, true,
     "Sloupec tabulky v záloze obsahuje den, který v kalendáři není. Program takové dny nezapisuje.",
     nullptr, nullptr},
    {FieldType::DateTime, "text",    time, Database::calendarTimeFunction, true,
     "Sloupec tabulky v záloze obsahuje den, který v kalendáři není, nebo čas, který na hodinách není. "
     "Program takové údaje nezapisuje.", nullptr, nullptr},
};
// clang-format on

/// What the program keeps the values of a column within beyond its type, width and places, as its editors and
/// every other writer keep them: the least value that it writes there, in the column's stored units, and what
/// a value below it is. A value below it would be read as something else than it says (a rate quoted for no
/// unit, or for units below none, converts an amount into nothing or into its opposite). Only such columns
/// have a row: a column whose every value of its type, width and places reads as it was written has none,
/// though the program may never write some of them.
struct LeastValue {
    /// Empty for every table that has the column.
    const char* table;
    AnyField column;
    qint64 least;
    const char* below;
};

// clang-format off
const LeastValue leastValues[] = {
    {"kurzy", f::jednotka_kurzu, 1, "jednotku kursu menší než 1"},
    {"sazby_dph", f::sazba, 0, "zápornou sazbu DPH"},
    {"", f::dph_proc, 0, "zápornou sazbu DPH"},
    // A document keeps the unit of its rate with 0 for 1, and its rate with 0 while it has none.
    {"", f::kurzcz, 0, "zápornou jednotku kursu"},
    {"", f::kurz, 0, "zápornou hodnotu kursu"},
};
// clang-format on

const LeastValue* leastValueOf(const Table& table, const Column& column)
{
    const auto found = std::ranges::find_if(leastValues, [&](const LeastValue& rule) {
        return rule.column == column.field && rule.column.type() == column.field.type()
               && (*rule.table == '\0' || table.name() == QLatin1String(rule.table));
    });
    return found == std::end(leastValues) ? nullptr : &*found;
}

const ValueRule& ruleOf(FieldType type)
{
    const auto rule = std::ranges::find(valueRules, type, &ValueRule::type);
    if (rule == std::end(valueRules))
        throw std::logic_error("A column type has no rule of the restore's check.");
    return *rule;
}

/// The first column of `table` in the archive that holds a value other than the program writes in it;
/// each table is read once, each value by the whole rule of its column alone.
std::optional<Damage> foreignValueIn(Database& db, const Table& table, const QStringList& archivedColumns)
{
    QStringList which;
    QStringList foreign;
    struct Checked {
        const Column* column;
        const ValueRule* rule;
    };
    std::vector<Checked> checked;
    for (const Column& column : table.columns()) {
        if (!archivedColumns.contains(column.field.name()))
            continue;
        const ValueRule& rule = ruleOf(column.field.type());
        const QString name = quoted(column.field.name());
        const QString index = QString::number(checked.size());
        checked.push_back({&column, &rule});
        QString type = QString("typeof(%1) = '%2'").arg(name, rule.storedAs);
        if (rule.writtenAs)
            type += QString(" AND (%1 = '' COLLATE BINARY OR %1 GLOB '%2')").arg(name, rule.writtenAs);
        // What the function takes is of the type and in the form, so every row is read by the function alone.
        const QString held = !rule.heldAgainst ? type
                             : rule.emptyPasses
                                 ? QString("(%1 IS '' COLLATE BINARY OR %2(%1))").arg(name, rule.heldAgainst)
                                 : QString("%2(%1)").arg(name, rule.heldAgainst);
        // A value of the type, and one that the function has passed, is then held against its column's bound
        // and the least value that the program writes there.
        const QString bound = rule.bound ? rule.bound(name, column) : QString();
        const LeastValue* least = leastValueOf(table, column);
        const QString atLeast = least ? QString("%1 >= %2").arg(name).arg(least->least) : QString();
        QString whole = held;
        for (const QString& part : {bound, atLeast}) {
            if (!part.isEmpty())
                whole += QString(" AND %1").arg(part);
        }
        // Only the row found asks which part failed.
        which << QString("WHEN NOT (%1) THEN '%2t'").arg(type, index);
        if (rule.heldAgainst)
            which << QString("WHEN NOT (%1) THEN '%2r'").arg(held, index);
        // A value below the least is told as such, though its sign may also take it beyond the width:
        // -21 in a rate of two characters is a negative rate, as -5 is.
        if (!atLeast.isEmpty())
            which << QString("WHEN NOT (%1) THEN '%2l'").arg(atLeast, index);
        if (!bound.isEmpty())
            which << QString("WHEN NOT (%1) THEN '%2w'").arg(bound, index);
        foreign << QString("NOT (%1)").arg(whole);
    }
    if (foreign.isEmpty())
        return std::nullopt;
    const std::optional<Record> found =
        db.first(QString("SELECT CASE %1 END FROM %2 WHERE %3 LIMIT 1")
                     .arg(which.join(u' '), quoted(table.name()), foreign.join(" OR ")));
    if (!found)
        return std::nullopt;
    const QString answer = found->values()[0].as<QString>();
    const Checked& column = checked.at(size_t(answer.chopped(1).toInt()));
    const QString why =
        answer.back() == u'r'   ? QString(column.rule->refusal)
        : answer.back() == u'w' ? column.rule->beyond(*column.column)
        : answer.back() == u'l'
            ? QString("Sloupec tabulky v záloze obsahuje %1, a takovou program do něj nezapisuje.")
                  .arg(QString(leastValueOf(table, *column.column)->below))
            : QString(ofAnotherType);
    return Damage{why, "Sloupec: " + table.name() + u'.' + column.column->field.name()};
}

std::optional<Damage> foreignValues(Database& db, const QHash<QString, QStringList>& archivedTables)
{
    for (const Table* table : firmTables()) {
        const auto archived = archivedTables.constFind(table->name());
        if (archived == archivedTables.cend() || !isCopied(*table))
            continue;
        if (std::optional<Damage> damage = foreignValueIn(db, *table, *archived))
            return damage;
    }
    return std::nullopt;
}

/// Whether the program reads data of `version`: of its own major version, and none newer.
bool isReadable(const QString& version)
{
    const Decimal number = versionNumber(version);
    const Decimal own = versionNumber(dataVersion);
    return number.whole() == own.whole() && number <= own;
}

/// Nothing unless the file is a sound firm database with a firm record. What passing the bound threw
/// goes on.
std::optional<ArchivedFirm> archivedFirm(const QString& path, WorkBound& bound)
{
    if (isInWalMode(path))
        return ArchivedFirm{.damage =
                                Damage{"Databáze v záloze je v režimu WAL, který program nepoužívá, a její "
                                       "poslední změny by se obnovou ztratily.",
                                       {}}};
    try {
        const auto db = openFirmFile(path);
        bound.watch(*db);
        // Texts of another encoding would be converted on every reading, and the rebuild cannot take them.
        if (const QString encoding = db->scalar<QString>("PRAGMA encoding"); encoding != u"UTF-8")
            return ArchivedFirm{.damage =
                                    Damage{QString("Databáze v záloze je uložena v kódování %1, program "
                                                   "ukládá data v kódování UTF-8.")
                                               .arg(encoding),
                                           "Kódování: " + encoding}};
        definePlainText(*db);
        db->defineCalendar();
        // The copy is ours and lives no longer than the restore: a write-through disk need not wait for it.
        db->execScript("PRAGMA trusted_schema = OFF; PRAGMA synchronous = OFF");
        // An expression of the archive's own may take any time in one step of SQLite, which the bound does
        // not see: one search of a long text in another took a minute. The check computes none of them:
        // constraints are not tested, as the program makes none, a computed column is refused unread, and
        // every index, trigger and view is dropped.
        db->exec("PRAGMA ignore_check_constraints = ON");
        QStringList computed;
        for (const Record& column :
             db->rows("SELECT s.name || '.' || c.name FROM sqlite_schema s JOIN pragma_table_xinfo(s.name) c "
                      "WHERE s.type = 'table' AND s.rootpage > 0 AND c.hidden IN (2, 3) ORDER BY 1"))
            computed << column.values()[0].as<QString>();
        if (!computed.isEmpty())
            return ArchivedFirm{
                .damage = Damage{"Tabulky zálohy mají sloupce, jejichž hodnoty se počítají, a takové program "
                                 "nevytváří.",
                                 listed("Počítaný sloupec: ", "Počítané sloupce: ", computed)}};
        if (db->scalar<QString>("PRAGMA quick_check(1)") != u"ok")
            return ArchivedFirm{.damage = Damage{"Databáze v záloze je poškozená: některou její část nelze "
                                                 "přečíst.",
                                                 {}}};
        dropAllButTables(*db);

        ArchivedFirm archived;
        for (const Record& column :
             db->rows("SELECT s.name, c.name FROM sqlite_schema s LEFT JOIN pragma_table_info(s.name) c "
                      "WHERE s.type = 'table' AND s.rootpage > 0"))
            archived.tables[column.values()[0].as<QString>()] << column.values()[1].as<QString>();
        const auto firm = archived.tables.constFind("firma");
        if (firm == archived.tables.cend() || !db->exists("SELECT 1 FROM firma"))
            return std::nullopt;
        QStringList missing;
        for (const QString& column : firmColumns) {
            if (!firm->contains(column))
                missing << "firma." + column;
        }
        if (!missing.isEmpty())
            return ArchivedFirm{.damage =
                                    Damage{"Tabulce firmy v záloze chybí údaje, podle kterých se pozná, "
                                           "čí data a z jaké verze záloha obsahuje.",
                                           listed("Chybí sloupec: ", "Chybí sloupce: ", missing)}};
        // Another version may write its columns otherwise: its archive is told by its version, where that is
        // written as every version writes it.
        const Record version = *db->first("SELECT typeof(verze) = 'text', verze FROM firma LIMIT 1");
        if (version.values()[0].as<bool>() && !isReadable(version.values()[1].as<QString>())) {
            archived.version = version.values()[1].as<QString>();
            return archived;
        }
        if (std::optional<Damage> damage = foreignValues(*db, archived.tables)) {
            archived.damage = std::move(damage);
            return archived;
        }
        const Record record = *db->first("SELECT verze, firma, ico, ucetnictvi FROM firma LIMIT 1");
        archived.version = record.values()[0].as<QString>();
        archived.name = record.values()[1].as<QString>().trimmed();
        archived.ico = record.values()[2].as<QString>().remove(u' ');
        archived.mode = record.values()[3].as<QString>().trimmed();
        archived.firmRecords = db->scalar<qint64>("SELECT count(*) FROM firma");
        return archived;
    } catch (const Error& error) {
        if (bound.hasStopped(error))
            throw;
        if (error.storage() == Storage::Damaged && error.number() != SQLITE_NOTADB)
            return ArchivedFirm{.damage = Damage{"Databázi v záloze se nepodařilo celou přečíst.", {}}};
        // The disk that the copy is checked on failed, not the archive: the user is told what to do.
        if (error.storage() != Storage::None && error.storage() != Storage::Damaged)
            throw;
        // Whatever else is wrong with the file, the user can only choose another.
    }
    return std::nullopt;
}

/// Tables or columns of an archive, and the words that name one of them or more in the footer.
struct NamedParts {
    QStringList names;
    std::pair<const char*, const char*> label;
};

/// How a sentence names the tables and columns that it is about, which may be one table, one column or more.
struct Naming {
    QString subject; ///< as the one that lacks: "tabulka"
    QString object;  ///< as what is held: "tabulku"
    QString which;   ///< "kterou"
    QString whose;   ///< "její"
};

/// Refuses the archive as damaged for the tables and columns named, unless there are none. `sentence` tells
/// why, given how they are named.
bool refuseNaming(const Context& context, const NamedParts& tables, const NamedParts& columns,
                  const std::function<QString(const Naming& named)>& sentence)
{
    if (tables.names.isEmpty() && columns.names.isEmpty())
        return true;
    // Each kind in its own number, as the footer names it: "tabulka a sloupce tabulek".
    const qsizetype tableCount = tables.names.size();
    const qsizetype columnCount = columns.names.size();
    QStringList subject;
    QStringList object;
    if (tableCount > 0) {
        subject << (tableCount == 1 ? "tabulka" : "tabulky");
        object << (tableCount == 1 ? "tabulku" : "tabulky");
    }
    if (columnCount > 0) {
        subject << (columnCount == 1 ? "sloupec tabulky" : "sloupce tabulek");
        object << (columnCount == 1 ? "sloupec tabulky" : "sloupce tabulek");
    }
    const bool one = tableCount + columnCount == 1;
    const Naming named{subject.join(" a "), object.join(" a "),
                       !one              ? "které"
                       : tableCount == 1 ? "kterou"
                                         : "který",
                       !one              ? "jejich"
                       : tableCount == 1 ? "její"
                                         : "jeho"};
    QStringList footer;
    for (const NamedParts* parts : {&tables, &columns}) {
        if (!parts->names.isEmpty())
            footer << (parts->names.size() == 1 ? parts->label.first : parts->label.second)
                          + parts->names.join(", ");
    }
    return refuseAsDamaged(context, sentence(named), footer.join(u'\n'));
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
    return refuseNaming(context, {tables, {"Chybí tabulka: ", "Chybí tabulky: "}},
                        {columns, {"Chybí sloupec: ", "Chybí sloupce: "}}, [&](const Naming& named) {
                            return QString(
                                       "V datech zálohy chybí %1, %2 verze %3 má, a %4 data by se obnovou "
                                       "ztratila.")
                                .arg(named.subject, named.which, archived.version, named.whose);
                        });
}

/// A backup of the program's own version holds the tables and columns of that version and no other: what
/// the program does not know it would not restore, and its data would be lost without a word. The tables of
/// SQLite itself are its own.
bool knowsEveryPart(const Context& context, const ArchivedFirm& archived)
{
    QStringList tables;
    QStringList columns;
    for (auto archivedTable = archived.tables.cbegin(); archivedTable != archived.tables.cend();
         ++archivedTable) {
        const QString& name = archivedTable.key();
        if (name.startsWith(u"sqlite_", Qt::CaseInsensitive))
            continue;
        const auto known = std::ranges::find(firmTables(), name, &Table::name);
        if (known == firmTables().end()) {
            tables << name;
            continue;
        }
        for (const QString& column : archivedTable.value()) {
            const QByteArray utf8 = column.toUtf8();
            if (!column.isEmpty()
                && !(*known)->has(FieldName(std::string_view(utf8.constData(), utf8.size()))))
                columns << name + u'.' + column;
        }
    }
    tables.sort();
    columns.sort();
    return refuseNaming(context, {tables, {"Neznámá tabulka: ", "Neznámé tabulky: "}},
                        {columns, {"Neznámý sloupec: ", "Neznámé sloupce: "}}, [&](const Naming& named) {
                            return QString("Data zálohy obsahují %1, %2 verze %3 nemá a program nezná, a %4 "
                                           "data by se obnovou ztratila.")
                                .arg(named.object, named.which, archived.version, named.whose);
                        });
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

    if (archived->damage)
        return refuseAsDamaged(context, archived->damage->why, archived->damage->footer);

    const QString& version = archived->version;
    const Decimal number = versionNumber(version);
    const Decimal own = versionNumber(dataVersion);
    if (number.whole() != own.whole())
        return refuse(context, "Záloha není z verze programu ZEPO9.", {}, version);
    if (number > own)
        return refuse(context, "Záloha je z vyšší verze programu.", "Nainstalujte novější verzi programu.",
                      version);
    if (!isWhole(context, *archived) || (number == own && !knowsEveryPart(context, *archived))
        || !hasOneFirmRecord(context, *archived) || !isOfThisMode(context, *archived)
        || !isOfThisFirmOrWanted(context, *archived, archivedFolder))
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
                           "Kontrola a načtení dat zálohy by vyžadovaly více práce nebo paměti, než kolik "
                           "potřebuje kterákoli skutečná záloha této velikosti.");
}

RestoreResult refuseForStorage(const Context& context, const Error& error)
{
    refuse(context, "Data ze zálohy se nepodařilo načíst.",
           ("Data firmy zůstala beze změny. " + storageAdvice(error)).trimmed() + notTheBackups(error),
           error.text());
    return resultOf(error.storage());
}

bool tellCancelled(const Context& context)
{
    context.messagebox({.instruction = "Obnova dat byla přerušena.",
                        .text = "Data firmy zůstala beze změny.",
                        .buttons = Buttons::OK,
                        .icon = MessageIcon::Information});
    return false;
}

QString whyUncopied(const DamagedSource& damaged)
{
    if (damaged.table().isEmpty())
        return "Databázi v záloze se nepodařilo celou přečíst.";
    if (damaged.number() == DatabaseError::duplicateKey)
        return "Tabulka v záloze má více záznamů se stejným klíčem.";
    if (damaged.storage() == Storage::Damaged)
        return "Tabulku v záloze se nepodařilo celou přečíst.";
    return "Tabulka v záloze má jinou podobu, než jakou program vytváří, a její data nelze načíst.";
}

/// The rebuild sums and multiplies the archive's amounts: what overflows there comes from them, as the
/// program writes none so large. SQLite turns a sum that passes its integers into a real number, which no
/// column of the firm takes, and refuses a sum of an aggregate outright.
bool hasOverflowed(const DatabaseError& error)
{
    return error.number() == DatabaseError::wrongType
           || (error.number() == SQLITE_ERROR && error.text().contains("integer overflow"));
}

/// The footer is the program's own word on the number, never SQLite's English.
bool refuseAsTooLargeToCompute(const Context& context, const QString& footer = {})
{
    return refuseAsDamaged(context,
                           "Záloha obsahuje tak velké částky nebo množství, že jejich součty nebo součiny "
                           "přesahují, co program dokáže spočítat a uložit. Program tak velká čísla "
                           "nezapisuje.",
                           footer);
}

/// An archive of an older version is brought to this one as the upgrade brings a firm: `told` is what the
/// user is to hear of it once the data are in place.
RestoreResult replaceData(Context& context, const QString& sourcePath, const QString& archivedVersion,
                          const WorkLimits& limits, std::vector<Told>& told)
{
    try {
        const Progress progress(context.dialogue(), "Aktualizuji databázi");
        // The firm may have been renamed since, and `konfig` and the rights go by its present name.
        const auto listed = Konfig(context).firmAt(context.pathfirma);
        runWithin(limits, [&](WorkBound& bound) {
            rebuildFirmFrom(
                context, sourcePath,
                [&](Context& draft) {
                    told = upgradeData(draft, archivedVersion);
                    draft.db().exec("UPDATE firma SET ucetnictvi = ?, firma = ifnull(?, firma)",
                                    context.oschook.typucetnictvi, listed ? Value(listed->name) : Value());
                    logEvent(draft, "Obnova dat");
                },
                &bound);
        });
        return RestoreResult::Restored;
    } catch (const WorkCancelled&) {
        tellCancelled(context);
        return RestoreResult::Cancelled;
    } catch (const LimitsPassed&) {
        refuseAsTooCostly(context);
    } catch (const DamagedSource& damaged) {
        refuseAsDamaged(context, whyUncopied(damaged),
                        damaged.table().isEmpty() ? QString() : "Tabulka: " + damaged.table());
    } catch (const ArithmeticError& error) {
        refuseAsTooLargeToCompute(context, error.text());
    } catch (const DatabaseError& error) {
        if (!hasOverflowed(error))
            return refuseForStorage(context, error);
        refuseAsTooLargeToCompute(context);
    } catch (const Error& error) {
        return refuseForStorage(context, error);
    }
    return RestoreResult::NotRestored;
}

} // namespace

WorkLimits restoreLimits(qint64 bytes)
{
    // The restore of ten years of a large firm counts some 1.7 million steps for each MB, 320 million for
    // 100 000 documents in 187 MB and 640 million for 200 000 in 379 MB. This bound is twelve times that,
    // the same on every computer.
    constexpr qint64 stepsOfAnyRestore = 100'000'000;
    constexpr qint64 stepsPerMegabyte = 20'000'000;
    constexpr qint64 megabyte = 1 << 20;
    return {.steps = stepsOfAnyRestore + stepsPerMegabyte * std::max<qint64>(1, bytes / megabyte),
            .memory = 256 * megabyte + 2 * bytes};
}

RestoreResult obnovit(Context& context, const QString& archivePath,
                      const std::function<void(const QString&)>& showStep,
                      const std::function<bool()>& stopWanted, std::optional<WorkLimits> limits)
{
    const ExclusiveUse exclusive(*context.firmLock);
    showStep("Záloha stávajících dat");
    // The backup is what tells the user when the firm is in use.
    try {
        if (!addQuickBackup(context, stopWanted) || !exclusive)
            return RestoreResult::BackupFailed;
    } catch (const WorkCancelled&) {
        tellCancelled(context);
        return RestoreResult::Cancelled;
    }

    showStep("Obnovují se data ze zálohy");
    if (!QFileInfo::exists(archivePath)) {
        refuse(
            context, "Soubor zálohy nebyl nalezen.",
            "Soubor byl mezitím smazán, přejmenován nebo přesunut, nebo je jeho složka nedostupná. Vyberte "
            "jinou zálohu.",
            QFileInfo(archivePath).fileName());
        return RestoreResult::NotRestored;
    }
    if (!isArchive(archivePath)) {
        refuse(context, "Soubor není zálohou programu ZEPO.",
               "Zálohy, které program vytváří, jsou komprimované archivy. Vyberte jinou zálohu.",
               QFileInfo(archivePath).fileName());
        return RestoreResult::NotRestored;
    }
    const WorkingFolder folder;
    Storage failure = Storage::None;
    const std::optional<Unpacked> archive = unpack(context, archivePath, folder, failure);
    if (!archive)
        return resultOf(failure);
    if (!archive->repeated.isEmpty()) {
        refuseAsDamaged(context,
                        "Záloha obsahuje některý soubor dvakrát, takže nelze poznat, který z nich platí.",
                        "Soubor v záloze dvakrát: " + archive->repeated.join(", "));
        return RestoreResult::NotRestored;
    }
    if (archive->withoutDatabase) {
        refuseAsDamaged(context,
                        QString("V záloze chybí soubor %1 s daty firmy, například byl v archivu přejmenován.")
                            .arg(archivedDatabaseName),
                        archive->withoutDatabase->isEmpty()
                            ? QString("Záloha neobsahuje žádný soubor.")
                            : listed("Soubor v záloze: ", "Soubory v záloze: ", *archive->withoutDatabase));
        return RestoreResult::NotRestored;
    }
    if (!archive->journals.isEmpty()) {
        refuseAsDamaged(
            context,
            "Záloha obsahuje i rozpracované změny databáze, které program do zálohy nedává, a data "
            "by se bez nich obnovila neúplná.",
            listed("Soubor v záloze: ", "Soubory v záloze: ", archive->journals));
        return RestoreResult::NotRestored;
    }
    const QString unpacked = firmFile(folder.path());
    WorkLimits bounds = limits.value_or(restoreLimits(QFileInfo(unpacked).size()));
    if (stopWanted)
        bounds.stopWanted = stopWanted;
    // The check and the rebuild are bounded each, and the time that the user takes to answer is not.
    std::optional<ArchivedFirm> archived;
    try {
        const Progress checking(context.dialogue(), "Kontroluji data zálohy", -1);
        runWithin(bounds, [&](WorkBound& bound) { archived = archivedFirm(unpacked, bound); });
    } catch (const WorkCancelled&) {
        tellCancelled(context);
        return RestoreResult::Cancelled;
    } catch (const LimitsPassed&) {
        refuseAsTooCostly(context);
        return RestoreResult::NotRestored;
    } catch (const Error& error) {
        // The check writes only in the unpacked copy.
        return refuseForStorage(context, inWorkingFolder(error, context.pathfirma));
    }
    if (!isAcceptable(context, archived, archive->folder))
        return RestoreResult::NotRestored;

    showStep("Načítám data ze zálohy");
    std::vector<Told> told;
    const RestoreResult replaced = replaceData(context, unpacked, archived->version, bounds, told);
    if (replaced == RestoreResult::Restored) {
        otevrifirmu(context);
        if (!told.empty())
            context.messagebox(upgradeMessage(
                trimRight(context.db().scalar<QString>("SELECT firma FROM firma")), archived->version, told));
    }
    return replaced;
}

} // namespace zepo
