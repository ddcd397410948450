#include "core/firm_summary.h"

#include "core/context.h"
#include "core/money_movements.h"

namespace zepo {

FirmSummary firmSummary(const Context& context)
{
    return firmSummary(context.db(), context.today(), context.isDoubleEntry());
}

FirmSummary firmSummary(Database& db, QDate today, bool doubleEntry)
{
    const auto untilToday = [&](const QString& sql, const auto&... more) {
        return db.scalar<Money>(sql, today, more...);
    };

    const QString money =
        "SELECT sum(celkemcz) FROM (" + moneyMovementsSql(doubleEntry) + ") WHERE datum <= ? AND modul = ?";

    FirmSummary summary;
    summary.pokladny = untilToday(money, QString("P"));
    summary.banky = untilToday(money, QString("B"));
    summary.pohledavky = untilToday("SELECT sum(zustatekcz) FROM fa_vydane_m WHERE vystaveno <= ?");
    summary.zavazky = untilToday("SELECT sum(zustatekcz) FROM fa_prijate_m WHERE prijato <= ?");
    summary.zbozi = db.scalar<Money>("SELECT sum(cca_porizeni) FROM zbozi");
    summary.majetek = untilToday("SELECT sum(pohyb) FROM im_r WHERE datum <= ?");
    summary.dkp =
        untilToday("SELECT sum(pocet_kusu * cena_kus) FROM dkp WHERE porizeno <= ? AND vyrazeno = ''");
    return summary;
}

} // namespace zepo
