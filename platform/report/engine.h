#pragma once

#include "platform/report/data_source.h"
#include "platform/report/listener.h"

namespace zepo::report {

/// Fills the layout with data and lays it out on pages, of which there is at least one.
///
/// The body is set once into strips. They are dealt out to pages in two passes: in the first the listener
/// only learns where objects fall, in the second it may resize and hide them. Headers and footers come
/// last, when `{page}` and `{pages}` are known. Throws `LayoutError`.
Pages runReport(const Layout& layout, DataSource& source, ReportListener& listener);

} // namespace zepo::report
