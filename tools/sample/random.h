#pragma once

#include "platform/decimal.h"

#include <iterator>

namespace zepo {

/// Chance that repeats itself: one seed gives the same draws on every system, which the standard
/// library's distributions do not promise. Draw once in a statement, since the order in which
/// arguments are evaluated is the compiler's choice.
class Random {
public:
    explicit Random(const QString& seed);

    /// Both ends included.
    int between(int lowest, int highest);
    bool chance(int percent) { return between(1, 100) <= percent; }
    /// Whole crowns.
    Money amount(int lowest, int highest) { return between(lowest, highest); }
    QString digits(int count);
    const auto& oneOf(const auto& items) { return items[between(0, int(std::size(items)) - 1)]; }

private:
    quint64 m_state = 0;
};

} // namespace zepo
