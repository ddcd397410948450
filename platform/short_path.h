#pragma once

#include <QString>

namespace zepo {

/// The path in at most `width` characters. Its ends say more than its middle.
inline QString shortenedPath(const QString& path, int width)
{
    const int head = width / 4;
    return path.size() <= width ? path : path.left(head) + "…" + path.right(width - head - 1);
}

} // namespace zepo
