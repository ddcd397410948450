#pragma once

#include "programy/framework/view.h"

/// The general journal by accounts.
///
/// The year-end closing (module "_") empties the accounts on 31.12. and fills them again on 1.1. Its entries
/// are never turnover. A period that starts on 1.1. starts opened, and one that ends on 31.12. ends before it
/// is closed.
namespace zepo::ledger {

inline constexpr Field<Money> pocatek{"pocatek"};
inline constexpr Field<Money> md{"md"};
/// The amounts on the two sides, where the journal has the accounts.
inline constexpr Field<Money> madati{"madati"};
inline constexpr Field<Money> dal{"dal"};
inline constexpr Field<Money> obrat{"obrat"};
inline constexpr Field<Money> stav{"stav"};

struct Period {
    QDate od_soucet{1980, 1, 1};
    QDate do_soucet{2050, 12, 31};
};

/// The accounts, `o` in the condition, with `pocatek`, `md`, `dal`, `obrat` and `stav`.
Records posnova(Database& db, const ListCondition& condition, const Period& period);

/// The account's journal lines with `madati`, `dal`, the other account in `ucet` and the running balance in
/// `stav`. An opening row leads them, unless the opening entries say all that it would.
Records pohyb(Database& db, const QString& ucet, const Period& period);

} // namespace zepo::ledger
