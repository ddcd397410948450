/*
 * Declares the tables for stock cards and their code lists, for stock movements, counts and
 * transfers, and for delivery notes, orders and offers. A document is split in two: its `_m` table
 * holds the header, keyed by a `spojeni` that comes from a counter, and its `_r` table holds the
 * lines. The line tables declare no key and carry `spojeni` again, which ties a line to its
 * header. `zbozi_polozky` has the same column but gathers lines of different documents in one
 * place.
 */
#include "schema/tables/columns.h"

namespace zepo::t {
// clang-format off

const Table zbozi{"zbozi", {
    {f::cislo_text, 15}, {f::skupina, 3}, {f::nazev, 40}, integer(f::dodavatel), {f::cislo_dod, 15},
    {f::zasoby, 12, 2}, {f::minimum, 12, 2}, {f::vbaleni, 12, 2}, {f::nakupni_cena}, {f::prod_zaklad},
    {f::dph_proc, 2}, {f::prod_cena}, {f::nesleva}, {f::prum_porizeni}, {f::posl_porizeni}, {f::cca_porizeni},
    {f::jednotka, 3}, {f::hmotnost}, {f::poznamka}, {f::uzavreno}, {f::obrazek},
}, {f::cislo_text}};

// The code is as wide as `skupina` in `zbozi`, so the two widths have to change together.
const Table zbozi_sk{"zbozi_sk", {
    upperCase(f::kod, 3), {f::popis, 20},
}, {f::kod}};

// The code is not marked `upperCase`, unlike those of `zbozi_sk` and `lokace`.
const Table jednotky{"jednotky", {
    {f::kod, 3}, {f::popis, 30},
}, {f::kod}};

// Document lines store this code in columns of the same width 3: `lokace`, and in `zbtrans_r` also
// `zlokace` and `dolokace`. A longer code needs all of them widened.
const Table lokace{"lokace", {
    upperCase(f::kod, 3), {f::popis, 30}, {f::uzavreno},
}, {f::kod}};

// `typ`, `ultimo` and `modul` stand in this header and again in `zbozi_polozky`; the headers of
// counts and transfers do not have them.
const Table zbpol_m{"zbpol_m", {
    {f::typ, 1}, {f::doklad, 3}, integer(f::cislo), {f::datum}, {f::ultimo}, {f::modul, 1}, {f::text, 40},
    {f::poznamka}, integer(f::spojeni),
}, {f::spojeni}, drawKey};

// A positive quantity is received, a negative one issued.
const Table zbpol_r{"zbpol_r", {
    {f::zbozi, 15}, {f::lokace, 3}, {f::text, 50}, {f::mnozstvi, 8, 2}, {f::kusova}, {f::cena},
    integer(f::id), integer(f::spojeni),
}};

// The key is `spojeni` alone, so `doklad` and `cislo` can be corrected without touching the lines.
const Table zbinv_m{"zbinv_m", {
    {f::doklad, 3}, integer(f::cislo), {f::datum}, {f::text, 40}, {f::poznamka}, integer(f::spojeni),
}, {f::spojeni}, drawKey};

// A count may be as large as the stock on a card.
const Table zbinv_r{"zbinv_r", {
    {f::zbozi, 15}, {f::lokace, 3}, {f::text, 50}, {f::evidence, 12, 2}, {f::skutecnost, 12, 2},
    {f::mnozstvi, 13, 2}, {f::kusova}, {f::cena}, integer(f::id), integer(f::spojeni),
}};

// The columns match those of `zbinv_m`; only the lines of the two documents differ.
const Table zbtrans_m{"zbtrans_m", {
    {f::doklad, 3}, integer(f::cislo), {f::datum}, {f::text, 40}, {f::poznamka}, integer(f::spojeni),
}, {f::spojeni}, drawKey};

// A line names two locations, while a row of `zbozi_polozky` has room for one, so a single row
// there cannot hold the whole of a transfer line.
const Table zbtrans_r{"zbtrans_r", {
    {f::zbozi, 15}, {f::text, 50}, {f::mnozstvi, 8, 2}, {f::zlokace, 3}, {f::dolokace, 3}, {f::kusova},
    {f::cena}, integer(f::spojeni), integer(f::id),
}};

// Derived from the documents. The quantity is as wide as the widest of theirs.
const Table zbozi_polozky{"zbozi_polozky", {
    {f::typ, 1}, {f::datum}, {f::ultimo}, {f::modul, 1}, {f::doklad, 3}, integer(f::cislo), {f::zbozi, 15},
    {f::lokace, 3}, {f::text, 50}, {f::mnozstvi, 13, 2}, {f::kusova}, {f::cena}, integer(f::spojeni),
}};

// Name and address have columns of their own beside the number in `odberatel`, so the document
// stores them itself and not only by reference.
const Table dodaci_m{"dodaci_m", {
    {f::doklad, 3}, integer(f::cislo), {f::vystaveno}, integer(f::odberatel), {f::objednavka, 22}, {f::hlava},
    {f::pata}, {f::prijemce1, 30}, {f::prijemce2, 30}, {f::kon_prij1, 30}, {f::kon_prij2, 30},
    {f::doprava1, 30}, {f::doprava2, 30}, {f::poznamka}, {f::firma1, 50}, {f::firma2, 50}, {f::adresa, 50},
    {f::psc, 6}, {f::mesto, 40}, {f::stat, 2}, {f::sleva}, {f::mena, 3}, integer(f::kurzcz), {f::kurz},
    {f::ico, 12}, {f::dic, 17}, {f::nezbozi}, integer(f::spojeni),
}, {f::spojeni}, drawKey};

// The lines carry a base amount and a discount but none of the `dph` or `celkem` columns that
// orders and offers have.
const Table dodaci_r{"dodaci_r", {
    {f::zbozi, 15}, {f::lokace, 3}, {f::text, 100}, {f::mnozstvi, 8, 2}, {f::kusova}, {f::sleva}, {f::zaklad},
    {f::zakladcz}, {f::stredisko, 3}, {f::zakazka, 11}, integer(f::spojeni), integer(f::id),
}};

const Table objednavky_m{"objednavky_m", {
    {f::doklad, 3}, integer(f::cislo), integer(f::dodavatel), {f::vystaveno}, {f::statut, 1}, {f::mena, 3},
    integer(f::kurzcz), {f::kurz}, {f::hlava}, {f::pata}, {f::firma1, 50}, {f::firma2, 50}, {f::adresa, 50},
    {f::psc, 6}, {f::mesto, 40}, {f::stat, 2}, {f::ico, 12}, {f::dic, 17}, {f::poznamka}, integer(f::spojeni),
}, {f::spojeni}, drawKey};

// Amounts come in pairs, such as `zaklad` with `zakladcz`, and the header holds `mena`, `kurzcz`
// and `kurz`. Code that changes one amount of a pair has to keep the other in step.
const Table objednavky_r{"objednavky_r", {
    {f::zbozi, 15}, {f::lokace, 3}, {f::text, 100}, {f::mnozstvi, 8, 2}, {f::kusova}, {f::zaklad},
    {f::zakladcz}, {f::dph_proc, 2}, {f::dph_radek, 2}, {f::dph}, {f::dphcz}, {f::celkem}, {f::celkemcz},
    {f::stredisko, 3}, {f::zakazka, 11}, {f::vratne_dph}, {f::eu_dph, 1}, integer(f::spojeni), integer(f::id),
}};

const Table nabidka_m{"nabidka_m", {
    {f::doklad, 3}, integer(f::cislo), integer(f::odberatel), {f::vystaveno}, {f::obj_zakaznika, 22},
    {f::statut, 1}, {f::mena, 3}, integer(f::kurzcz), {f::kurz}, {f::hlava}, {f::pata}, {f::firma1, 50},
    {f::firma2, 50}, {f::adresa, 50}, {f::psc, 6}, {f::mesto, 40}, {f::stat, 40}, {f::ico, 12}, {f::dic, 17},
    {f::poznamka}, integer(f::spojeni),
}, {f::spojeni}, drawKey};

// These are the columns of `objednavky_r` with `sleva` added.
const Table nabidka_r{"nabidka_r", {
    {f::zbozi, 15}, {f::lokace, 3}, {f::text, 100}, {f::mnozstvi, 8, 2}, {f::kusova}, {f::sleva}, {f::zaklad},
    {f::zakladcz}, {f::dph_proc, 2}, {f::dph_radek, 2}, {f::dph}, {f::dphcz}, {f::celkem}, {f::celkemcz},
    {f::stredisko, 3}, {f::zakazka, 11}, {f::vratne_dph}, {f::eu_dph, 1}, integer(f::spojeni), integer(f::id),
}};

// clang-format on
} // namespace zepo::t
