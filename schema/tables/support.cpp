/*
 * Declares the tables that serve the rest of the program: document templates with their lines,
 * links between records, an event log and the counters that keys are drawn from. A template is
 * split like a document, with `spojeni` tying the lines to the header. The triggers of other
 * tables write to `odkazy` and read `cisla`, so a renamed column in either has to be renamed in
 * their SQL too.
 */
#include "schema/tables/columns.h"

namespace zepo::t {
// clang-format off

// `druh` is the module letter and `modul` the kind within the module.
const Table sablony_m{"sablony_m", {
    {f::modul, 1}, {f::druh, 1}, {f::menu, 40}, {f::doklad, 3}, {f::p_v, 1}, {f::mena, 3}, integer(f::kurzcz),
    {f::kurz}, {f::celkem}, {f::celkemcz}, {f::text, 30}, {f::text2, 15}, {f::text3, 40}, integer(f::pocet),
    {f::cena}, {f::odp_skup, 4}, integer(f::firma), integer(f::konst_symb), {f::forma_uhr, 1},
    {f::cena_paliv}, integer(f::zauctovat), {f::nahrady}, {f::analytika, 10}, {f::hlava}, {f::pata},
    {f::prijemce1, 30}, {f::prijemce2, 30}, {f::kon_prij1, 30}, {f::kon_prij2, 30}, {f::doprava1, 30},
    {f::doprava2, 30}, {f::firma1, 50}, {f::firma2, 50}, {f::adresa, 50}, {f::psc, 6}, {f::mesto, 40},
    {f::stat, 2}, {f::ico, 12}, {f::dic, 17}, {f::stredisko, 3}, {f::zakazka, 11}, {f::sleva}, {f::nezbozi},
    {f::poznamka}, integer(f::spojeni),
}, {f::spojeni}, drawKey};

// A line has its own `mena`, `kurzcz` and `kurz` beside those of the template's header.
const Table sablony_r{"sablony_r", {
    {f::zbozi, 15}, {f::lokace, 3}, {f::predkontac, 6}, {f::text, 100}, {f::mnozstvi, 8, 2}, {f::kusova},
    {f::zaklad}, {f::zakladcz}, {f::dph}, {f::dphcz}, {f::celkem}, {f::celkemcz}, {f::dph_proc, 2},
    {f::dph_radek, 2}, {f::dph_radek_int, 4}, {f::sleva}, {f::mena, 3}, integer(f::kurzcz), {f::kurz},
    {f::analytika, 10}, {f::stredisko, 3}, {f::str_dal, 3}, {f::zakazka, 11}, {f::ucet, 6}, {f::ucet_dph, 6},
    {f::typ, 1}, {f::vratne_dph}, {f::eu_dph, 1}, integer(f::spojeni), integer(f::id),
}};

// `modul` and `spojeni` name the owner.
const Table odkazy{"odkazy", {
    {f::modul, 1}, integer(f::spojeni), {f::popis, 254}, {f::url}, {f::dmodul, 1}, integer(f::dspojeni),
    integer(f::id),
}, {f::id}, drawKey};

// There is a `modul` but no `spojeni`, so a row does not point at one record the way a link does.
const Table event{"event", {
    integer(f::id), {f::datum_cas}, {f::modul, 1}, {f::typ, 1}, {f::popis, 30}, {f::uzivatel, 10},
}, {f::id}, drawKey};

// One row per counted table, with the table's name in `alias_tab`. `posl_cislo` is the last number
// given out, not the next free one, because the insert trigger advances it before reading it.
const Table cisla{"cisla", {
    {f::alias_tab, 20}, integer(f::posl_cislo),
}, {f::alias_tab}};

// clang-format on
} // namespace zepo::t
