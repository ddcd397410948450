#pragma once

#include "core/vat.h"
#include "programy/documents/document.h"

// How the amounts of a row follow one another, and the totals follow the rows.

namespace zepo {

/// The coefficient for money paid out in a firm that has chosen it; otherwise the rate.
VatMethod vatMethod(const Document& document);

/// A changed quantity, price, discount, base, VAT rate or total is carried through its row. A typed
/// VAT stays until one of those changes. `onRate` says what a new rate leaves as it is.
void followAmounts(Document& document, RowChange onRate = RowChange::RateKeepingZaklad);

/// Keeps each row's total and its amounts in the firm's currency, and the head's totals where it
/// has them. Base and VAT convert separately, row by row. A non-payer's new rows hold no VAT.
void keepTotals(Document& document);

/// In a firm that pays no VAT a row that brings some keeps its total, which becomes its base. Add this
/// before `keepTotals`.
void keepTotalWithoutVat(Document& document);

/// What the rows come to in the document's currency.
Money totalOf(const DocumentData& document);

/// Empties the row's rate, VAT and VAT kind.
void dropVat(Record& row);

} // namespace zepo
