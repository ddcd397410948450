#include "core/firm_summary.h"

#include "core/context.h"

namespace zepo {

FirmSummary firmSummary(const Context& context)
{
    Database& db = context.db();
    const auto untilToday = [&](const QString& sql, const auto&... more) {
        return db.scalar<Money>(sql, context.today(), more...);
    };

    FirmSummary summary;
    if (context.isDoubleEntry()) {
        summary.pokladny =
            untilToday("SELECT sum(iif(m.p_v = 'P', r.celkemcz, -r.celkemcz)) "
                       "FROM pokladna_m m JOIN pokladna_r r USING (spojeni) WHERE m.datum <= ?");
        summary.banky = untilToday("SELECT sum(iif(m.k_d = 'K', r.celkemcz, -r.celkemcz)) "
                                   "FROM banka_m m JOIN banka_r r USING (spojeni) WHERE m.datum <= ?");
    } else {
        const QString journal =
            "SELECT sum(iif(p_v = 'P', celkemcz, -celkemcz)) FROM denik_m WHERE datum <= ? AND modul = ?";
        summary.pokladny = untilToday(journal, QString("P"));
        summary.banky = untilToday(journal, QString("B"));
    }
    summary.pohledavky = untilToday("SELECT sum(zustatekcz) FROM fa_vydane_m WHERE vystaveno <= ?");
    summary.zavazky = untilToday("SELECT sum(zustatekcz) FROM fa_prijate_m WHERE prijato <= ?");
    summary.zbozi = db.scalar<Money>("SELECT sum(cca_porizeni) FROM zbozi");
    summary.majetek = untilToday("SELECT sum(pohyb) FROM im_r WHERE datum <= ?");
    summary.dkp =
        untilToday("SELECT sum(pocet_kusu * cena_kus) FROM dkp WHERE porizeno <= ? AND vyrazeno = ''");
    return summary;
}

} // namespace zepo
