/*
 * Composes a list's SELECT from what the kind declares and which columns its head table has. An
 * optional item that reads another table is added together with its join. `{where}` stays in the
 * text for the filter.
 */
#include "programy/documents/document_view.h"

#include "programy/framework/list_fields.h"

namespace zepo {
namespace {

QString orderOf(const DocumentKind& kind)
{
    QStringList order{kind.date.name()};
    if (kind.head->has(f::ultimo))
        order << "ultimo";
    if (kind.numbering != Numbering::None)
        order << "doklad COLLATE czech, cislo";
    return (order << kind.key.name()).join(", ");
}

} // namespace

View documentView(const DocumentKind& kind, const Fields& rowSums, const QStringList& columns)
{
    const Table& head = *kind.head;
    QStringList items{"0 AS vyber", "m.*"};
    QString tables = head.name() + " m";
    if (kind.partner) {
        items << "a.firma AS " + partnerName(kind).name();
        // A LEFT JOIN keeps documents whose partner is not in the address book.
        tables += " LEFT JOIN adresar a ON a.cislo = m." + kind.partner->name();
    }
    if (head.has(f::ultimo))
        items << udatumSql("m.ultimo", "m." + kind.date.name());
    if (head.has(f::stat)) {
        items << "s.nazev_zeme";
        tables += " LEFT JOIN staty s ON s.kod_zeme = m.stat";
    }
    if (head.has(f::prikaz))
        items << "m.prikaz = 2 AS vytisten";
    for (const AnyField& field : rowSums)
        items << rowSumSql(kind, "r." + field.name()) + " AS " + field.name();
    items << columns << lodkazySql(QString("'%1'").arg(kind.letter), "m." + kind.key.name());
    return {"p" + head.name(), "SELECT " + items.join(", ") + " FROM " + tables + " WHERE {where}",
            orderOf(kind)};
}

Field<QString> partnerName(const DocumentKind& kind)
{
    // Where the head has its own `firma`, `m.*` already brings a column of that name, so the
    // joined name needs another.
    return kind.head->has(f::firma) ? f::firma_a : f::firma_nazev;
}

QString rowSumSql(const DocumentKind& kind, const QString& expression)
{
    // A subquery instead of a join: a document with three rows still makes one line of the list.
    return "(SELECT sum(" + expression + ") FROM " + kind.rows->name() + " r WHERE r.spojeni = m.spojeni)";
}

} // namespace zepo
