#pragma once

#include "platform/report/page.h"

class QPainter;

namespace zepo::report {

/// Draws the page with a painter whose unit is the point.
void paintPage(QPainter& painter, const Page& page);

/// The page on white paper.
QImage pageImage(const Page& page, int dotsPerInch = 200);

} // namespace zepo::report
