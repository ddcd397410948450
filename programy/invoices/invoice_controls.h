#pragma once

#include "programy/documents/doklad.h"

// What the editors of both kinds of invoice and of their templates show alike.

namespace zepo {

/// The values of `druh`.
Choices invoiceKinds();

/// Series, number and kind.
Items identityLine(Doklad& form);
/// The partner and the currency.
Items partnerLine(Doklad& form, const QString& label);
/// Null for a non-payer who does not want the date shown.
QWidget* taxDateBox(Doklad& form);

/// The column "Typ"; `more` are the types besides an invoiced row and an advance.
GridColumn rowTypeColumn(const Choices& more = {});

/// "Základ" and "DPH celkem" sum the `counted` rows; by default all.
Page invoiceStatisticsPage(Doklad& form, const Document::RowTest& counted = {});

} // namespace zepo
