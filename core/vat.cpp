/*
 * Splits an amount into base, VAT and total, and keeps the money fields of a row in step after one
 * of them changes. prepoctiCastky picks the order of the derivations, deriveVat hands the amount
 * to dphCastky and writes back base and VAT, and rowTotal adds the total up from those fields.
 */
#include "core/vat.h"

#include "schema/fields.h"

namespace zepo {
namespace {

Decimal coefficient(qint64 rate)
{
    return Decimal(rate) / (100 + rate);
}

Money vatOnBase(Money base, const VatTerms& terms)
{
    if (terms.method == VatMethod::Rate)
        return (base * terms.rate / 100).rounded(2);
    // k is the VAT's share of the total, so 1 - k is the base's share and k / (1 - k) the VAT per
    // unit of base.
    const Decimal k = coefficient(terms.rate);
    return (base * k / (1 - k)).rounded(2);
}

Money vatInTotal(Money total, const VatTerms& terms)
{
    if (terms.method == VatMethod::Rate)
        return (total * terms.rate / (100 + terms.rate)).rounded(2);
    return (total * coefficient(terms.rate)).rounded(2);
}

struct AmountFields {
    Field<Money> zaklad, dph, celkem;
};

AmountFields amountFields(const Record& row)
{
    return row.has(f::zaklad) ? AmountFields{f::zaklad, f::dph, f::celkem}
                              : AmountFields{f::zakladcz, f::dphcz, f::celkemcz};
}

Decimal quantity(const Record& row)
{
    return quantityOrOne(row.orEmpty(f::mnozstvi));
}

Decimal afterDiscount(const Record& row)
{
    return 1 - row.orEmpty(f::sleva) / 100;
}

/// With a discount of 100 % no price gives the base, so the row keeps the one it has.
void deriveUnitPrice(Record& row)
{
    // A base of 180 for 2 pieces at a discount of 10 % gives 180 / (2 * 0.9) = 100 a piece.
    const Decimal divisor = quantity(row) * afterDiscount(row);
    if (row.has(f::kusova) && !divisor.isZero())
        row.set(f::kusova, row[f::zaklad] / divisor);
}

void deriveVat(Record& row, Given given, VatMethod method)
{
    if (!row.has(f::dph_proc))
        return;
    const AmountFields fields = amountFields(row);
    const VatAmounts amounts = dphCastky(row[given == Given::Zaklad ? fields.zaklad : fields.celkem], given,
                                         {row[f::dph_proc], isReverseCharge(row), method});
    row.set(fields.zaklad, amounts.zaklad).set(fields.dph, amounts.dph);
}

} // namespace

VatAmounts dphCastky(Money amount, Given given, const VatTerms& terms)
{
    // Under reverse charge base and total are the same amount, so `given` plays no part.
    if (terms.reverseCharge)
        return {amount, vatOnBase(amount, terms), amount};
    if (given == Given::Zaklad) {
        const Money dph = vatOnBase(amount, terms);
        return {amount, dph, amount + dph};
    }
    // Only the VAT is rounded and the base is what remains, so the parts add up: a total of 100 at
    // 21 % gives 17.36 and 82.64.
    const Money dph = vatInTotal(amount, terms);
    return {amount - dph, dph, amount};
}

void prepoctiCastky(Record& row, RowChange change, VatMethod method)
{
    switch (change) {
    case RowChange::Price:
        if (row.has(f::kusova)) {
            row.set(f::zaklad, (quantity(row) * row[f::kusova] * afterDiscount(row)).rounded(2));
            deriveVat(row, Given::Zaklad, method);
        }
        break;
    case RowChange::Zaklad:
        deriveUnitPrice(row);
        deriveVat(row, Given::Zaklad, method);
        break;
    case RowChange::RateKeepingZaklad:
        deriveVat(row, Given::Zaklad, method);
        break;
    case RowChange::Celkem:
    case RowChange::RateKeepingCelkem:
        // The base must be renewed first, as deriveUnitPrice divides it.
        deriveVat(row, Given::Celkem, method);
        deriveUnitPrice(row);
        break;
    }
}

Money rowTotal(const Record& row)
{
    const AmountFields fields = amountFields(row);
    return isReverseCharge(row) ? row[fields.zaklad] : row[fields.zaklad] + row.orEmpty(fields.dph);
}

bool isReverseCharge(const Record& row)
{
    return row.orEmpty(f::eu_dph) == 1;
}

} // namespace zepo
