#pragma once

#include "platform/record.h"
#include "schema/fields.h"

namespace zepo {

/// What a trip of `jizdy` costs. Both parts are rounded to one decimal place.
struct TripCost {
    Money fuel;
    Money allowance;

    Money total() const { return fuel + allowance; }
};

inline TripCost tripCost(const Record& trip)
{
    const Decimal kilometres = trip[f::ujeto];
    return {(kilometres * trip[f::prum_spotr] / 100 * trip[f::cena_paliv]).rounded(1),
            (kilometres * trip[f::nahrady]).rounded(1)};
}

} // namespace zepo
