#pragma once

#include "programy/assets/asset_card.h"

namespace zepo {

/// The card of a depreciated asset; its rows are its movements (see asset_movements.h).
class LongTermAsset : public AssetCard {
public:
    static const TemplateFields templateFields;

    explicit LongTermAsset(Context& context);

    /// Adds today's acquisition, or after the first year an improvement, and returns its index.
    int addMovement();
    /// Moves a row to where its date and kind put it, and returns that index.
    int placeMovement(int row);

    /// "Vypočítat odpisy": replaces the depreciation rows. When it refuses, it has told the user why and
    /// changed nothing.
    [[nodiscard]] std::optional<Refusal> computeDepreciation();

protected:
    void prepare(OpenMode mode, qint64 key) override;
    void check() override;
    void complete() override;

private:
    Record checkedGroup();
    void checkMovements(const Records& movements) const;
};

} // namespace zepo
