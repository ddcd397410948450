/*
 * Detects a closed year whose accounts have moved since, and words the warning for the user.
 */
#include "core/year_closing.h"

#include "platform/date.h"

namespace zepo {

bool closingOutdated(const Context& context, int year)
{
    Database& db = context.db();
    // A year without a closing document on its last day cannot be outdated, whatever its balances.
    if (!db.exists("SELECT 1 FROM interni_m WHERE modul = '_' AND datum = ?", lastDayOfYear(year)))
        return false;
    // Each line counts as plus on `madati` and minus on `dal`, so an account of druh R or V must
    // sum to 0 once closed; a later posting of 20 leaves 20 and is found. UNION ALL matters, as
    // UNION would merge equal lines and falsify the sums.
    return db.exists(R"(
        WITH lines AS MATERIALIZED (SELECT madati, dal, castkacz FROM denik WHERE datum BETWEEN ?1 AND ?2),
        sides (ucet, castkacz) AS (
            SELECT madati, castkacz FROM lines UNION ALL SELECT dal, -castkacz FROM lines)
        SELECT 1 FROM sides s JOIN osnova o ON o.ucet = s.ucet AND o.druh IN ('R', 'V')
        GROUP BY o.ucet HAVING sum(s.castkacz) <> 0)",
                     firstDayOfYear(year), lastDayOfYear(year));
}

std::optional<Message> outdatedClosing(const Context& context, int year)
{
    if (!closingOutdated(context, year))
        return std::nullopt;
    const QString closed = QString::number(year);
    const QString next = QString::number(year + 1);
    return Message{.instruction = "Otevření roku " + next + " neodpovídá účtům roku " + closed,
                   .text = "Účty roku " + closed + " se po jeho uzavření změnily. V uzávěrkovém období roku "
                           + closed + " spusťte znovu Konec roku, který oba jeho doklady nahradí.",
                   .expanded = "Doklad uzavření roku " + closed + " a doklad otevření roku " + next
                               + " se samy nemění, do té doby neodpovídají účtům.",
                   .icon = MessageIcon::Warning};
}

} // namespace zepo
