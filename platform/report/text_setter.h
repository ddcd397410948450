#pragma once

#include "platform/report/composer.h"

namespace zepo::report {

/// The text of a field with its tabs and line ends tidied.
QString fieldText(const TextNode& text, const Scope& scope);

/// A strip for each line of the text; nothing for a blank one.
Flow setText(const TextNode& text, const Node& node, const Setting& setting);

} // namespace zepo::report
