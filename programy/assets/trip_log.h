#pragma once

#include "core/context.h"
#include "programy/framework/view.h"

#include <QStringList>

// What the list of trips shows and does, without its widgets.

namespace zepo {

namespace f {
/// A trip's fuel cost and allowance; `celkem` is their sum.
inline constexpr Field<Money> ccaphm{"ccaphm"};
inline constexpr Field<Money> ccanahrady{"ccanahrady"};
/// The series and number of the trip's entry in the cash journal.
inline constexpr Field<QString> pendenik{"pendenik"};
inline constexpr Field<Money> sumcelkem{"sumcelkem"};
} // namespace f

/// The trips `m`. Their amounts stay 0 until `fillTripCosts`, so that SQL does not repeat the formula.
View pjizdy();
void fillTripCosts(Records& trips);

/// Lines of `popis` and `sumcelkem`; in tax records also for the posted trips and the others.
Records tripStatistics(const Context& context, const Records& selection);

/// Refuses or asks, then deletes the trip together with its entry. Returns whether it is gone.
bool deleteTrip(Context& context, qint64 key);

/// The plates that have a trip in the open year, ascending.
QStringList drivenVehicles(const Context& context);
/// Gives the vehicle's trips of the open year the rates in force, and their entries the new amounts, all or
/// nothing. Posted trips outside the range allowed for posting stay as they are.
void recalculateTrips(const Context& context, const QString& spz);

} // namespace zepo
