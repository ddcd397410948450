#pragma once

#include "programy/documents/document.h"

// `rozdilkurz` and `ucet_kurz` of the rows that pay a document of the same currency at another rate.

namespace zepo {

/// Works the row's difference out afresh. Its account is chosen again only when the sign changes, so one
/// that the user has picked stays.
void kurzovyrozdil(const Document& document, Record& row);
/// The same for all rows, unless the program has made the document.
void kurzovyrozdil(Document& document);

/// A row's difference follows its total, and all follow the rate. A typed difference stays until then, and
/// brings its account. Add this after the rules that change totals and rates.
void followExchangeDifferences(Document& document);

} // namespace zepo
