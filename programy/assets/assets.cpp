/*
 * Registers all asset forms by handing one registry to the three registration functions.
 */
#include "programy/assets/assets.h"

#include "programy/assets/asset_forms.h"

namespace zepo {

void registerAssets(FormRegistry& registry)
{
    registerAssetCodeLists(registry);
    registerAssetEditors(registry);
    registerAssetRegisters(registry);
}

} // namespace zepo
