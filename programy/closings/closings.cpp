/*
 * Hands one registry to the registration function of each of the three closings, so that a caller
 * needs a single call.
 */
#include "programy/closings/closings.h"

#include "programy/closings/konec_roku.h"
#include "programy/closings/uzaverka_dph.h"
#include "programy/closings/uzaverka_hospodareni.h"

namespace zepo {

void registerClosings(FormRegistry& registry)
{
    registerKonecRoku(registry);
    registerUzaverkaDph(registry);
    registerUzaverkaHospodareni(registry);
}

} // namespace zepo
