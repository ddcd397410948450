/*
 * Supplies the order statuses as records and as SQL that translates a code into its label.
 */
#include "programy/trade/order_status.h"

#include "platform/shipped.h"
#include "schema/fields.h"

namespace zepo {
namespace {

// Doubles inner quotes, so O'K becomes 'O''K'.
QString literal(QString text)
{
    return "'" + text.replace("'", "''") + "'";
}

} // namespace

const Records& orderStatuses()
{
    static const Records statuses = shippedTable("typ_statut", {f::kod, f::popis});
    return statuses;
}

// Needs at least one status, since CASE without WHEN is not valid SQL.
QString cstatutSql()
{
    QString sql = "CASE m.statut";
    for (const Record& status : orderStatuses())
        sql += " WHEN " + literal(status[f::kod]) + " THEN " + literal(status[f::popis]);
    return sql + " END AS cstatut";
}

} // namespace zepo
