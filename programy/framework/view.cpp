/*
 * Builds nested SQL: the source filter goes inside the view's query, the result filter and the
 * order around it, where computed columns have names.
 */
#include "programy/framework/view.h"

#include "platform/database.h"

namespace zepo {

Records View::read(Database& db, const ListCondition& condition, Bindings parameters) const
{
    if (!condition.source.isEmpty() && !select.contains("{where}"))
        throw std::logic_error("The view " + name.toStdString() + " has no {where} for its filter");

    // "1" keeps the WHERE valid when there is no filter; the brackets keep an OR in the filter
    // from escaping an AND beside the placeholder.
    const QString source = condition.source.isEmpty() ? "1" : "(" + condition.source + ")";
    QString sql = "SELECT * FROM (" + QString(select).replace("{where}", source) + ")";
    if (!condition.result.isEmpty())
        sql += " WHERE " + condition.result;
    if (!order.isEmpty())
        sql += " ORDER BY " + order;
    return db.rows(sql, parameters.merge(condition.values));
}

View viewOf(const Table& table)
{
    QStringList order;
    for (const AnyField& field : table.key())
        order << '"' + field.name() + (field.type() == FieldType::Text ? "\" COLLATE czech" : "\"");
    return {"p" + table.name(), "SELECT * FROM " + table.name() + " WHERE {where}", order.join(", ")};
}

} // namespace zepo
