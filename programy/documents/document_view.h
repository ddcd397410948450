#pragma once

#include "core/document_kind.h"
#include "programy/documents/field_set.h"
#include "programy/framework/view.h"

namespace zepo {

namespace f {
/// The partner's present name, where the head's own `firma` is the partner's number.
inline constexpr Field<QString> firma_a{"firma_a"};
/// The payment order has been printed.
inline constexpr Field<bool> vytisten{"vytisten"};
} // namespace f

/// The list view of a kind of document, in the order of date, closing period, series and number.
///
/// It has `vyber`, all of the head `m` and `lodkazy`, and as far as the head allows `udatum`, `vytisten`, the
/// partner's name (see `partnerName`) from `a` and `nazev_zeme` from `s`. Filters name the tables by those
/// letters. `rowSums` are added up over the rows; `columns` are further select items.
View documentView(const DocumentKind& kind, const Fields& rowSums = {}, const QStringList& columns = {});

/// The view's column with the partner's name as the address book has it now.
Field<QString> partnerName(const DocumentKind& kind);

/// SQL for the sum of an expression over the rows `r` of the head `m`; NULL without rows.
QString rowSumSql(const DocumentKind& kind, const QString& expression);

} // namespace zepo
