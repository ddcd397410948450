#pragma once

#include "programy/framework/theme.h"

namespace zepo {

/// Installs the theme that ZEPO_THEME names. Widgets take their look when they are made, so it comes before
/// them.
struct TestTheme {
    TestTheme() { nactithema(qEnvironmentVariableIntValue("ZEPO_THEME")); }
};

} // namespace zepo
