/*
 * Lists the tables that make up a firm's database, for code that has to go through them all. Each
 * table declared in schema/tables.h stands here once; the compiler does not check this, so a new
 * table must be added by hand.
 */
#include "schema/tables.h"

namespace zepo {

const std::vector<const Table*>& firmTables()
{
    // Takes only the addresses of the tables, so it does not depend on their being initialised
    // yet. The order is not parents first: `adresar` comes before `adresar_sk`, to which it
    // refers.
    static const std::vector<const Table*> all{
        &t::adresar,     &t::firma,       &t::adresar_sk,     &t::druhdokladu,
        &t::strediska,   &t::dkp,         &t::im_m,           &t::im_r,
        &t::sablony_m,   &t::sablony_r,   &t::osnova,         &t::predkontace,
        &t::analytika,   &t::denik_m,     &t::denik_r,        &t::jizdy,
        &t::dodaci_m,    &t::dodaci_r,    &t::fa_prijate_m,   &t::fa_prijate_r,
        &t::fa_vydane_m, &t::fa_vydane_r, &t::ost_pohledavky, &t::ost_zavazky,
        &t::vozidla,     &t::denik,       &t::banka_m,        &t::banka_r,
        &t::interni_m,   &t::interni_r,   &t::pokladna_m,     &t::pokladna_r,
        &t::zakazky,     &t::lokace,      &t::zbozi_sk,       &t::zbozi,
        &t::jednotky,    &t::zbpol_m,     &t::zbpol_r,        &t::cisla,
        &t::zbinv_m,     &t::zbinv_r,     &t::zbozi_polozky,  &t::ucet_prevod,
        &t::sestavy,     &t::meny,        &t::kurzy,          &t::banky,
        &t::symbol,      &t::staty,       &t::sazby_dph,      &t::nahrady,
        &t::phm,         &t::odpsaz,      &t::objednavky_m,   &t::objednavky_r,
        &t::event,       &t::umisteni,    &t::nabidka_m,      &t::nabidka_r,
        &t::zbtrans_m,   &t::zbtrans_r,   &t::leasing_m,      &t::leasing_r,
        &t::odkazy,      &t::obraty};
    return all;
}

} // namespace zepo
