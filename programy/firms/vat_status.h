#pragma once

#include "programy/framework/binder.h"

namespace zepo {

/// The choice of the VAT status and of the coefficient; `ui` is bound to `firma`.
QWidget& vatStatusControls(Pform& form, const Binder& ui, const Record& firma);

} // namespace zepo
