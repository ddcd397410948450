#pragma once

#include "core/vat_kinds.h"
#include "programy/documents/document.h"

// The VAT rate and kind of a document's rows.

namespace zepo {

/// From this rate on VAT counts as standard, below it as reduced.
inline constexpr qint64 lowestStandardRate = 15;

bool hasVatRate(const Record& row);
bool hasStandardRate(const Record& row);

/// The date of the taxable supply; failing that the document's date, or today.
QDate vatDate(const Document& document);

/// The open rates in ascending order, and `current` among them even when it is closed.
std::vector<qint64> offeredVatRates(Database& db, qint64 current);
/// The highest open standard rate of the list, which new goods of a payer start with; 0 without one.
qint64 standardVatRate(Database& db);
/// The kinds that fit the row's rate and the document's side and date.
std::vector<VatKind> offeredVatKinds(const Document& document, const Record& row);

/// Sets those of `eu_dph`, `vratne_dph` and `proti_dph` that the row has from its kind.
void takeVatKind(const Document& document, Record& row);

/// Does so whenever a kind is chosen.
void followVatKind(Document& document);
/// The same where money is counted by its total: a new kind splits the total again, unless the row
/// has a quantity, which keeps its base.
void followVatKindFromTotal(Document& document);

/// At the rate 0 the VAT and its account are emptied and skipped; otherwise the account is required.
void guardVatCells(Document& document);

} // namespace zepo
