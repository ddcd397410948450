/*
 * Reads what the chart says of an account from the `osnova` table, or from its first digit for
 * internal ones. `findAccountUnder` accepts the beginning of a number, while the cost centre and
 * open-item checks match the whole one.
 */
#include "core/chart.h"

#include "schema/fields.h"
#include "schema/tables.h"

namespace zepo {

bool isNonProfit(Database& db)
{
    return db.scalar<bool>("SELECT neziskova FROM firma");
}

std::optional<Record> findAccountUnder(Database& db, const QString& ucet)
{
    // One row is enough: numbers beginning with 311 sort directly from 311 on, so if the first one
    // found is 321, none begins with 311.
    std::optional<Record> next = db.find(t::osnova, "ucet >= ? ORDER BY ucet", ucet);
    return next && (*next)[f::ucet].startsWith(ucet) ? next : std::nullopt;
}

void ensureAccount(Database& db, const QString& ucet)
{
    const QString number = ucet.trimmed();
    // With 311010 in the chart, 311 counts as present and is not added.
    if (!number.isEmpty() && !findAccountUnder(db, number))
        db.insert(Record(t::osnova).set(f::ucet, number));
}

bool isInternalAccount(const QString& ucet)
{
    return ucet.startsWith(u'8') || ucet.startsWith(u'9');
}

QString uctujStredisko(const Context& context, const QString& stredisko, const QString& ucet)
{
    if (stredisko.isEmpty() || !context.isDoubleEntry())
        return stredisko;
    return isInternalAccount(ucet) || strediskoNutne(context, ucet) ? stredisko : QString();
}

bool strediskoNutne(const Context& context, const QString& ucet)
{
    return context.isDoubleEntry() && !ucet.isEmpty()
           && context.db().exists("SELECT 1 FROM osnova WHERE ucet = ? AND druh = 'V'", ucet);
}

bool saldokontni(const Context& context, const QString& ucet)
{
    return context.oschook.jesaldovy
           && context.db().exists("SELECT 1 FROM osnova WHERE ucet = ? AND saldo = 'A'", ucet);
}

} // namespace zepo
