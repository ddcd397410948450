/*
 * Writes the SQLite triggers that keep running sums of the journal, and empties journal and sums
 * together with the same deletion trigger lifted and put back.
 */
#include "schema/balances.h"

namespace zepo {
namespace {

/// One UPSERT for both sides of the line `row` (NEW or OLD); `sign` is "" to add it and "-" to take it away.
QString moveSql(const QString& row, const QString& sign)
{
    // Each side gets its own row, so a line with one account on both sides counts twice in
    // `pocet`. Taking away 500 adds -500 and a `pocet` of -1.
    return QString(R"(INSERT INTO obraty (ucet, mesic, uzaverka, obratmd, obratdal, pocet)
    VALUES (ROW.madati, substr(ROW.datum, 1, 7), ROW.modul = '_', SIGNROW.castkacz, 0, SIGN1),
           (ROW.dal, substr(ROW.datum, 1, 7), ROW.modul = '_', 0, SIGNROW.castkacz, SIGN1)
    ON CONFLICT (ucet, mesic, uzaverka) DO UPDATE SET obratmd = obratmd + excluded.obratmd,
        obratdal = obratdal + excluded.obratdal, pocet = pocet + excluded.pocet)")
        .replace("SIGN", sign)
        .replace("ROW", row);
}

// Goes by `pocet`, as amounts can cancel out to 0 while lines remain.
const char* const emptiedSql = R"(DELETE FROM obraty
    WHERE ucet IN (OLD.madati, OLD.dal) AND mesic = substr(OLD.datum, 1, 7) AND uzaverka = (OLD.modul = '_')
      AND pocet = 0)";

QString trigger(const QString& name, const QString& occasion, const QStringList& statements)
{
    return QString("CREATE TRIGGER %1 %2 ON denik BEGIN\n  %3;\nEND")
        .arg(name, occasion, statements.join(u";\n  "));
}

QString deletionTrigger()
{
    return trigger("obraty_delete", "AFTER DELETE", {moveSql("OLD", "-"), emptiedSql});
}

} // namespace

QStringList balanceTriggers()
{
    // An update of other columns leaves the sums alone, so a column that moveSql comes to read
    // must be named here too.
    return {trigger("obraty_insert", "AFTER INSERT", {moveSql("NEW", "")}), deletionTrigger(),
            trigger("obraty_update", "AFTER UPDATE OF madati, dal, datum, modul, castkacz",
                    {moveSql("OLD", "-"), emptiedSql, moveSql("NEW", "")})};
}

void clearJournal(Database& db)
{
    // Dropping a trigger is transactional in SQLite: a failure before the commit brings it back
    // along with the lines.
    Transaction transaction(db);
    db.execScript("DROP TRIGGER IF EXISTS obraty_delete; DELETE FROM obraty; DELETE FROM denik");
    db.execScript(deletionTrigger());
    transaction.commit();
}

} // namespace zepo
