#pragma once

#include "core/document_kind.h"
#include "platform/database.h"

namespace zepo {

/// A document's head and its rows in their order.
struct DocumentData {
    Record head;
    Records rows;
};

/// Nothing when there is no document with that key.
std::optional<DocumentData> loadDocument(Database& db, const DocumentKind& kind, qint64 key);

/// Hands over every document of a kind in key order. `visit` may write to the database.
void forEachDocument(Database& db, const DocumentKind& kind, const std::function<void(DocumentData&)>& visit);

} // namespace zepo
