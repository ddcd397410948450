#pragma once

#include "core/context.h"
#include "core/document_data.h"

// Stock is the sum of the movements in `zbozi_polozky`, which are derived from the documents. The
// figures on a goods card are a copy, renewed by `porizovaciCeny`.

namespace zepo {

/// The kinds that move stock, in the order in which a rebuild writes their movements.
std::vector<const DocumentKind*> stockMovingKinds();

/// The movements that a document makes, valued in the firm's currency. Writes nothing.
Records stockMovements(const Context& context, const DocumentKind& kind, const DocumentData& document);

/// Replaces the stored movements of a document and revalues the goods of the old and the new ones.
/// For a deleted document `movements` is empty.
void replaceMovements(Database& db, const DocumentKind& kind, qint64 key, Records movements);

/// Renews a card's stock and purchase prices. The goods on hand count as the latest that came in.
void porizovaciCeny(Database& db, const QString& zbozi);

/// What `stock` units cost, counted as the latest that had come in by that day.
Money stockValue(Database& db, const QString& zbozi, Decimal stock, QDate day);

Decimal stockAt(Database& db, const QString& zbozi, const QString& lokace);

} // namespace zepo
