#pragma once

#include "programy/documents/doklad.h"

namespace zepo {

/// The block above the rows: series, number and date, then partner, `more` and currency. A
/// template has neither number nor date.
QWidget& tradeHead(Doklad& form, const QString& dateLabel, const Items& more = {});

} // namespace zepo
