#pragma once

#include "programy/framework/layout.h"

namespace zepo {

class AssetCard;
class Pform;

/// The page "Doklady" of an asset card with its commands.
Page relatedDocumentsPage(Pform& form, AssetCard& card);

} // namespace zepo
