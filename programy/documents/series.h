#pragma once

#include "programy/documents/document.h"

// A document and its number series.

namespace zepo {

/// The document's row of `druhdokladu`; an empty one when its module has no such series.
Record seriesOf(const Document& document);

/// The code of the module's only open series; empty when it has none or several.
QString onlyOpenSeries(Database& db, const QString& modul);

/// Sets the head's `ucet` to that of its series, or empties it in tax records.
void takeSeriesAccount(Document& document);

/// "126 00001".
QString formatCislo(qint64 cislo);
/// The same for a head, or "00001" where it is an inventory number.
QString formatCislo(const Record& head);
/// "FV 126 00001", as messages name a document.
QString documentLabel(const Record& head);

} // namespace zepo
