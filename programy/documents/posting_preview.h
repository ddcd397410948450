#pragma once

#include "programy/documents/document.h"

namespace zepo {

namespace f {
inline constexpr Field<Money> castka_md{"castka_md"};
inline constexpr Field<Money> castka_dal{"castka_dal"};
} // namespace f

/// What saving would post: the debit and the credit turnover for each `ucet`, `stredisko`, `zakazka`
/// and `variabilni`, in that order. It checks nothing and writes nothing.
Records zauctovani(const Document& document);

} // namespace zepo
