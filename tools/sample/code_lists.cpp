#include "tools/sample/agendas.h"

namespace zepo {

void addCodeLists(Sample& sample)
{
    Database& db = sample.db();
    // There are no cost centres: with even one, every row of a cost or a revenue would need its own.
    const std::pair<const char*, const char*> jobs[] = {{"Z2601", "Vybavení základní školy"},
                                                        {"Z2602", "Recepce hotelu Na Kopci"},
                                                        {"Z2603", "Kanceláře radnice"}};
    for (const auto& [code, name] : jobs)
        db.insert(Record(t::zakazky).set(f::kod, code).set(f::nazev, name));

    const std::pair<const char*, Decimal> currencies[] = {{"EUR", 24}, {"USD", 21}};
    for (QDate day = firstDayOfYear(sampleStart.year()); day <= sampleEnd; day = day.addMonths(1)) {
        for (const auto& [code, lowest] : currencies) {
            const Decimal rate = lowest + Decimal(sample.random.between(0, 900)) / 1000;
            db.insert(Record(t::kurzy)
                          .set(f::datum, day)
                          .set(f::mena, code)
                          .set(f::jednotka_kurzu, 1)
                          .set(f::kurz, rate));
        }
    }
}

} // namespace zepo
