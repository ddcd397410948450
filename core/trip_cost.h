#pragma once

#include "core/document_data.h"

namespace zepo {

/// What a trip of `jizdy` costs. Both parts are rounded to one decimal place.
struct TripCost {
    Money fuel;
    Money allowance;

    Money total() const { return fuel + allowance; }
};

TripCost tripCost(const Record& trip);

/// Gives an entry of the cash journal the trip's total, without VAT.
void takeTripCost(DocumentData& entry, const Record& trip);
/// The same for the stored entry that the trip was posted as, if there is one.
void repriceEntry(Database& db, const Record& trip);

} // namespace zepo
