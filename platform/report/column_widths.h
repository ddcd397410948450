#pragma once

#include <vector>

namespace zepo::report {

/// What a column's texts ask for, without its padding.
struct ColumnNeed {
    /// Narrower than this it would break a word or a number.
    double least = 0;
    /// At this width no cell wraps.
    double cells = 0;
    /// At this width the heading does not wrap.
    double heading = 0;
    /// Its share of the room that is left over.
    double grow = 0;
};

struct ColumnWidths {
    std::vector<double> widths;
    /// Below 1 when the texts fit only in a smaller font.
    double fontScale = 1;
};

/// Shares out the room. As it gets scarce headings wrap, then the longest texts, and at last the font
/// shrinks.
ColumnWidths shareWidth(const std::vector<ColumnNeed>& needs, double room);

} // namespace zepo::report
