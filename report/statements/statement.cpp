/*
 * Keeps user-defined statements in one table, where a record's numbers tell its part: radek 0 with
 * sloupec 0 is the head, a nonzero radek is a row, and the rest are columns. Loading sorts the
 * records into these parts and, if the head asks for it, replaces the stored rows with ones made
 * from the chart of accounts. Saving looks the record up again by its numbers, and moving a row
 * also rewrites the formulas that refer to it.
 */
#include "report/statements/statement.h"

#include "report/statements/formula_text.h"
#include "schema/tables.h"

namespace zepo {
namespace {

// The value of a choice is its position, so inserting or reordering texts changes what stored
// numbers mean: for three texts the values are 0, 1 and 2.
Choices numberedFromZero(const QStringList& texts)
{
    Choices choices;
    for (const QString& text : texts)
        choices.push_back({int(choices.size()), text});
    return choices;
}

// Makes one row per account, or one per three-character prefix for synthetic accounts. The rows
// exist in memory alone and are made anew at each load.
Records generatedRows(const Context& context, RowSource source)
{
    const bool synthetic = source == RowSource::SyntheticAccounts;
    const qsizetype length = synthetic ? 3 : QString(context.oschook.countkonto).remove(u' ').size();
    Records rows;
    for (const Record& account : context.db().rows("SELECT ucet, popis FROM osnova ORDER BY ucet")) {
        const QString kod = account[f::ucet].left(length);
        // The query sorts by ucet, so equal prefixes are neighbours and comparing with the last
        // row is enough: 221001 and 221002 give one row 221, which keeps the description of
        // 221001.
        if (synthetic && !rows.empty() && rows.back()[f::kod] == kod)
            continue;
        // Numbering by the rows made so far leaves no gaps after skipped accounts. Tisknout "0"
        // lets removeHiddenRows drop accounts whose columns are all zero.
        rows.push_back(Record(t::sestavy)
                           .set(f::radek, qint64(rows.size()) + 1)
                           .set(f::kod, kod)
                           .set(f::popis, account[f::popis])
                           .set(f::vzorec, "ú" + kod)
                           .set(f::tisknout, "0"));
    }
    return rows;
}

/// The stored record that has the numbers of `line`.
std::optional<Record> findLine(Database& db, const Record& line)
{
    return db.find(t::sestavy, "sestava = ? AND radek = ? AND sloupec = ?", line[f::sestava], line[f::radek],
                   line[f::sloupec]);
}

void renumberReferences(Database& db, qint64 sestava, qint64 from, qint64 to)
{
    for (Record& row : db.select(t::sestavy, "sestava = ? AND radek <> 0", sestava)) {
        // Rows whose formula stays the same are not written.
        if (row.set(f::vzorec, withRowRenumbered(row[f::vzorec], from, to)).changed())
            db.update(row);
    }
}

} // namespace

bool UserStatement::hasGeneratedRows() const
{
    const auto source = RowSource(head.orEmpty(f::typ_cislo));
    return source == RowSource::Accounts || source == RowSource::SyntheticAccounts;
}

Choices rowSources()
{
    // The order must match the values of RowSource.
    return numberedFromZero({"Uživatelsky", "Účty analyticky", "Účty synteticky"});
}

Choices typ_sloupec()
{
    return numberedFromZero({"Poč.stav", "Poč.stav MD", "Poč.stav DAL", "Obrat", "Obrat MD", "Obrat DAL",
                             "Kon.stav", "Kon.stav MD", "Kon.stav DAL"});
}

Choices columnPeriods()
{
    // The values 0 and 1 are the years back that fillColumns compares with obdobi.
    return numberedFromZero({"Sledované období", "Minulé období"});
}

Choices activities()
{
    return {{"", ""}, {"H", "Hlavní"}, {"O", "Hospodářská"}, {"N", "Nezařazeno"}};
}

bool isStatementHead(const Record& record)
{
    return record[f::radek] == 0 && record[f::sloupec] == 0;
}

bool standsOut(const Record& row)
{
    return row[f::vzorec].isEmpty() || row[f::vzorec].contains(u'ř');
}

Records statementHeads(Database& db)
{
    return db.select(t::sestavy, "radek = 0 AND sloupec = 0 ORDER BY popis COLLATE czech");
}

Record statementHead(Database& db, qint64 sestava)
{
    // Works because radek and sloupec, left unset here, stand for 0, the numbers of the head.
    return findLine(db, Record(t::sestavy).set(f::sestava, sestava)).value_or(Record(t::sestavy));
}

Records statementRecords(Database& db, qint64 sestava)
{
    return db.select(t::sestavy, "sestava = ? ORDER BY radek, sloupec", sestava);
}

UserStatement nactisestavu(const Context& context, qint64 sestava)
{
    UserStatement statement{.head = Record(t::sestavy)};
    for (const Record& record : statementRecords(context.db(), sestava)) {
        // The records come sorted by radek and sloupec, so rows and columns keep their order
        // without another sort.
        if (isStatementHead(record))
            statement.head = record;
        else
            (record[f::radek] != 0 ? statement.radky : statement.sloupce).push_back(record);
    }
    if (statement.hasGeneratedRows())
        statement.radky = generatedRows(context, RowSource(statement.head[f::typ_cislo]));
    return statement;
}

qint64 addStatement(Database& db, const Records& records, const QString& name)
{
    // An empty list ends here too, since it has no head.
    if (std::ranges::none_of(records, isStatementHead))
        throw Error("Sestavu mezitím vymazal jiný uživatel.");
    // Gaps are not reused: with statements 4 and 9 stored, the new one is 10.
    const qint64 sestava = db.scalar<qint64>("SELECT max(sestava) FROM sestavy") + 1;
    for (const Record& record : records)
        db.insert(record.asNew().set(f::sestava, sestava));
    renameStatement(db, sestava, name);
    return sestava;
}

void renameStatement(Database& db, qint64 sestava, const QString& name)
{
    db.exec("UPDATE sestavy SET popis = ? WHERE sestava = ? AND radek = 0 AND sloupec = 0", name, sestava);
}

void deleteStatement(Database& db, qint64 sestava)
{
    db.exec("DELETE FROM sestavy WHERE sestava = ?", sestava);
}

bool isNumberTaken(Database& db, const Record& line)
{
    // A stored line with unchanged numbers would find itself, so the search runs just for new or
    // renumbered ones.
    return (line.isNew() || line.changed(f::radek) || line.changed(f::sloupec)) && findLine(db, line);
}

void storeLine(Database& db, const Record& line)
{
    // The editor has seen to both, but another workstation may have been quicker since.
    if (statementHead(db, line[f::sestava]).isNew() || isNumberTaken(db, line))
        throw Error("Sestavu mezitím změnil jiný uživatel.");
    // The line is searched by the numbers it had before the edit. If it is gone by now, it is
    // saved as a new record.
    const std::optional<Record> stored = line.isNew() ? std::nullopt : findLine(db, line.storedCopy());
    Record written = stored.value_or(Record(t::sestavy));
    db.save(written.copyCommon(line));
    // Comes after the save, so that the moved row's own formula is read in its new state.
    if (stored && line.changed(f::radek))
        renumberReferences(db, line[f::sestava], line.stored(f::radek), line[f::radek]);
}

void deleteLine(Database& db, const Record& line)
{
    if (const std::optional<Record> stored = findLine(db, line))
        db.remove(*stored);
}

} // namespace zepo
