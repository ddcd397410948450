#pragma once

#include "programy/assets/asset_card.h"

namespace zepo {

/// The card of some like items that are recorded but not depreciated.
class SmallAsset : public AssetCard {
public:
    static const TemplateFields templateFields;

    explicit SmallAsset(Context& context) : AssetCard(context, kinds::dkp, templateFields) {}

    /// Pieces × unit price of a card or of its template.
    static Money total(const Document& document);

protected:
    void check() override;
};

/// A template stores its total.
void addSmallAssetTemplateRules(Document& document);

} // namespace zepo
