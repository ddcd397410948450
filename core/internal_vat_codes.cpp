/*
 * Puts the shipped codes into a temporary table, so that SQL can look them up without the firm's
 * file storing them. The table is filled at the first lookup on a connection and reused by later
 * ones.
 */
#include "core/internal_vat_codes.h"

#include "platform/shipped.h"
#include "schema/fields.h"

namespace zepo {

const Table t::typ_dph_interni{"typ_dph_interni",
                               {{f::radek_dph, 4},
                                {f::popis},
                                {Field<QString>("sazba"), 1},
                                {Field<QDate>("od_datum")},
                                {Field<QDate>("do_datum")}}};

void openInternalVatCodes(Database& db)
{
    // SQLite lists temporary tables here and not in the main schema.
    if (db.exists("SELECT 1 FROM sqlite_temp_master WHERE name = 'typ_dph_interni'"))
        return;
    Records codes = shippedTable("typ_dph_interni", t::typ_dph_interni);
    db.execScript("CREATE TEMP TABLE typ_dph_interni (" + t::typ_dph_interni.columnList() + ")");
    for (Record& code : codes)
        db.insert(code);
}

bool isInternalVatCode(Database& db, const QString& radek, QDate validOn)
{
    openInternalVatCodes(db);
    // BETWEEN includes both the first and the last day.
    return db.exists("SELECT 1 FROM typ_dph_interni WHERE radek = ? AND ? BETWEEN od_datum AND do_datum",
                     radek, validOn);
}

} // namespace zepo
