/*
 * Declares the columns and keys of the accounting documents, the journals, the turnovers and the
 * user statements. Heads have `spojeni` as their key, and their rows repeat it as a plain column,
 * so many rows can belong to one head; each row table also has an `id`. Fields are shared between
 * tables, but the width is given in each: `dph_radek` is 2 in invoice rows and 4 in `interni_r`. A
 * column that holds a key needs the width of that key, such as 6 for accounts. The constants are
 * visible to other sources only because schema/tables.h declares them extern first.
 */
#include "schema/tables/columns.h"

namespace zepo::t {
// clang-format off

const Table fa_prijate_m{"fa_prijate_m", {
    {f::doklad, 3}, integer(f::cislo), {f::druh, 1}, integer(f::dodavatel), {f::ucet, 6}, {f::variabilni, 12},
    integer(f::konst_symb), {f::celkem}, {f::mena, 3}, integer(f::kurzcz), {f::kurz}, {f::celkemcz},
    {f::objednavka, 12}, {f::dodaci, 12}, {f::ultimo}, {f::prijato}, {f::splatnost}, {f::povinost},
    {f::zaplaceno}, {f::zustatek}, {f::zustatekcz}, {f::prikaz, 1}, {f::poznamka}, {f::firma1, 50},
    {f::firma2, 50}, {f::adresa, 50}, {f::psc, 6}, {f::mesto, 40}, {f::stat, 2}, {f::ico, 12}, {f::dic, 17},
    {f::cis_uctu, 22}, {f::specificky, 10}, integer(f::kod_banky), {f::iban, 30}, {f::swift, 11},
    {f::nezbozi}, integer(f::spojeni),
}, {f::spojeni}, drawKey};

// `ucet`, `ucet_dph` and `proti_dph` all hold accounts, and any of them keeps its account from
// being deleted. `predkontac` is not among the relations, so a renamed or deleted posting rule
// leaves the rows as they are.
const Table fa_prijate_r{"fa_prijate_r", {
    {f::typ, 1}, {f::zbozi, 15}, {f::lokace, 3}, {f::predkontac, 6}, {f::text, 100}, {f::mnozstvi, 8, 2},
    {f::kusova}, {f::zaklad}, {f::zakladcz}, {f::ucet, 6}, {f::dph_proc, 2}, {f::dph_radek, 2}, {f::dph},
    {f::dphcz}, {f::celkem}, {f::celkemcz}, {f::ucet_dph, 6}, {f::stredisko, 3}, {f::zakazka, 11},
    {f::vratne_dph}, {f::eu_dph, 1}, {f::proti_dph, 6}, integer(f::spojeni), integer(f::id),
}};

// `doklad` and `bank_ucet` both hold codes of `druhdokladu`, so an invoice can keep two number
// series from being deleted. The partner's name and address are stored here beside `odberatel`:
// when the partner's number changes, the relation carries only the number over, not these texts.
const Table fa_vydane_m{"fa_vydane_m", {
    {f::doklad, 3}, integer(f::cislo), {f::druh, 1}, {f::bank_ucet, 3}, integer(f::odberatel), {f::ucet, 6},
    integer(f::konst_symb), {f::forma_uhr, 1}, {f::objednavka, 22}, {f::dodaci, 12}, {f::celkem},
    {f::mena, 3}, integer(f::kurzcz), {f::kurz}, {f::celkemcz}, {f::ultimo}, {f::vystaveno}, {f::povinost},
    {f::splatnost}, {f::zaplaceno}, {f::zustatek}, {f::zustatekcz}, {f::hlava}, {f::pata}, {f::prijemce1, 30},
    {f::prijemce2, 30}, {f::kon_prij1, 30}, {f::kon_prij2, 30}, {f::doprava1, 30}, {f::doprava2, 30},
    {f::poznamka}, {f::firma1, 50}, {f::firma2, 50}, {f::adresa, 50}, {f::psc, 6}, {f::mesto, 40},
    {f::stat, 2}, {f::ico, 12}, {f::dic, 17}, {f::sleva}, {f::nezbozi}, integer(f::spojeni),
}, {f::spojeni}, drawKey};

// Unlike the rows of received invoices, these have a discount, `sleva`. The columns the two share
// are not all in the same order, so they must be matched by name and not by position.
const Table fa_vydane_r{"fa_vydane_r", {
    {f::typ, 1}, {f::zbozi, 15}, {f::lokace, 3}, {f::predkontac, 6}, {f::text, 100}, {f::mnozstvi, 8, 2},
    {f::kusova}, {f::sleva}, {f::zaklad}, {f::zakladcz}, {f::ucet, 6}, {f::dph_proc, 2}, {f::dph_radek, 2},
    {f::dph}, {f::dphcz}, {f::celkem}, {f::celkemcz}, {f::ucet_dph, 6}, {f::stredisko, 3}, {f::zakazka, 11},
    {f::eu_dph, 1}, {f::vratne_dph}, {f::proti_dph, 6}, integer(f::spojeni), integer(f::id),
}};

// The head has no total; the amounts are in the rows. `firma` holds the partner's number, while
// `firma1` and `firma2` are text stored with the document.
const Table pokladna_m{"pokladna_m", {
    {f::doklad, 3}, {f::ucet, 6}, {f::p_v, 1}, {f::mena, 3}, integer(f::kurzcz), {f::kurz}, integer(f::cislo),
    {f::ultimo}, {f::datum}, {f::popis, 30}, integer(f::firma), {f::poznamka}, {f::firma1, 50},
    {f::firma2, 50}, {f::adresa, 50}, {f::psc, 6}, {f::mesto, 40}, {f::ico, 12}, {f::dic, 17}, {f::sleva},
    {f::nezbozi}, {f::systemovy}, integer(f::spojeni),
}, {f::spojeni}, drawKey};

// Besides the three accounts of an invoice row, `ucet_kurz` holds a fourth, next to the amount in
// `rozdilkurz`. Goods and a location can be given too, so a row may also block the deletion of a
// goods card or a stock location.
const Table pokladna_r{"pokladna_r", {
    {f::predkontac, 6}, {f::zbozi, 15}, {f::lokace, 3}, {f::popis, 30}, {f::mnozstvi, 8, 2}, {f::kusova},
    {f::sleva}, {f::zaklad}, {f::zakladcz}, {f::ucet, 6}, {f::dph_proc, 2}, {f::dph}, {f::dphcz},
    {f::ucet_dph, 6}, {f::dph_radek, 2}, {f::celkem}, {f::celkemcz}, {f::rozdilkurz}, {f::ucet_kurz, 6},
    {f::variabilni, 12}, {f::stredisko, 3}, {f::zakazka, 11}, {f::parovano, 12}, {f::vratne_dph},
    {f::eu_dph, 1}, {f::proti_dph, 6}, integer(f::spojeni), integer(f::id),
}};

// Has no partner and no total. The currency and the rate stand here once and not in the rows, so
// the amounts of a row cannot be interpreted without its head.
const Table banka_m{"banka_m", {
    {f::doklad, 3}, integer(f::cislo), {f::ucet, 6}, {f::k_d, 1}, {f::mena, 3}, integer(f::kurzcz), {f::kurz},
    {f::ultimo}, {f::datum}, {f::popis, 30}, {f::vypis, 3}, {f::poznamka}, {f::systemovy},
    integer(f::spojeni),
}, {f::spojeni}, drawKey};

// Holds the same four accounts as a cash-desk row, but has no goods, location or quantity, so bank
// documents do not appear among the children of `zbozi` and `lokace`.
const Table banka_r{"banka_r", {
    {f::parovano, 12}, {f::predkontac, 6}, {f::popis, 30}, {f::zaklad}, {f::zakladcz}, {f::ucet, 6},
    {f::dph_proc, 2}, {f::dph_radek, 2}, {f::dph}, {f::dphcz}, {f::ucet_dph, 6}, {f::celkem}, {f::celkemcz},
    {f::rozdilkurz}, {f::ucet_kurz, 6}, {f::variabilni, 12}, {f::stredisko, 3}, {f::zakazka, 11},
    {f::vratne_dph}, {f::eu_dph, 1}, {f::proti_dph, 6}, integer(f::spojeni), integer(f::id),
}};

// `modul` is "_" in the documents of the year-end closing.
const Table interni_m{"interni_m", {
    {f::doklad, 3}, integer(f::cislo), {f::ultimo}, {f::datum}, {f::popis, 35}, {f::modul, 1}, {f::poznamka},
    {f::systemovy}, integer(f::spojeni),
}, {f::spojeni}, drawKey};

// One row holds both sides of a posting: the accounts `madati` and `dal`, each with its own cost
// centre in `str_madati` and `str_dal`. The currency is in the row and not in the head, so rows of
// one document may differ in it.
const Table interni_r{"interni_r", {
    {f::predkontac, 6}, {f::popis, 40}, {f::madati, 6}, {f::dal, 6}, {f::str_madati, 3}, {f::str_dal, 3},
    {f::mena, 3}, {f::castka}, {f::castkacz}, {f::dph_radek, 4}, {f::variabilni, 12}, {f::zakazka, 11},
    {f::parovano, 12}, integer(f::spojeni), integer(f::id),
}};

// The cash journal of tax records: `modul` is P cash, B bank or I internal.
const Table denik_m{"denik_m", {
    {f::modul, 1}, {f::datum}, {f::doklad, 3}, integer(f::cislo), {f::vypis, 3}, {f::p_v, 1}, {f::mena, 3},
    integer(f::kurzcz), {f::kurz}, {f::celkem}, {f::celkemcz}, {f::rozdilkurz}, {f::parovano, 12},
    integer(f::firma), {f::text, 50}, {f::firma1, 50}, {f::firma2, 50}, {f::adresa, 50}, {f::psc, 6},
    {f::mesto, 40}, {f::ico, 12}, {f::dic, 17}, {f::sleva}, {f::nezbozi}, {f::variabilni, 12}, {f::poznamka},
    {f::systemovy}, integer(f::spojeni),
}, {f::spojeni}, drawKey};

// Refers to an analytic category in `analytika` where rows of other documents have accounts.
// Neither this table nor its head refers to `osnova`, so tax records do not keep any account from
// being deleted.
const Table denik_r{"denik_r", {
    {f::text, 100}, {f::zbozi, 15}, {f::lokace, 3}, {f::mnozstvi, 8, 2}, {f::kusova}, {f::sleva}, {f::zaklad},
    {f::zakladcz}, {f::dph_proc, 2}, {f::dph_radek, 2}, {f::dph}, {f::dphcz}, {f::analytika, 10}, {f::celkem},
    {f::celkemcz}, {f::stredisko, 3}, {f::zakazka, 11}, {f::vratne_dph}, {f::eu_dph, 1}, integer(f::spojeni),
    integer(f::id),
}};

// Derived from the documents, to which `modul` and `spojeni` lead back.
const Table denik{"denik", {
    {f::doklad, 3}, integer(f::cislo), {f::ultimo}, {f::datum}, {f::madati, 6}, {f::dal, 6}, {f::castkacz},
    {f::popis, 35}, {f::str_madati, 3}, {f::str_dal, 3}, {f::variabilni, 12}, {f::zakazka, 11},
    {f::parovano, 12}, {f::modul, 1}, {f::saldom, 1}, {f::saldod, 1}, integer(f::spojeni), integer(f::id),
}, {f::id}, drawKey};

// The sums of `denik` by account, month and whether they close or open the year, kept by its triggers.
// `pocet` counts the journal sides, and a row goes when it reaches 0, so the table is always exactly the
// sum of the journal.
const Table obraty{"obraty", {
    {f::ucet, 6}, {f::mesic, 7}, {f::uzaverka}, {f::obratmd}, {f::obratdal}, integer(f::pocet),
}, {f::ucet, f::mesic, f::uzaverka}};

// A document without rows: the amount, VAT rate, cost centre and job are in the one record. It
// still has `spojeni` as its key, like the heads, though no other table here is joined to it.
const Table ost_pohledavky{"ost_pohledavky", {
    {f::doklad, 3}, integer(f::cislo), integer(f::odberatel), {f::text, 40}, {f::celkem}, {f::celkemcz},
    {f::dph_proc, 2}, {f::splatnost}, {f::zaplaceno}, {f::mena, 3}, integer(f::kurzcz), {f::kurz},
    {f::zustatek}, {f::zustatekcz}, {f::stredisko, 3}, {f::zakazka, 11}, integer(f::spojeni), {f::poznamka},
}, {f::spojeni}, drawKey};

// The counterpart of `ost_pohledavky`, also without rows. It refers to a supplier in `dodavatel`
// and has three more columns, `variabilni`, `konst_symb` and `prikaz`; `konst_symb` refers to
// `symbol`.
const Table ost_zavazky{"ost_zavazky", {
    {f::doklad, 3}, integer(f::cislo), integer(f::dodavatel), {f::variabilni, 12}, integer(f::konst_symb),
    {f::text, 40}, {f::celkem}, {f::celkemcz}, {f::dph_proc, 2}, {f::splatnost}, {f::zaplaceno}, {f::mena, 3},
    integer(f::kurzcz), {f::kurz}, {f::zustatek}, {f::zustatekcz}, {f::prikaz, 1}, {f::stredisko, 3},
    {f::zakazka, 11}, integer(f::spojeni), {f::poznamka},
}, {f::spojeni}, drawKey};

// Has neither a currency nor a rate, and of the amounts only `celkemcz` and `zustatekcz`, so
// contracts do not appear among the children of `meny`.
const Table leasing_m{"leasing_m", {
    {f::doklad, 3}, integer(f::cislo), integer(f::dodavatel), {f::variabilni, 12}, {f::ucet, 6},
    {f::text, 50}, {f::celkemcz}, {f::porizeno}, {f::zustatekcz}, {f::stredisko, 3}, {f::zakazka, 11},
    {f::umisteni, 3}, integer(f::konst_symb), {f::firma1, 50}, {f::firma2, 50}, {f::adresa, 50}, {f::psc, 6},
    {f::mesto, 40}, {f::stat, 2}, {f::ico, 12}, {f::dic, 17}, {f::cis_uctu, 22}, {f::specificky, 10},
    integer(f::kod_banky), {f::poznamka}, integer(f::spojeni),
}, {f::spojeni}, drawKey};

// Each instalment has its own `splatnost`, `zaplaceno` and `zustatekcz`, so it can be due and
// settled apart from the others. The balance in the head is a separate stored value that has to be
// kept in step with them.
const Table leasing_r{"leasing_r", {
    {f::splatnost}, {f::text, 50}, {f::celkemcz}, {f::zakladcz}, {f::ucet, 6}, {f::dph_proc, 2}, {f::dphcz},
    {f::ucet_dph, 6}, {f::variabilni, 12}, {f::zaplaceno}, {f::zustatekcz}, {f::prikaz, 1},
    integer(f::spojeni), integer(f::id),
}};

// Both accounts are keys of `osnova`. A renumbered account is changed here on either side, and an
// account named in a mapping of any year cannot be deleted. The table declares no key.
const Table ucet_prevod{"ucet_prevod", {
    integer(f::rok), {f::olducet, 6}, {f::newucet, 6},
}};

// A statement has `radek` and `sloupec` 0; its rows have a `radek`, its columns a `sloupec`.
const Table sestavy{"sestavy", {
    integer(f::sestava), integer(f::radek), integer(f::sloupec), {f::kod, 8}, {f::popis, 100}, {f::obdobi, 1},
    {f::typ_cislo, 1}, {f::cinnost, 1}, {f::opravkovy_filtr, 1}, {f::danovy, 1}, {f::vzorec},
    {f::stredisko, 3}, {f::zakazka, 11}, {f::tisknout, 1}, {f::novastrana, 1}, {f::poznamka},
}};

// clang-format on
} // namespace zepo::t
