#pragma once

#include <QString>

#include <compare>
#include <concepts>
#include <iosfwd>
#include <optional>

namespace zepo {

/// An exact number with four decimal places: an amount, a price, a rate or a quantity.
///
/// Sums and differences are exact. A product or quotient is worked out in 128 bits and rounded
/// to four places; `mulDiv` rounds a × b / c once, to any place. Rounding is always half away
/// from zero. A result beyond ±922 337 203 685 477.5807 and a division by zero throw
/// `ArithmeticError`: nothing wraps. There is no conversion from or to floating point.
class Decimal {
public:
    using Wide = __int128;
    static constexpr int places = 4;
    static constexpr qint64 scale = 10'000;

    constexpr Decimal() = default;
    constexpr Decimal(int whole) : m_raw(whole * scale) {}
    Decimal(qint64 whole);
    Decimal(std::floating_point auto) = delete;

    /// From and to ten-thousandths, the stored form.
    static constexpr Decimal fromRaw(qint64 raw)
    {
        Decimal result;
        result.m_raw = raw;
        return result;
    }
    constexpr qint64 raw() const { return m_raw; }

    /// Reads "-1 234,50" or "-1234.5". Further decimals are rounded. Nothing for any other text.
    static std::optional<Decimal> parse(QStringView text);

    /// a × b / c, exact until it is rounded to `decimals` places.
    static Decimal mulDiv(Decimal a, Decimal b, Decimal c, int decimals = places);
    /// The number of ten-thousandths `numerator / denominator`, rounded to `decimals` places.
    static Decimal fromRawFraction(Wide numerator, Wide denominator, int decimals = places);

    /// `decimals` may be negative: -3 rounds to thousands.
    Decimal rounded(int decimals) const;
    Decimal ceiling() const;
    /// The whole part, towards zero.
    constexpr qint64 whole() const { return m_raw / scale; }
    Decimal abs() const { return m_raw < 0 ? -*this : *this; }
    constexpr int sign() const { return (m_raw > 0) - (m_raw < 0); }
    constexpr bool isZero() const { return m_raw == 0; }

    /// For files and tests: "-1234.5". Users get `formatNumber`.
    QString toString() const;
    /// The same with exactly `decimals` places: "-1234.50".
    QString toString(int decimals) const;

    constexpr Decimal operator-() const { return fromRaw(-m_raw); }
    friend Decimal operator+(Decimal a, Decimal b);
    friend Decimal operator-(Decimal a, Decimal b) { return a + -b; }
    friend Decimal operator*(Decimal a, Decimal b) { return mulDiv(a, b, 1); }
    friend Decimal operator/(Decimal a, Decimal b) { return mulDiv(a, 1, b); }
    Decimal& operator+=(Decimal other) { return *this = *this + other; }
    Decimal& operator-=(Decimal other) { return *this = *this - other; }
    friend constexpr auto operator<=>(Decimal, Decimal) = default;

private:
    qint64 m_raw = 0;
};

using Money = Decimal;

std::ostream& operator<<(std::ostream& stream, Decimal number);

/// `1234.56_d`, read digit by digit. More than four decimals do not compile.
consteval Decimal operator""_d(const char* digits)
{
    qint64 raw = 0;
    qint64 unit = Decimal::scale;
    for (bool fraction = false; *digits; ++digits) {
        if (*digits == '.') {
            fraction = true;
        } else if (*digits != '\'') {
            unit /= fraction ? 10 : 1;
            if (unit == 0 || *digits < '0' || *digits > '9')
                throw "not a decimal of at most four places";
            raw = raw * 10 + (*digits - '0');
        }
    }
    return Decimal::fromRaw(raw * unit);
}

} // namespace zepo
