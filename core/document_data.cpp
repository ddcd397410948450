/*
 * Reads a head record first and then, through one shared helper, the rows that point at it by its
 * key, for one document or for a whole kind.
 */
#include "core/document_data.h"

#include <limits>

namespace zepo {
namespace {

DocumentData withRows(Database& db, const DocumentKind& kind, Record head)
{
    Records rows =
        kind.rows ? db.select(*kind.rows, "spojeni = ? ORDER BY id, rowid", head[kind.key]) : Records();
    return {std::move(head), std::move(rows)};
}

} // namespace

std::optional<DocumentData> loadDocument(Database& db, const DocumentKind& kind, qint64 key)
{
    std::optional<Record> head = db.find(*kind.head, kind.key.name() + " = ?", key);
    if (!head)
        return std::nullopt;
    return withRows(db, kind, std::move(*head));
}

void forEachDocument(Database& db, const DocumentKind& kind, const std::function<void(DocumentData&)>& visit)
{
    const QString nextPage = QString("%1 > ? ORDER BY %1 LIMIT 500").arg(kind.key.name());
    qint64 lastKey = std::numeric_limits<qint64>::min();
    // Each page starts after the last key of the one before, so documents that `visit` deletes
    // shift nothing.
    for (Records heads; !(heads = db.select(*kind.head, nextPage, lastKey)).empty();) {
        // Taken before the inner loop moves the heads away.
        lastKey = heads.back()[kind.key];
        for (Record& head : heads) {
            DocumentData document = withRows(db, kind, std::move(head));
            visit(document);
        }
    }
}

} // namespace zepo
