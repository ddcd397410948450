#include "programy/addressbook/calculators.h"

#include "core/vat.h"
#include "platform/database.h"
#include "schema/tables.h"

namespace zepo {

std::vector<qint64> calculatorRates(Database& db)
{
    std::vector<qint64> rates;
    for (const Record& row : db.select(t::sazby_dph, "sazba > 0 AND NOT uzavreno ORDER BY sazba"))
        rates.push_back(row[f::sazba]);
    return rates;
}

Records vatRows(const std::vector<qint64>& rates, Money amount)
{
    Records rows;
    for (const qint64 rate : rates) {
        const auto add = [&](const char* label, Given given, VatMethod method) {
            const VatAmounts amounts = dphCastky(amount, given, {.rate = rate, .method = method});
            rows.push_back(Record()
                               .put(f::sazba_text, QString::number(rate).rightJustified(2) + label)
                               .put(f::celkem, amounts.celkem)
                               .put(f::zaklad, amounts.zaklad)
                               .put(f::dph, amounts.dph));
        };
        add("% ze základu", Given::Zaklad, VatMethod::Rate);
        add("% z celkové částky", Given::Celkem, VatMethod::Rate);
        add("% z celkové částky koeficientem", Given::Celkem, VatMethod::Coefficient);
    }
    return rows;
}

void Conversion::convert()
{
    if (from == From::Foreign) {
        home = Decimal::mulDiv(foreign, unit, rate, 2);
        earlierForeign = Decimal::mulDiv(foreign, earlierRate, rate, 2);
        earlierHome = Decimal::mulDiv(foreign, unit, earlierRate, 2);
    } else {
        foreign = Decimal::mulDiv(home, rate, unit, 2);
        earlierForeign = Decimal::mulDiv(home, earlierRate, unit, 2);
        earlierHome = Decimal::mulDiv(home, rate, earlierRate, 2);
    }
}

Records vycetka(Money total)
{
    constexpr Money denominations[] = {5000, 2000, 1000, 500, 200,   100,   50,    20,
                                       10,   5,    2,    1,   0.5_d, 0.2_d, 0.1_d, 0.01_d};
    Records rows;
    for (const Money value : denominations) {
        const qint64 count = std::max<qint64>(total.raw() / value.raw(), 0);
        rows.push_back(
            Record().put(f::bankovka, value).put(f::pocet_bankovek, count).put(f::castka, value * count));
        total -= value * count;
    }
    return rows;
}

Money recount(Records& denominations)
{
    for (Record& row : denominations)
        row.set(f::castka, row[f::bankovka] * row[f::pocet_bankovek]);
    return sum(denominations, f::castka);
}

} // namespace zepo
