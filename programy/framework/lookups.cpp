/*
 * Defines the shared constants that tell a pick field which table, key field and pick-list form it
 * works with. They are aggregates, so the values follow the member order of Lookup, and whatever
 * is left out takes the default there: typed in capitals, stored as typed, no module letters.
 */
#include "programy/framework/lookups.h"

#include "schema/tables.h"

namespace zepo::lookups {

using enum Lookup::Key;

const Lookup adresar{t::adresar, f::firma_nazev, "adresar", Name, f::cislo};
const Lookup adresar_sk{t::adresar_sk, f::kod, "adresar_sk"};
const Lookup analytika{t::analytika, f::zkratka, "analytika", Name};
const Lookup banky{t::banky, f::kod_cislo, "kod_banky", FourDigits};
// The two empty places keep `stored` and `modul` at their defaults, so that f::modul lands in
// `letters`.
const Lookup druhdokladu{t::druhdokladu, f::kod, "druhydokladu", Code, std::nullopt, {}, f::modul};
const Lookup jednotky{t::jednotky, f::kod, "jednotky", Name};
const Lookup lokace{t::lokace, f::kod, "lokace"};
const Lookup meny{t::meny, f::mena, "meny"};
const Lookup odpsaz{t::odpsaz, f::kod, "odpisove_sazby"};
const Lookup osnova{t::osnova, f::ucet, "ucetni_osnova", Account};
const Lookup predkontace{t::predkontace, f::predpis, "predkontace", Code, std::nullopt, {}, f::modul};
const Lookup staty{t::staty, f::kod_zeme, "staty"};
const Lookup strediska{t::strediska, f::kod, "strediska"};
const Lookup symbol{t::symbol, f::kod_cislo, "konst_symbol", FourDigits};
const Lookup umisteni{t::umisteni, f::kod, "umisteni"};
const Lookup vozidla{t::vozidla, f::spz, "vozidla"};
const Lookup zakazky{t::zakazky, f::kod, "zakazky"};
const Lookup zbozi{t::zbozi, f::cislo_text, "zbozi"};
const Lookup zbozi_sk{t::zbozi_sk, f::kod, "zbozi_sk"};

} // namespace zepo::lookups
