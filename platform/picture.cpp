/*
 * Writes values as text by small pictures, each an optional word of functions after "@" and a
 * mask. Numbers fill the mask from the right and texts from the left, and `formatValue` picks the
 * way by the field's type.
 */
#include "platform/picture.h"

#include "platform/date.h"
#include "platform/text.h"

namespace zepo {
namespace {

// Both views point into the caller's picture and must not outlive it.
struct Picture {
    QStringView functions;
    QStringView mask;
};

// "@ZR 999.99" gives the functions "@ZR" and the mask "999.99"; a picture without "@" is all mask.
Picture split(QStringView picture)
{
    if (!picture.startsWith(u'@'))
        return {{}, picture};
    const qsizetype blank = picture.indexOf(u' ');
    return blank < 0 ? Picture{picture, {}} : Picture{picture.left(blank), picture.mid(blank + 1)};
}

bool isDigitPlace(QChar place)
{
    return place == u'9' || place == u'#';
}

} // namespace

QString formatNumber(Decimal number, int decimals)
{
    const QString mask = "999 999 999 999 999";
    return formatPicture(number, decimals > 0 ? mask + u'.' + QString(decimals, u'9') : mask);
}

QString formatPicture(Decimal number, QStringView picture)
{
    const auto [functions, mask] = split(picture);
    const int decimals = pictureDecimals(picture);
    // Rounding comes before the tests for zero and sign, so -0.004 with two decimals is written as
    // a zero without a minus.
    number = number.rounded(decimals);
    if (number.isZero() && functions.contains(u'Z'))
        return {};

    const QString plain = number.abs().toString(decimals);
    QString digits = plain.section(u'.', 0, 0);
    QString text = decimals > 0 ? u',' + plain.right(decimals) : QString();
    const QStringView wholeMask = decimals > 0 ? mask.left(mask.lastIndexOf(u'.')) : mask;
    // With L, 42 in a mask of five places becomes "00042".
    if (functions.contains(u'L'))
        digits = digits.rightJustified(std::ranges::count_if(wholeMask, isDigitPlace), u'0');

    // 1234.50 in "999 999.99" starts as ",50", takes 4, 3 and 2, then the blank, then 1: "1
    // 234,50". The walk stops with the last digit, so 234 gets no blank in front.
    for (auto place = wholeMask.rbegin(); place != wholeMask.rend() && !digits.isEmpty(); ++place) {
        if (isDigitPlace(*place)) {
            text.prepend(digits.back());
            digits.chop(1);
        } else {
            text.prepend(*place);
        }
    }
    // What is left in `digits` found no place: 12345 in "999" still gives "12345".
    return (number < 0 ? "-" : "") + digits + text;
}

QString formatPicture(const QString& text, QStringView picture)
{
    const auto [functions, mask] = split(picture);
    QString result;
    qsizetype next = 0;
    for (const QChar place : mask) {
        // Stopping here keeps separators from trailing after a short text.
        if (next == text.size())
            break;
        if (place == u'!')
            result += text[next++].toUpper();
        else
            result += QStringView(u"9#XAN").contains(place) ? text[next++] : place;
    }
    // Account numbers are stored in six places, of which a firm may use only five.
    if (const QString rest = text.mid(next); rest != u"0" || !mask.endsWith(u'9'))
        result += rest;
    // The function "!" raises the whole text, the place "!" just one character.
    return functions.contains(u'!') ? upper(result) : result;
}

QString formatValue(const Value& value, FieldType type, QStringView picture)
{
    if (value.isNull())
        return {};
    switch (type) {
    case FieldType::Text:
        return picture.isEmpty() ? value.as<QString>() : formatPicture(value.as<QString>(), picture);
    case FieldType::Integer:
        return picture.isEmpty() ? QString::number(value.as<qint64>())
                                 : formatPicture(value.as<qint64>(), picture);
    case FieldType::Decimal:
        return picture.isEmpty() ? formatNumber(value.as<Decimal>())
                                 : formatPicture(value.as<Decimal>(), picture);
    case FieldType::Date:
        return formatDate(value.as<QDate>());
    case FieldType::DateTime:
        return formatDateTime(value.as<QDateTime>());
    case FieldType::Logical:
        return value.as<bool>() ? "Ano" : "Ne";
    case FieldType::Blob:
        break;
    }
    return {};
}

int pictureDecimals(QStringView picture)
{
    const QStringView mask = split(picture).mask;
    const qsizetype point = mask.lastIndexOf(u'.');
    return point < 0 ? 0 : int(std::ranges::count_if(mask.mid(point), isDigitPlace));
}

} // namespace zepo
