#pragma once

#include "programy/framework/view.h"

namespace zepo {
namespace f {

// Over the partner's invoices of all years, in the firm's currency; null when there are none.
inline constexpr Field<Money> fa_vydane{"fa_vydane"};
inline constexpr Field<Money> fa_prijate{"fa_prijate"};
inline constexpr Field<Money> vyd_saldo{"vyd_saldo"};
inline constexpr Field<Money> pri_saldo{"pri_saldo"};
/// What the partner owes less what is owed to the partner.
inline constexpr Field<Money> saldo_partnera{"saldo"};

} // namespace f

/// The partners with their account as one text, the names of their country and bank, and their sums.
View padresar();

} // namespace zepo
