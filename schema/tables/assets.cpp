/*
 * Declares the tables of long-term and small assets, the trip log, and the lists and dated rates
 * kept with them. Only long-term assets have rows, joined by `spojeni`.
 */
#include "schema/tables/columns.h"

namespace zepo::t {
// clang-format off

const Table im_m{"im_m", {
    {f::doklad, 3}, integer(f::cislo), {f::nazev, 50}, {f::porizeno}, {f::zarazeno}, {f::odp_skup, 4},
    {f::vyrazeno}, {f::zpusob, 50}, {f::stredisko, 3}, {f::umisteni, 3}, {f::poznamka}, integer(f::spojeni),
}, {f::spojeni}, drawKey};

// `kod` is A acquisition, H improvement, N no depreciation, O depreciation or V disposal.
const Table im_r{"im_r", {
    {f::datum}, {f::kod, 1}, {f::procent, 5, 2}, {f::pohyb}, {f::zustatek}, {f::popis, 30},
    integer(f::spojeni), integer(f::id),
}};

// One record may stand for several pieces, with the count in `pocet_kusu` and the price of one in
// `cena_kus`.
const Table dkp{"dkp", {
    {f::doklad, 3}, integer(f::cislo), {f::nazev, 50}, {f::porizeno}, integer(f::pocet_kusu), {f::cena_kus},
    {f::stredisko, 3}, {f::umisteni, 3}, {f::vyrazeno}, {f::zpusob, 50}, integer(f::spojeni), {f::poznamka},
}, {f::spojeni}, drawKey};

// Four characters, as in `im_m.odp_skup`, which holds this key.
const Table odpsaz{"odpsaz", {
    {f::kod, 4}, {f::popis, 30}, {f::cas, 2}, {f::prvni, 5, 2}, {f::ostatni, 5, 2}, {f::zhodnoceni, 5, 2},
    {f::systemove},
}, {f::kod}};

// Also used by `leasing_m`, so a contract can block a deletion here.
const Table umisteni{"umisteni", {
    {f::kod, 3}, {f::popis, 40},
}, {f::kod}};

// `spojeni` is the cash-journal entry that the trip was posted as, or 0.
const Table jizdy{"jizdy", {
    {f::datum}, {f::spz, 7}, {f::text, 30}, {f::cil, 30}, {f::tachometr, 6}, {f::ujeto, 6}, {f::prum_spotr},
    {f::cena_paliv}, {f::nahrady}, {f::stredisko, 3}, {f::poznamka}, integer(f::spojeni), integer(f::citac),
}, {f::citac}, drawKey};

// A changed `spz` is carried into the trips; a vehicle with trips cannot be deleted.
const Table vozidla{"vozidla", {
    {f::spz, 7}, {f::popis, 30}, {f::typ, 1}, {f::druh, 1}, {f::palivo, 1}, {f::spotreba, 5, 2},
    {f::uzavreno}, {f::poznamka},
}, {f::spz}};

// The date is the key, so there is one record of prices for a day.
const Table phm{"phm", {
    {f::datum}, {f::special}, {f::super}, {f::natural}, {f::super_plus}, {f::nafta}, {f::nafta_plus},
    {f::jine1}, {f::jine2}, {f::jine3},
}, {f::datum}};

// Keyed by date like `phm`; no other table refers to either.
const Table nahrady{"nahrady", {
    {f::datum}, {f::motocykl}, {f::os_auto}, {f::nakl_auto}, {f::zvl_auto},
}, {f::datum}};

// clang-format on
} // namespace zepo::t
