#pragma once

#include "platform/report/layout.h"

namespace zepo::report {

/// Reads a layout file. Styles, formats and blocks that it does not define come from the first of the
/// library files that does. Throws `LayoutError`.
Layout readLayout(const QString& path, const QStringList& libraries = {});

} // namespace zepo::report
