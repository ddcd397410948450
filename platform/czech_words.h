#pragma once

#include <QString>

namespace zepo {

/// A count of crowns in words, run together as on a voucher so that nothing can be written in:
/// 2 345 is "dvatisícetřistačtyřicetpět". Zero gives the empty text.
QString czechWords(quint64 number);

} // namespace zepo
