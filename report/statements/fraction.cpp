/*
 * Calculates with fractions of 128-bit integers, exactly as long as numerator and denominator stay
 * within the limit. The operators only multiply crosswise and leave the rest to the constructor,
 * which reduces the result, makes the denominator positive and cuts what has grown too long to a
 * decimal number. Roots are approximations built from the same operators.
 */
#include "report/statements/fraction.h"

#include "platform/error.h"

#include <utility>

namespace zepo {
namespace {

using Wide = Fraction::Wide;

/// Ten times the product of two such numbers still fits into 128 bits.
constexpr Wide limit = 1'000'000'000'000'000'000;

Wide magnitude(Wide number)
{
    return number < 0 ? -number : number;
}

Wide greatestCommonDivisor(Wide a, Wide b)
{
    while (b != 0)
        a = std::exchange(b, a % b);
    return magnitude(a);
}

Fraction squareRoot(Fraction number)
{
    // Starts at or above the root and steps down, for 4 through 4, 2.5 and 2.05. Once rounding
    // stops the descent, the value is as close as it gets.
    Fraction root = std::max(number, Fraction(1));
    for (int step = 0; step < 100; ++step) {
        const Fraction better = root / 2 + number / root / 2;
        if (better >= root)
            break;
        root = better;
    }
    return root;
}

/// The power for an exponent between 0 and 1: each of its binary places stands for one more square root.
Fraction root(Fraction base, Fraction exponent)
{
    if (base < 0)
        throw ArithmeticError("Záporné číslo nelze odmocnit.");
    if (base == 0)
        return 0;
    // For the exponent 0.75 the first two places are both 1, so the result is the square root
    // times the fourth root.
    Fraction result = 1;
    for (int place = 0; place < 60 && exponent != 0; ++place) {
        base = squareRoot(base);
        exponent = exponent * 2;
        if (exponent >= 1) {
            result = result * base;
            exponent = exponent - 1;
        }
    }
    return result;
}

} // namespace

Fraction::Fraction(Wide numerator, Wide denominator)
{
    if (denominator == 0)
        throw ArithmeticError("Nelze dělit nulou.");
    // The common divisor takes the sign of the denominator, so 3/-6 becomes -1/2. The comparison
    // relies on positive denominators.
    const Wide common = greatestCommonDivisor(numerator, denominator) * (denominator < 0 ? -1 : 1);
    m_numerator = numerator /= common;
    m_denominator = denominator /= common;
    if (magnitude(numerator) <= limit && denominator <= limit)
        return;

    m_numerator = numerator / denominator;
    m_denominator = 1;
    if (magnitude(m_numerator) > limit)
        throw ArithmeticError("Číslo je příliš velké.");
    // Long division adds one decimal digit at a time while there is room, at most 18. Further
    // digits are cut, not rounded.
    while (magnitude(m_numerator) < limit / 10 && m_denominator < limit) {
        numerator = numerator % denominator * 10;
        m_numerator = m_numerator * 10 + numerator / denominator;
        m_denominator *= 10;
    }
}

// Expects digits with a point, not a comma: "12.5" goes through 12 to 12 + 5/10, stored as 25/2.
Fraction Fraction::parse(QStringView digits)
{
    Fraction number;
    Fraction place = 1;
    bool decimals = false;
    for (const QChar character : digits) {
        if (character == u'.') {
            decimals = true;
        } else if (decimals) {
            place = place / 10;
            number = number + place * character.digitValue();
        } else {
            number = number * 10 + character.digitValue();
        }
    }
    return number;
}

Fraction Fraction::toThe(Fraction exponent) const
{
    // A base of 0 ends here with the error for division by zero.
    if (exponent < 0)
        return (1 / *this).toThe(-exponent);
    const Fraction rest = exponent - exponent.whole();
    Fraction result = rest == 0 ? 1 : root(*this, rest);
    Fraction square = *this;
    // Repeated squaring: 3^5 is 3 times 81. The last square is left out because nobody needs it
    // and it could exceed the limit.
    for (Wide times = exponent.whole().m_numerator; times > 0; times /= 2) {
        if (times % 2 == 1)
            result = result * square;
        if (times > 1)
            square = square * square;
    }
    return result;
}

Fraction operator+(Fraction a, Fraction b)
{
    return {a.m_numerator * b.m_denominator + b.m_numerator * a.m_denominator,
            a.m_denominator * b.m_denominator};
}

Fraction operator*(Fraction a, Fraction b)
{
    return {a.m_numerator * b.m_numerator, a.m_denominator * b.m_denominator};
}

Fraction operator/(Fraction a, Fraction b)
{
    return {a.m_numerator * b.m_denominator, a.m_denominator * b.m_numerator};
}

std::strong_ordering operator<=>(Fraction a, Fraction b)
{
    return a.m_numerator * b.m_denominator <=> b.m_numerator * a.m_denominator;
}

} // namespace zepo
