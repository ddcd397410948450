/*
 * Declares the firm's own record, the partners and the code lists whose keys the documents hold.
 * Most lists are keyed by the code itself, so renaming a code means changing it in the rows that
 * hold it, by the rules in schema/relations.cpp. `firma` and `predkontace` declare no key.
 */
#include "schema/tables/columns.h"

namespace zepo::t {
// clang-format off

// One record.
const Table firma{"firma", {
    {f::firma_nazev, 80}, {f::podnikatel, 80}, {f::adresa, 80}, {f::cislo_text, 20}, {f::psc, 5},
    {f::mesto, 50}, {f::stat, 2}, {f::mena, 3}, {f::ico, 10}, {f::dic, 20}, {f::telefon, 40}, {f::fax, 40},
    {f::zapis1, 80}, {f::zapis2, 80}, {f::aktivni, 3}, {f::cislo_uctu, 25}, integer(f::kod_banky),
    {f::pen_ustav, 50}, {f::specificky, 10}, {f::iban, 30}, {f::swift, 11}, {f::platcedph, 1},
    {f::koeficient}, {f::e_mail, 50}, {f::web, 50}, {f::logo}, {f::povol_od}, {f::povol_do}, {f::fyz_prav, 1},
    {f::firma_dph, 100}, {f::urad, 30}, {f::dodatek, 20}, {f::prijmeni, 40}, {f::jmeno, 20},
    {f::postaveni, 100}, {f::titul, 10}, {f::cinnost1, 100}, {f::cinnost2, 100}, {f::verze, 4},
    {f::ucetnictvi, 2}, {f::neziskova}, {f::kod_dph, 3}, {f::koef_zal, 4, 2}, {f::koef_vyp, 4, 2},
    {f::proti_dph, 6}, {f::countkonto, 7},
}};

// Keyed by the number `cislo`, which documents hold, so names and addresses can change freely.
const Table adresar{"adresar", {
    integer(f::cislo), {f::firma_nazev, 50}, {f::firma2, 50}, {f::adresa, 50}, {f::psc, 6}, {f::mesto, 40},
    {f::stat, 2}, {f::mena, 3}, {f::ico, 12}, {f::dic, 17}, {f::cis_uctu, 22}, {f::specificky, 10},
    integer(f::kod_banky), {f::iban, 30}, {f::swift, 11}, {f::kontakt, 50}, {f::telefon, 50}, {f::fax, 50},
    {f::e_mail, 50}, {f::web, 50}, {f::poznamka}, {f::je_odberatel}, {f::je_dodavatel}, {f::ruzne},
    {f::je_ostatni}, {f::prijemce1, 30}, {f::prijemce2, 30}, {f::kon_prij1, 30}, {f::kon_prij2, 30},
    {f::doprava1, 30}, {f::doprava2, 30}, {f::skupina1, 5}, {f::skupina2, 5}, {f::uzavreno}, {f::sleva},
    integer(f::fa_splat),
}, {f::cislo}, drawKey};

// A partner may name two groups, and either one blocks the deletion of its group.
const Table adresar_sk{"adresar_sk", {
    upperCase(f::kod, 3), {f::popis, 30},
}, {f::kod}};

// The key is `kod` without `modul`, so two modules cannot both have a series FA.
const Table druhdokladu{"druhdokladu", {
    {f::modul, 1}, {f::kod, 3}, {f::popis, 25}, {f::cislo_uctu, 25}, integer(f::kod_banky),
    {f::specificky, 10}, {f::mena, 3}, {f::swift, 11}, {f::iban, 30}, integer(f::cislovat_p),
    integer(f::cislovat_v), {f::ucet, 6}, {f::uzavreno},
}, {f::kod}};

const Table strediska{"strediska", {
    upperCase(f::kod, 3), {f::nazev, 30}, {f::uzavreno},
}, {f::kod}};

const Table zakazky{"zakazky", {
    upperCase(f::kod, 11), {f::nazev, 100}, {f::uzavreno},
}, {f::kod}};

// A deletion is refused while documents, the journal or settings hold the account, but not for
// posting rules and templates.
const Table osnova{"osnova", {
    {f::ucet, 6}, {f::popis, 60}, {f::druh, 1}, {f::opravkovy}, {f::danovy, 1}, {f::saldo, 1},
    {f::cinnost, 1}, {f::uzavreno}, {f::poznamka}, {f::obratit, 1},
}, {f::ucet}};

// A rule's code is unique within its module, which its editor sees to.
const Table predkontace{"predkontace", {
    upperCase(f::predpis, 6), {f::nazev, 35}, {f::popis, 30}, {f::madati, 6}, {f::dal, 6}, {f::ucet_l, 6},
    {f::ucet_h, 6}, {f::p_v, 1}, {f::zaokrouhleni}, {f::modul, 1},
}};

// `denik_r` and `meny` block a deletion here; templates do not.
const Table analytika{"analytika", {
    {f::zkratka, 10}, {f::popis, 40}, {f::operace, 10}, {f::typ, 5}, {f::systemove}, {f::uzavreno},
}, {f::zkratka}};

// Refers to four accounts and two analytic categories, which therefore cannot be deleted while a
// currency names them.
const Table meny{"meny", {
    {f::mena, 3}, {f::nazev, 50}, {f::zkratka, 3}, {f::umisteni_pred}, {f::re_zisk, 6}, {f::re_ztrata, 6},
    {f::ne_zisk, 6}, {f::ne_ztrata, 6}, {f::an_zisk, 10}, {f::an_ztrata, 10},
}, {f::mena}};

// One rate for a currency and day: EUR and USD may share a date, but EUR cannot have it twice. The
// rates are deleted with their currency.
const Table kurzy{"kurzy", {
    {f::datum}, {f::mena, 3}, integer(f::jednotka_kurzu), {f::kurz},
}, {f::mena, f::datum}};

// The key is a number, so leading zeros do not count: 0100 is 100.
const Table banky{"banky", {
    integer(f::kod_cislo), {f::popis, 40}, {f::swift, 11}, {f::uzavreno},
}, {f::kod_cislo}};

// A 0 in a document means no symbol.
const Table symbol{"symbol", {
    integer(f::kod_cislo), {f::popis, 40},
}, {f::kod_cislo}};

const Table staty{"staty", {
    {f::kod_zeme, 2}, {f::nazev_zeme, 40}, {f::czk_zeme, 40}, {f::eu},
}, {f::kod_zeme}};

// The rate is its own key. A 0 in `dph_proc` refers to the record with the rate 0, while in other
// references 0 means none.
const Table sazby_dph{"sazby_dph", {
    {f::sazba, 2}, {f::druh, 1}, {f::typ, 1}, {f::uzavreno},
}, {f::sazba}};

// clang-format on
} // namespace zepo::t
