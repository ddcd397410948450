#pragma once

#include "programy/documents/doklad.h"

// The controls that the heads of most documents have. What a document requires, its template does not.

namespace zepo {

Pnabidka& seriesBox(Doklad& form);
/// Null in a template, which leaves it and its label out of a layout.
QWidget* numberBox(Doklad& form);
/// The account of the series; null in tax records and in a template.
QWidget* accountBox(Doklad& form);
/// The document's own date, locked in the closing period.
Pdatabox& dateBox(Doklad& form);
/// A required customer or supplier, or else any partner or none.
Pnabidka& partnerBox(Doklad& form);
/// "Dodavatel" for a kind that names a supplier, else "Odběratel".
QString partnerLabel(const DocumentKind& kind);
/// "Příjem" or "Výdej", in a bank "Kredit" or "Debet". A template may have neither.
Pcombobox& directionBox(Doklad& form);
/// Its pick list shows the rates of the document's date.
Pnabidka& currencyBox(Doklad& form);
Pnabidka& constantSymbolBox(Doklad& form);
/// The rows between "Hlava" and "Pata", one-line boxes that grow with their text while it is edited.
QWidget& betweenTexts(Doklad& form, const QString& hlavaTip, QWidget& rows, const QString& pataTip);

// Beside the buttons

/// The sum of the rows.
Psaybox& totalBox(Doklad& form);
/// "Ne zboží", enabled while a row names goods.
Pcheckbox& neZboziBox(Doklad& form);
/// "Zaokrouhlení". `round` gets the chosen step; by default it is `roundTotal`.
Pcommand& roundingButton(Doklad& form, std::function<void(Money step)> round = {});

} // namespace zepo
