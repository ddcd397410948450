#pragma once

#include "platform/database.h"

namespace zepo {
namespace f {

/// At purchase prices.
inline constexpr Field<Money> vcene{"vcene"};

} // namespace f

/// One card's stock on a day. All its locations share one average price, which is never rounded.
struct CardStock {
    /// `zbozi`, `kod`, `popis`, `zasoby` and `vcene` of every location that the card has moved through. What
    /// has no location counts as one with an empty code.
    Records locations;
    Decimal zasoby;
    Money vcene;
};

CardStock stockByLocation(Database& db, const QString& zbozi, QDate day);

/// The locations of these cards where there is some stock.
Records holdings(Database& db, const Records& cards, QDate day);

/// The rows of the page "Zásoby": one card by location, and then all `cards` together.
Records tempZasoby(Database& db, const QString& zbozi, const Records& cards, QDate day);

} // namespace zepo
