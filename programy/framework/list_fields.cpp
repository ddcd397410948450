/*
 * Builds select items by pasting the arguments in as SQL text.
 */
#include "programy/framework/list_fields.h"

namespace zepo {

QString udatumSql(const QString& ultimo, const QString& date)
{
    // Without coalesce() a null date would make the whole concatenation null and lose the 'U'.
    return "iif(" + ultimo + ", 'U', ' ') || coalesce(strftime('%d.%m.%Y', " + date + "), '') AS udatum";
}

QString lodkazySql(const QString& modul, const QString& key)
{
    return QString("EXISTS (SELECT 1 FROM odkazy link WHERE link.spojeni = %1 AND link.modul = %2"
                   " AND link.dmodul = '') AS lodkazy")
        .arg(key, modul);
}

} // namespace zepo
