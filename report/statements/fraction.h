#pragma once

#include "platform/decimal.h"

namespace zepo {

/// An intermediate value of a formula. Four places at every step would spoil a share of a large
/// amount, so a quotient stays exact until the result is stored.
///
/// What needs more than eighteen digits is cut to them. A whole part beyond that, and a division by
/// zero, throw `ArithmeticError`.
class Fraction {
public:
    using Wide = Decimal::Wide;

    Fraction(int whole = 0) : m_numerator(whole) {}
    Fraction(Decimal number) : Fraction(number.raw(), Decimal::scale) {}
    /// From "12.5" or ".5".
    static Fraction parse(QStringView digits);

    Decimal toDecimal() const
    {
        return Decimal::fromRawFraction(m_numerator * Decimal::scale, m_denominator);
    }
    /// Towards zero.
    Fraction whole() const { return {m_numerator / m_denominator, 1}; }
    Fraction toThe(Fraction exponent) const;

    Fraction operator-() const { return {-m_numerator, m_denominator}; }
    friend Fraction operator+(Fraction a, Fraction b);
    friend Fraction operator-(Fraction a, Fraction b) { return a + -b; }
    friend Fraction operator*(Fraction a, Fraction b);
    friend Fraction operator/(Fraction a, Fraction b);
    friend std::strong_ordering operator<=>(Fraction a, Fraction b);
    friend bool operator==(Fraction a, Fraction b) { return std::is_eq(a <=> b); }

private:
    Fraction(Wide numerator, Wide denominator);

    Wide m_numerator = 0;
    Wide m_denominator = 1;
};

} // namespace zepo
