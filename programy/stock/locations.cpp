/*
 * Writes one location into the goods rows of the stock tables, or blanks the location in them,
 * with one UPDATE for each table. Stamping and clearing share the list stockRows; clearing also
 * covers sablony_r.
 */
#include "programy/stock/locations.h"

#include "core/dialogue.h"
#include "schema/tables.h"

namespace zepo {
namespace {

constexpr const Table* stockRows[] = {&t::denik_r,      &t::pokladna_r, &t::dodaci_r, &t::fa_vydane_r,
                                      &t::fa_prijate_r, &t::zbpol_r,    &t::zbinv_r,  &t::zbozi_polozky};

void clear(Database& db, const Table& table)
{
    db.exec("UPDATE " + table.name() + " SET lokace = '' WHERE lokace <> ''");
}

} // namespace

qint64 countLocations(Database& db)
{
    return db.scalar<qint64>("SELECT count(*) FROM lokace");
}

void stampFirstLocation(const Context& context, const QString& kod)
{
    const WorkNotice notice(context.dialogue(), "Zavádím lokaci do všech agend.");
    // The code replaces whatever location a goods row had, while rows without goods are left
    // alone.
    for (const Table* table : stockRows)
        context.db().exec("UPDATE " + table->name() + " SET lokace = ? WHERE zbozi <> ''", kod);
}

void clearLocations(Database& db)
{
    for (const Table* table : stockRows)
        clear(db, *table);
    clear(db, t::sablony_r);
}

} // namespace zepo
