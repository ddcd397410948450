#pragma once

#include "platform/record.h"

namespace zepo {

/// The field `prikaz` of a statement row or a proposed payment. Space goes round the three.
namespace mark {
inline constexpr qint64 none = 0;
/// To be posted, or to be ordered.
inline constexpr qint64 chosen = 1;
inline constexpr qint64 done = 2;
} // namespace mark

void cycleMark(Record& row);
Records chosenRows(const Records& rows);
void markChosenDone(Records& rows);

} // namespace zepo
