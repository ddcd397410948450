/*
 * Divides a table's width among its columns by trying ever tighter layouts and taking the first
 * that fits. Room that is left over is handed out by `spread`; when cells have to wrap, `filled`
 * searches for a common limit to their widths; when even the least widths are too much, widths and
 * font shrink by one factor.
 */
#include "platform/report/column_widths.h"

#include <algorithm>
#include <numeric>

namespace zepo::report {

namespace {

template <typename WidthOf>
std::vector<double> widthsBy(const std::vector<ColumnNeed>& needs, WidthOf widthOf)
{
    std::vector<double> widths;
    std::ranges::transform(needs, std::back_inserter(widths), widthOf);
    return widths;
}

double total(const std::vector<double>& widths)
{
    return std::accumulate(widths.begin(), widths.end(), 0.0);
}

/// The widths at the highest level at which they fit; they must not fall as the level rises.
template <typename WidthAt>
std::vector<double> filled(const std::vector<ColumnNeed>& needs, double room, WidthAt widthAt)
{
    const auto at = [&](double level) {
        return widthsBy(needs, [&](const ColumnNeed& need) { return widthAt(need, level); });
    };
    // `low` fits from the start, as the caller has checked the least widths, and returning it
    // keeps the total within the room. Least widths of 10 and cells of 20, 100 and 200 in a room
    // of 200 end close to level 90, as 20, 90 and 90.
    double low = 0;
    double high = room;
    while (high - low > 0.001) {
        const double middle = (low + high) / 2;
        (total(at(middle)) > room ? high : low) = middle;
    }
    return at(low);
}

double unwrapped(const ColumnNeed& need)
{
    // Never below `least`, because `std::clamp` in `shareWidth` needs its limits in order.
    return std::max(need.least, need.cells);
}

/// Every column gets a little air, and the growing ones the rest.
std::vector<double> spread(const std::vector<ColumnNeed>& needs, std::vector<double> widths, double room)
{
    constexpr double mostAir = 10;
    const double count = double(needs.size());
    const double shares = total(widthsBy(needs, [](const ColumnNeed& need) { return need.grow; }));
    const double free = room - total(widths);
    // Widths of 100 and 100 in a room of 300, where only the second grows, get 10 each and the
    // second another 80: 110 and 190. If neither grows, both get 50.
    const double air = shares > 0 ? std::min(free / count, mostAir) : free / count;
    for (size_t i = 0; i < needs.size(); ++i)
        widths[i] += air + (shares > 0 ? (free - air * count) * needs[i].grow / shares : 0);
    return widths;
}

} // namespace

ColumnWidths shareWidth(const std::vector<ColumnNeed>& needs, double room)
{
    std::vector<double> widths =
        widthsBy(needs, [](const ColumnNeed& need) { return std::max(unwrapped(need), need.heading); });
    if (total(widths) <= room)
        return {spread(needs, widths, room)};

    if (widths = widthsBy(needs, unwrapped); total(widths) <= room)
        return {spread(needs, widths, room)};

    widths = widthsBy(needs, [](const ColumnNeed& need) { return need.least; });
    if (total(widths) <= room) {
        return {filled(needs, room, [](const ColumnNeed& need, double level) {
            return std::clamp(level, need.least, unwrapped(need));
        })};
    }

    // Least widths of 300 in a room of 240 give 0.8. The `max` keeps the factor above zero when
    // there is no room at all.
    const double scale = std::max(room, 1.0) / total(widths);
    return {widthsBy(needs, [scale](const ColumnNeed& need) { return need.least * scale; }), scale};
}

} // namespace zepo::report
