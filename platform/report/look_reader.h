#pragma once

#include "platform/report/layout.h"
#include "platform/report/layout_keys.h"

namespace zepo::report {

/// The keys that `readLook` and `readBox` know, and so the keys of a style.
inline constexpr auto lookKeys =
    "style font size bold italic underline color align width height grow padding "
    "above below valign border pen pencolor dash fill radius keep keepnext";

TextLook readLook(const Keys& keys);
Box readBox(const Keys& keys);
/// Millimetres as one number, [vertical, horizontal] or [top, right, bottom, left].
QMarginsF readMargins(const toml::node& node);
/// A length that the file gives in millimetres.
std::optional<double> readLength(const Keys& keys, std::string_view key);

} // namespace zepo::report
