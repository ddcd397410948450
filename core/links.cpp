/*
 * Resolves which record owns a link, lists a record's links to files and addresses, and saves an
 * edited list as its difference from the loaded one. `findLinkOwner` and `ownLinks` both pass the
 * module letter through `filingLetter`, so they agree on where a document is kept. `writeLinks`
 * checks an existing link against the database before it saves it.
 */
#include "core/links.h"

#include "core/context.h"
#include "core/document_kind.h"
#include "platform/database.h"
#include "platform/error.h"
#include "schema/tables.h"

namespace zepo {
namespace {

// Compares just the columns that the edit touched with the values they were read with. A link
// deleted meanwhile throws as soon as one column was touched.
void requireUnchanged(Database& db, const Record& link)
{
    const std::optional<Record> stored = db.find(t::odkazy, "id = ?", link[f::id]);
    for (const Column& column : t::odkazy.columns()) {
        const AnyField& field = column.field;
        if (link.changed(field) && (!stored || stored->value(field) != link.storedValue(field)))
            throw Error("Odkaz mezitím změnil jiný uživatel.");
    }
}

} // namespace

QString filingLetter(const Context& context, const QString& modul)
{
    // For "_" this gives "I", which in tax records turns into "D" below.
    const QString letter = modul == u"_" ? "I" : modul;
    const bool movesMoney = letter == u"B" || letter == u"P" || letter == u"I";
    return movesMoney && !context.isDoubleEntry() ? "D" : letter;
}

std::optional<Record> findLinkOwner(const Context& context, const QString& modul, qint64 key)
{
    if (modul == u"A")
        return context.db().find(t::adresar, "cislo = ?", key);
    const DocumentKind* kind = findKind(filingLetter(context, modul));
    return kind ? context.db().find(*kind->head, kind->key.name() + " = ?", key) : std::nullopt;
}

Records ownLinks(const Context& context, const QString& modul, qint64 key)
{
    return context.db().select(t::odkazy, "spojeni = ? AND modul = ? AND dmodul = '' ORDER BY id", key,
                               filingLetter(context, modul));
}

void writeLinks(Database& db, const Records& loaded, Records edited)
{
    QSet<qint64> kept;
    for (Record& link : edited) {
        if (!link.isNew())
            requireUnchanged(db, link);
        db.save(link);
        kept.insert(link[f::id]);
    }
    for (const Record& link : loaded) {
        // Goes by what was loaded, so a link that another user has added meanwhile stays.
        if (!kept.contains(link[f::id]))
            db.exec("DELETE FROM odkazy WHERE id = ?", link[f::id]);
    }
}

} // namespace zepo
