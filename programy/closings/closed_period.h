#pragma once

#include <QDate>

namespace zepo {

/// Both days belong to it.
struct ClosedPeriod {
    QDate from;
    QDate to;
};

} // namespace zepo
