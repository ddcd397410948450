#pragma once

#include "programy/documents/document.h"

namespace zepo {

/// Checks a cash-journal row against its analytic category, which must exist and whose type limits the row's
/// VAT, sign and direction. Returns the category's `operace`.
QString checkAnalytika(Document& entry, Record& row);

/// After a purchase of assets, reminds the user to enter them in their register.
void remindOfAssets(const Context& context, const QStringList& operations);

} // namespace zepo
