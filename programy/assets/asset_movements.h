#pragma once

#include "platform/record.h"

// The rows of `im_r`. What adds to an asset's value is positive, so its residual value at a date is the sum
// of its movements up to that date.

namespace zepo {

namespace pohyb_im {

inline const QString acquisition = "A";
inline const QString improvement = "H";
/// A year without depreciation.
inline const QString interruption = "N";
inline const QString depreciation = "O";
inline const QString disposal = "V";

/// The shipped table: `kod` and `text`.
const Records& all();

} // namespace pohyb_im

Record assetMovement(QDate date, const QString& kind, Money amount = 0);
/// A row without a date or a kind is neither depreciated nor saved.
bool isIncompleteMovement(const Record& row);
/// By date and then by kind; a row that has no date yet comes last.
bool movementPrecedes(const Record& first, const Record& second);
/// The complete rows in their order.
Records orderedMovements(Records rows);
/// Makes `zustatek` the running sum of `pohyb`.
void runResiduals(Records& rows);
/// That of the last disposal; empty without one.
QDate disposalDate(const Records& rows);

} // namespace zepo
