/*
 * Calculates with whole ten-thousandths, widened to 128 bits until the result is known. Parsing,
 * rounding, products and quotients meet in `fromRawFraction`, which rounds once and leaves it to
 * `narrowed` to check that the result fits 64 bits.
 */
#include "platform/decimal.h"

#include "platform/error.h"

#include <limits>
#include <ostream>

namespace zepo {
namespace {

using Wide = Decimal::Wide;

// The range is symmetric, so that a negation cannot overflow.
constexpr Wide largestRaw = std::numeric_limits<qint64>::max();

[[noreturn]] void overflow()
{
    throw ArithmeticError("Číslo je příliš velké.");
}

Decimal narrowed(Wide raw)
{
    if (raw > largestRaw || raw < -largestRaw)
        overflow();
    return Decimal::fromRaw(static_cast<qint64>(raw));
}

Wide product(Wide a, Wide b)
{
    Wide result = 0;
    if (__builtin_mul_overflow(a, b, &result))
        overflow();
    return result;
}

Wide magnitude(Wide number)
{
    return number < 0 ? -number : number;
}

/// The ten-thousandths in one unit of the last of `decimals` places.
Wide unitOf(int decimals)
{
    // Two places give 100; -3 places give 10 000 000, which is one thousand.
    Wide unit = 1;
    for (int place = decimals; place < Decimal::places; ++place)
        unit = product(unit, 10);
    return unit;
}

} // namespace

Decimal::Decimal(qint64 whole) : m_raw(narrowed(Wide(whole) * scale).m_raw) {}

std::optional<Decimal> Decimal::parse(QStringView text)
{
    text = text.trimmed();
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text = text.mid(1);

    Wide digits = 0; // in hundred-thousandths: the fifth decimal decides the rounding
    Wide unit = Wide(scale) * 10;
    bool fraction = false;
    bool anyDigit = false;
    for (const QChar character : text) {
        if (character >= u'0' && character <= u'9') {
            const int digit = character.unicode() - u'0';
            anyDigit = true;
            // After the separator each digit is worth a tenth of the one before: "1,23456" adds up
            // to 123456. From the sixth decimal on `unit` is 0.
            unit /= fraction ? 10 : 1;
            digits = (fraction ? digits : digits * 10) + digit * unit;
            // Checked at each digit, so that a long text gives nothing before `digits` could
            // overflow.
            if (digits > largestRaw * 10)
                return std::nullopt;
        } else if ((character == u',' || character == u'.') && !fraction) {
            fraction = true;
        } else if (!character.isSpace()) {
            // A second separator ends up here too: "1.234,50" gives nothing.
            return std::nullopt;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    return fromRawFraction(negative ? -digits : digits, 10);
}

Decimal Decimal::mulDiv(Decimal a, Decimal b, Decimal c, int decimals)
{
    return fromRawFraction(Wide(a.m_raw) * b.m_raw, c.m_raw, decimals);
}

Decimal Decimal::fromRawFraction(Wide numerator, Wide denominator, int decimals)
{
    if (denominator == 0)
        throw ArithmeticError("Nelze dělit nulou.");
    const Wide unit = unitOf(decimals);
    const Wide divisor = magnitude(product(denominator, unit));
    const Wide remainder = magnitude(numerator) % divisor;
    // For 1.2350 at two places, 12350 / 100 is 123 with remainder 50, and 50 >= 50 makes it 124,
    // so 1.24. Doubling the remainder instead could overflow.
    const Wide units = magnitude(numerator) / divisor + (remainder >= divisor - remainder);
    return narrowed(product(units, (numerator < 0) == (denominator < 0) ? unit : -unit));
}

Decimal Decimal::rounded(int decimals) const
{
    return fromRawFraction(m_raw, 1, decimals);
}

Decimal Decimal::ceiling() const
{
    // `whole` cuts towards zero, which is already upwards below zero: -1.5 gives -1, 1.5 gives 2.
    return whole() + (m_raw % scale > 0);
}

QString Decimal::toString() const
{
    int decimals = places;
    while (decimals > 0 && m_raw % unitOf(decimals - 1) == 0)
        --decimals;
    return toString(decimals);
}

QString Decimal::toString(int decimals) const
{
    // Rounding first also settles the sign: -0.001 at two places reads "0.00", without a minus.
    const Decimal number = rounded(decimals);
    QString text = QString::number(number.abs().whole());
    if (decimals > 0) {
        // 1.05 leaves 500, padded to "0500" and then cut to "05"; unpadded it would read 1.50.
        const QString fraction = QString::number(number.abs().m_raw % scale).rightJustified(places, u'0');
        text += u'.' + fraction.leftJustified(decimals, u'0', true);
    }
    return number.m_raw < 0 ? u'-' + text : text;
}

Decimal operator+(Decimal a, Decimal b)
{
    return narrowed(Wide(a.m_raw) + b.m_raw);
}

std::ostream& operator<<(std::ostream& stream, Decimal number)
{
    return stream << number.toString().toStdString();
}

} // namespace zepo
