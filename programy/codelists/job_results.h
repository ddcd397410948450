#pragma once

#include "platform/record.h"
#include "programy/framework/view.h"

// What the documents of all years have earned and cost on a job, without VAT and in the firm's currency.
//
// Invoices count when they are written and instalments when they are paid, so their payments count nothing.
// Any other payment counts when it is made.

namespace zepo {
namespace f {

inline constexpr Field<Money> vynosy{"vynosy"};
inline constexpr Field<Money> naklady{"naklady"};
inline constexpr Field<Money> zisk{"zisk"};
/// Per cent of the revenues.
inline constexpr Field<Decimal> marze{"marze"};

inline constexpr Field<QString> cModul{"cModul"};
inline constexpr Field<QString> cFirma{"cFirma"};

} // namespace f

/// The jobs with `vynosy`, `naklady`, `zisk` and `marze`.
View pzakazky();

/// The documents that have rows of the job, by date: `datum`, `modul`, `cModul`, `doklad`, `cislo`,
/// `cFirma`, `castka`, `vynosy`, `naklady`, `spojeni` and `lodkazy`. One with payments that count and
/// payments that do not comes twice.
Records jobDocuments(Database& db, const QString& kod);

} // namespace zepo
