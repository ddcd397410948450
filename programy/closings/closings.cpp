#include "programy/closings/closings.h"

#include "programy/closings/konec_roku.h"

namespace zepo {

void registerClosings(FormRegistry& registry)
{
    registerKonecRoku(registry);
}

} // namespace zepo
