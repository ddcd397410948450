#pragma once

#include "programy/framework/lookup.h"

/// The code lists behind pick fields, named after their tables: `ui.pick(f::doklad,
/// lookups::druhdokladu.with("B"))`.
namespace zepo::lookups {

extern const Lookup adresar;
extern const Lookup adresar_sk;
extern const Lookup analytika;
extern const Lookup banky;
extern const Lookup druhdokladu;
extern const Lookup jednotky;
extern const Lookup lokace;
extern const Lookup meny;
extern const Lookup odpsaz;
extern const Lookup osnova;
extern const Lookup predkontace;
extern const Lookup staty;
extern const Lookup strediska;
extern const Lookup symbol;
extern const Lookup umisteni;
extern const Lookup vozidla;
extern const Lookup zakazky;
extern const Lookup zbozi;
extern const Lookup zbozi_sk;

} // namespace zepo::lookups
