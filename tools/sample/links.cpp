/*
 * Attaches links to records that are already stored: a price list and a contract to the first two
 * suppliers, and a scan to the three received invoices with the highest keys. With fewer such
 * records, fewer links are written.
 */
#include "platform/database.h"
#include "schema/tables.h"
#include "tools/sample/agendas.h"

namespace zepo {

void addLinks(Sample& sample)
{
    // The module letter says which table the key belongs to: a partner's number under "A", an
    // invoice's spojeni under "F".
    const auto link = [&](const char* modul, qint64 key, const QString& popis, const QString& url) {
        sample.db().insert(Record(t::odkazy)
                               .set(f::modul, modul)
                               .set(f::spojeni, key)
                               .set(f::popis, popis)
                               .set(f::url, url));
    };
    for (const Record& partner : sample.db().select(t::adresar, "dodavatel ORDER BY cislo LIMIT 2")) {
        link("A", partner[f::cislo], "Ceník", partner[f::web] + "/cenik");
        link("A", partner[f::cislo], "Rámcová smlouva", "/dokumenty/smlouvy/" + partner[f::ico] + ".pdf");
    }
    for (const Record& invoice : sample.db().select(t::fa_prijate_m, "1 ORDER BY spojeni DESC LIMIT 3"))
        link("F", invoice[f::spojeni], "Sken faktury",
             QString("/dokumenty/faktury/%1.pdf").arg(invoice[f::cislo]));
}

} // namespace zepo
