#pragma once

#include "programy/assets/asset_movements.h"
#include "programy/framework/grid_column.h"
#include "schema/fields.h"

namespace zepo {

/// An asset's movements on its card and under the register, which word two headings differently.
inline GridColumns assetMovementColumns(const QString& kindCaption, const QString& coefficientTip)
{
    return {
        col(f::datum, "Datum", 10).tip("Datum účetního případu"),
        col(f::kod, kindCaption, 15)
            .tip("Účetní případ")
            .choices(choicesOf(pohyb_im::all(), f::kod, f::text)),
        col(f::procent, "Koef.", 6).tip(coefficientTip).picture("@Z 99.99").readOnly(),
        col(f::pohyb, "Částka", 14),
        col(f::zustatek, "Zůstatek", 14).readOnly(),
        col(f::popis, "Poznámka", 24).stretch(),
    };
}

} // namespace zepo
