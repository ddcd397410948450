#pragma once

#include "platform/field.h"

// The columns that many list views add to their table's.

namespace zepo {
namespace f {

/// The row's mark, which is never stored. A view selects `0 AS vyber`.
inline constexpr Field<bool> vyber{"vyber"};
/// "U" in the closing period, else a blank, and then the date. Grids sort and search it by the date.
inline constexpr Field<QString> udatum{"udatum"};
/// The record has links to files or addresses; the "Odkazy" command shows that.
inline constexpr Field<bool> lodkazy{"lodkazy"};

} // namespace f

/// `udatumSql("m.ultimo", "m.prijato")` is the whole select item, "… AS udatum".
QString udatumSql(const QString& ultimo, const QString& date);
/// `lodkazySql("'F'", "m.spojeni")` is the whole select item, "… AS lodkazy". Both arguments are SQL.
QString lodkazySql(const QString& modul, const QString& key);

} // namespace zepo
