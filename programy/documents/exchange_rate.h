#pragma once

#include "core/currency.h"
#include "programy/documents/document.h"

namespace zepo {

/// `mena`, `kurz` and `kurzcz`.
extern const Fields currencyFields;

/// Takes the rate that holds on the document's date.
void updateRate(Document& document, Quiet quiet = Quiet::No);

/// Does so whenever a currency is chosen.
void followCurrency(Document& document);

/// Does so whenever the document gets another date.
void followDateWithRate(Document& document);

/// Another series brings its currency, which a code that is no series empties.
void followSeriesCurrency(Document& document);

/// Gives a new document the currency of its series with its rate, unless the module has no such series.
void takeSeriesCurrency(Document& document, Quiet quiet);

} // namespace zepo
