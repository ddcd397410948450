#pragma once

#include "core/context.h"
#include "programy/closings/closed_period.h"

namespace zepo {

/// The fields of a line of the overview. An amount that the line does not use is null.
namespace uzaverka {
inline constexpr Field<QString> polozka{"polozka"};
inline constexpr Field<Money> pocatek{"pocatek"};
inline constexpr Field<Money> konec{"konec"};
inline constexpr Field<Money> zaobdobi{"zaobdobi"};
/// 1 money, 2 cash and bank operations, 3 internal operations, 0 the rest.
inline constexpr Field<qint64> barva{"barva"};
} // namespace uzaverka

struct ResultSelection {
    ClosedPeriod period;
    /// Empty for all.
    QString stredisko;
    QString zakazka;
};

/// The result of a firm that keeps tax records. Expenses and depreciation are below zero.
struct ResultOverview {
    Records lines;
    Money prijmy;
    Money vydaje;
    Money odpisy;

    Money keZdaneni() const { return prijmy + vydaje + odpisy; }
};

/// Writes nothing. A state at the start counts what lies before the first day, so it is the previous end.
ResultOverview resultOverview(const Context& context, const ResultSelection& selection);

/// From the firm's first record to its last; today when it has none.
ClosedPeriod wholeHistory(const Context& context);

} // namespace zepo
