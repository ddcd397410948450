#pragma once

#include <QString>

namespace zepo {

/// "BMP", "GIF" or "JPG" by a picture file's first bytes; empty for anything else.
inline QString imageext(const QByteArray& picture)
{
    if (picture.startsWith("BM"))
        return "BMP";
    if (picture.startsWith("GI"))
        return "GIF";
    return picture.startsWith("\xFF\xD8") ? "JPG" : "";
}

} // namespace zepo
