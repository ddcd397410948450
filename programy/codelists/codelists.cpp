/*
 * Registers the code lists of this directory by calling each one's own function in turn. A new
 * list needs its declaration in code_list_forms.h and a call here, or its forms stay unregistered.
 */
#include "programy/codelists/codelists.h"

#include "programy/codelists/code_list_forms.h"

namespace zepo {

void registerCodelists(FormRegistry& registry)
{
    registerAnalytika(registry);
    registerDruhydokladu(registry);
    registerKodBanky(registry);
    registerKonstSymbol(registry);
    registerMeny(registry);
    registerMenyUprava(registry);
    registerPrecislovani(registry);
    registerPredkontace(registry);
    registerSazbyDph(registry);
    registerStaty(registry);
    registerStrediska(registry);
    registerUcetniOsnova(registry);
    registerZakazky(registry);
}

} // namespace zepo
