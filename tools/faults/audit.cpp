/*
 * Writes tables out as sorted lines of text and compares such lists, so that a difference between
 * two states of the books is thrown as a Finding that shows the differing rows. Callers can take a
 * list before some work and another after it, then hand both to `expectSame`. The check of whole
 * books goes from the file to its sums to a rebuild: SQLite's own integrity check, the turnovers
 * against the journal, then the derived tables before and after a rebuild.
 */
#include "tools/faults/audit.h"

#include "core/payable.h"
#include "core/rebuild.h"

namespace zepo {
namespace {

/// The lines of `table`, or of the query `from` under the name of `table`.
void addLines(Contents& lines, Database& db, const QString& table, const QStringList& columns,
              const QString& from = {})
{
    // For the columns cislo and zasoby of zbozi this gives SELECT quote("cislo") || '|' ||
    // quote("zasoby") FROM zbozi. quote() keeps NULL, 1 and '1' apart, and its result is never
    // NULL, which would make the whole line NULL.
    const QString sql = "SELECT quote(\"" + columns.join(u"\") || '|' || quote(\"") + "\") FROM "
                        + (from.isEmpty() ? table : '(' + from + ')');
    for (const Record& row : db.rows(sql))
        lines << table + ": " + row.values().first().as<QString>();
}

QStringList firstColumn(const Records& rows)
{
    QStringList texts;
    for (const Record& row : rows)
        texts << row.values().first().as<QString>();
    return texts;
}

QStringList columnsOf(Database& db, const QString& table)
{
    return firstColumn(db.rows("SELECT name FROM pragma_table_info(?)", table));
}

Contents derivedData(Database& db, JournalTexts texts)
{
    Contents lines;
    // The ids of journal lines follow the order of the saves.
    QStringList journal = columnsOf(db, "denik");
    journal.removeOne("id");
    if (texts == JournalTexts::ignored)
        journal.removeOne("popis");
    addLines(lines, db, "denik", journal);
    addLines(lines, db, "obraty", columnsOf(db, "obraty"));
    addLines(lines, db, "zbozi_polozky", columnsOf(db, "zbozi_polozky"));
    addLines(lines, db, "zbozi", {"cislo", "zasoby"});
    for (const Payable& payable : payables()) {
        if (payable.isContract())
            addLines(lines, db, payable.kind.rows->name(), {"spojeni", "splatnost", "zustatekcz"});
        else
            addLines(lines, db, payable.kind.head->name(), {"spojeni", "zustatek", "zustatekcz"});
    }
    lines.sort();
    return lines;
}

/// The turnovers added up afresh from the journal lines. A rebuild fills `obraty` through the same
/// triggers as a save, so only this sum can tell when their arithmetic is wrong.
const char* const freshTurnovers = R"(
    SELECT ucet, mesic, uzaverka, sum(md) AS obratmd, sum(dal) AS obratdal, count(*) AS pocet FROM (
        SELECT madati AS ucet, substr(datum, 1, 7) AS mesic, modul = '_' AS uzaverka, castkacz AS md, 0 AS dal
        FROM denik
        UNION ALL
        SELECT dal, substr(datum, 1, 7), modul = '_', 0, castkacz FROM denik)
    GROUP BY ucet, mesic, uzaverka)";

void expectTurnoversOfTheJournal(Database& db)
{
    const QStringList columns = columnsOf(db, "obraty");
    Contents stored;
    addLines(stored, db, "obraty", columns);
    Contents summed;
    // The columns of `obraty` are selected by name from the query, so its aliases must match them.
    // Passing the same table name gives both lists the same prefix.
    addLines(summed, db, "obraty", columns, freshTurnovers);
    stored.sort();
    summed.sort();
    expectSame(stored, summed, "the stored turnovers differ from the sums of the journal");
}

} // namespace

void expect(bool holds, const QString& otherwise)
{
    if (!holds)
        throw Finding(otherwise);
}

Contents contentsOf(Database& db)
{
    Contents lines;
    for (const QString& table :
         firstColumn(db.rows("SELECT name FROM sqlite_schema WHERE type = 'table' AND name <> 'event'")))
        addLines(lines, db, table, columnsOf(db, table));
    // quote() puts the text in apostrophes, so this matches a row of `cisla` whose first column is
    // the text event.
    lines.removeIf([](const QString& line) { return line.startsWith(u"cisla: 'event'"); });
    lines.sort();
    return lines;
}

void expectSame(const Contents& found, const Contents& expected, const QString& otherwise)
{
    if (found == expected)
        return;
    constexpr int shown = 3;
    Contents extra;
    Contents missing;
    // Both lists must be sorted for this. Duplicates count: a line found twice but expected once
    // is left over once in `extra`.
    std::ranges::set_difference(found, expected, std::back_inserter(extra));
    std::ranges::set_difference(expected, found, std::back_inserter(missing));
    throw Finding(otherwise + "\n+ " + extra.mid(0, shown).join(u"\n+ ") + "\n- "
                  + missing.mid(0, shown).join(u"\n- "));
}

void expectSoundBooks(Context& context, JournalTexts texts)
{
    Database& db = context.db();
    const auto integrity = db.scalar<QString>("PRAGMA integrity_check(1)");
    expect(integrity == u"ok", integrity);
    expectTurnoversOfTheJournal(db);

    // Taken before the rebuild, which writes the same tables anew. Nothing here commits the
    // transaction opened next.
    const Contents stored = derivedData(db, texts);
    const Transaction rolledBack(db);
    rebuildStock(context);
    context.isDoubleEntry() ? aktDenik(context) : prepocetUhrad(context);
    expectSame(stored, derivedData(db, texts), "the books differ from their rebuild");
}

} // namespace zepo
