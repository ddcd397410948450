/*
 * Registers the trip log, its editors, the vehicles and the dated rates.
 */
#include "programy/assets/trips.h"

namespace zepo {

void registerTrips(FormRegistry& registry)
{
    registerJizdy(registry);
    registerJizdyEditors(registry);
    registerVozidla(registry);
    registerDatedRates(registry);
}

} // namespace zepo
