#pragma once

#include <QString>

// Changes to the text of a formula that keep the way in which the user laid it out.

namespace zepo {

/// "R5 + U501" gives "ř5 + ú501".
QString tidyFormula(const QString& typed);

/// The formula with its references to row `from` turned to row `to`.
QString withRowRenumbered(const QString& formula, qint64 from, qint64 to);

} // namespace zepo
