#pragma once

#include "platform/record.h"

namespace zepo {

class Context;

namespace f {
inline constexpr Field<Money> aktiva{"aktiva"}, aktivacz{"aktivacz"}, pasiva{"pasiva"}, pasivacz{"pasivacz"};
/// The running balance that does not count on receivables.
inline constexpr Field<Money> bez{"bez"}, bezcz{"bezcz"};
} // namespace f

/// `PlatKal`: the money in cash desks and banks, the printed orders, and then the other open documents by
/// their due dates. Headings have only `popis`; a document's line has its letter in `druh`.
Records paymentCalendar(const Context& context);

/// Whether the lines with a date are of more than one currency.
bool mixesCurrencies(const Records& lines);

/// Works out `zustatek`, `bez` and their twins in the firm's currency for every line with a date. Lines of
/// several currencies have no running balance in theirs, since their amounts add up to no figure of any.
void runBalances(Records& lines);

} // namespace zepo
