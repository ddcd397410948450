/*
 * Keeps the two prices of a goods card in step with its VAT rate; only changeVatRate writes to the
 * database.
 */
#include "programy/stock/goods_card.h"

#include "schema/fields.h"
#include "schema/tables.h"

namespace zepo {

Money netPrice(Money gross, qint64 rate)
{
    // At rate 21, 121 gives 121 * 100 / 121 = 100.
    return Decimal::mulDiv(gross, 100, 100 + rate);
}

Money grossPrice(Money net, qint64 rate, int decimals)
{
    return Decimal::mulDiv(net, 100 + rate, 100, decimals);
}

void followNetPrice(Record& card)
{
    card.set(f::prod_cena, grossPrice(card[f::prod_zaklad], card[f::dph_proc]));
}

void followGrossPrice(Record& card)
{
    card.set(f::prod_zaklad, netPrice(card[f::prod_cena], card[f::dph_proc]));
}

void makeVatFree(Record& card)
{
    card.set(f::dph_proc, 0).set(f::prod_cena, card[f::prod_zaklad]);
}

void changeVatRate(Database& db, qint64 from, qint64 to, KeptPrice kept)
{
    const auto follow = kept == KeptPrice::Gross ? followGrossPrice : followNetPrice;
    for (Record& card : db.select(t::zbozi, "dph_proc = ?", from)) {
        // The new rate must be set before the price follows: gross 121 kept at rate 10 gives net
        // 110.
        follow(card.set(f::dph_proc, to));
        db.update(card);
    }
}

} // namespace zepo
