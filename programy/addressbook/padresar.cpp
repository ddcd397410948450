/*
 * Builds the partner query, in which the invoices are summed per partner before they are joined,
 * so that many invoices do not multiply the partner's row.
 */
#include "programy/addressbook/padresar.h"

#include "programy/framework/list_fields.h"

namespace zepo {

View padresar()
{
    // Account 123 with bank code 100 reads 123/0100; without a code the slash is left out too. A
    // partner without invoices has null sums, but ifnull still gives the balance a number. The
    // {where} mark stays in the text for the view.
    const QString select = R"(
        SELECT 0 AS vyber, a.*,
               trim(a.cis_uctu) || iif(a.kod_banky, printf('/%04d', a.kod_banky), '') AS ucet,
               s.nazev_zeme, b.popis AS pen_ustav,
               v.obrat AS fa_vydane, p.obrat AS fa_prijate, v.dluh AS vyd_saldo, p.dluh AS pri_saldo,
               ifnull(v.dluh, 0) - ifnull(p.dluh, 0) AS saldo, {lodkazy}
        FROM adresar a
        LEFT JOIN staty s ON s.kod_zeme = a.stat
        LEFT JOIN banky b ON b.kod = a.kod_banky
        LEFT JOIN (SELECT odberatel AS partner, sum(celkemcz) AS obrat, sum(zustatekcz) AS dluh
                   FROM fa_vydane_m GROUP BY 1) v ON v.partner = a.cislo
        LEFT JOIN (SELECT dodavatel AS partner, sum(celkemcz) AS obrat, sum(zustatekcz) AS dluh
                   FROM fa_prijate_m GROUP BY 1) p ON p.partner = a.cislo
        WHERE {where})";
    return {"padresar", QString(select).replace("{lodkazy}", lodkazySql("'A'", "a.cislo")),
            "firma COLLATE czech, firma2 COLLATE czech"};
}

} // namespace zepo
