/*
 * Composes the SQL of the money movements from one SELECT pattern, used once for tax records and
 * twice for double entry.
 */
#include "core/money_movements.h"

#include "core/context.h"

namespace zepo {
namespace {

QString movements(const QString& modul, const QString& isIncome, const QString& source)
{
    // The arguments are pasted in as SQL: "'P'" with its quotes is a constant, "modul" without
    // them a column.
    return QString("SELECT %1 AS modul, doklad, mena, datum, iif(%2, celkem, -celkem) AS celkem, "
                   "iif(%2, celkemcz, -celkemcz) AS celkemcz FROM %3")
        .arg(modul, isIncome, source);
}

} // namespace

QString moneyMovementsSql(const Context& context)
{
    return moneyMovementsSql(context.isDoubleEntry());
}

QString moneyMovementsSql(bool doubleEntry)
{
    if (!doubleEntry)
        return movements("modul", "p_v = 'P'", "denik_m WHERE modul IN ('P', 'B')");
    // A plain UNION would merge movements that are alike in all columns.
    return movements("'P'", "p_v = 'P'", "pokladna_m JOIN pokladna_r USING (spojeni)") + " UNION ALL "
           + movements("'B'", "k_d = 'K'", "banka_m JOIN banka_r USING (spojeni)");
}

} // namespace zepo
