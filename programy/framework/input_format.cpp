/*
 * Decides what a box shows, which edits it accepts and what value its text stands for. of()
 * derives the rules from a column; edited() then checks each change and returns the adjusted text
 * or refuses it, and parsed() turns the text into a value. Edits are judged leniently, since a
 * half-typed number or date must pass, so only parsed() tells whether the text is a value. In a
 * picture some characters are places to fill, and the rest are separators, which are not stored.
 */
#include "programy/framework/input_format.h"

#include "platform/date.h"
#include "platform/picture.h"
#include "platform/text.h"

#include <QRegularExpression>

namespace zepo {
namespace {

/// The picture without its functions ("@ZR ").
QString maskOf(const QString& picture)
{
    // "@R 99 99" gives "99 99": only the part before the first blank is dropped.
    return picture.startsWith('@') ? picture.section(' ', 1) : picture;
}

bool isPlace(QChar character)
{
    return QStringView(u"9#XAN!").contains(character);
}

int placesIn(const QString& mask)
{
    return int(std::ranges::count_if(mask, isPlace));
}

// Tells whether a character may fill a place. "X" and "!" take anything; "!" also turns it into a
// capital, which masked() does.
bool fits(QChar character, QChar place)
{
    switch (place.unicode()) {
    case '9':
        return character.isDigit();
    case '#':
        return character.isDigit() || QStringView(u" +-").contains(character);
    case 'A':
        return character.isLetter();
    case 'N':
        return character.isLetterOrNumber();
    default:
        return true;
    }
}

// With the mask "99/99", "12/34" becomes "1234". An empty mask has no separators, so the text
// stays whole.
QString withoutSeparators(QString text, const QString& mask)
{
    return text.removeIf([&](QChar character) { return !isPlace(character) && mask.contains(character); });
}

/// Separators appear only once something follows them, so that Backspace can take them away.
std::optional<QString> masked(const QString& text, const QString& mask)
{
    QString result;
    // The separators are taken out and put back on each edit: with "99/99", "12" stays "12" and
    // "123" becomes "12/3".
    for (const QChar character : withoutSeparators(text, mask)) {
        while (result.size() < mask.size() && !isPlace(mask[result.size()]))
            result += mask[result.size()];
        // A character too many refuses the whole edit and does not cut it. The size has to be
        // tested first, or the mask would be read past its end.
        if (result.size() == mask.size() || !fits(character, mask[result.size()]))
            return std::nullopt;
        result += mask[result.size()] == '!' ? character.toUpper() : character;
    }
    return result;
}

int digitsIn(const QString& text)
{
    return int(std::ranges::count_if(text, [](QChar character) { return character.isDigit(); }));
}

int wholePlaces(const QString& picture)
{
    return placesIn(maskOf(picture).section('.', 0, 0));
}

/// A cell copied from a spreadsheet ends in a line break, and an address from a letter has several.
QString onOneLine(QString text)
{
    static const QRegularExpression atEnd(R"([\r\n\t]+\z)");
    static const QRegularExpression inside(R"([\r\n\t]+)");
    return text.remove(atEnd).replace(inside, " ");
}

std::optional<QString> editedNumber(QString text, const QString& picture)
{
    // The option lets \s match a no-break space too, which pasted amounts often have between
    // thousands.
    static const QRegularExpression number(R"(^\s*-?([0-9\s]*)(,[0-9]*)?$)",
                                           QRegularExpression::UseUnicodePropertiesOption);
    // Changes the text itself, so the box ends up with a comma even when a point was typed.
    const QRegularExpressionMatch match = number.match(text.replace('.', ','));
    const int decimals = pictureDecimals(picture);
    // With "999 999.99" at most six digits may precede the comma, and the comma with its decimals
    // may take 3 characters: ",12" passes, ",125" does not. Without decimals even the comma is
    // refused.
    const bool fitting = match.hasMatch() && digitsIn(match.captured(1)) <= wholePlaces(picture)
                         && match.capturedLength(2) <= (decimals > 0 ? decimals + 1 : 0);
    return fitting ? std::optional(text) : std::nullopt;
}

std::optional<QString> editedDate(QString text)
{
    // Checks only the characters and the length; whether such a day exists is left to parsed().
    static const QRegularExpression date("^[0-9./ -]{0,12}$");
    // The numeric keypad of a Czech keyboard has a comma.
    return date.match(text.replace(',', '.')).hasMatch() ? std::optional(text) : std::nullopt;
}

std::optional<Value> parsedNumber(QString text, FieldType type)
{
    text.removeIf([](QChar character) { return character.isSpace(); });
    // A blank box or a lone "-" is an empty value and not an error.
    if (digitsIn(text) == 0)
        return Value::empty(type);
    if (text.endsWith(','))
        text.chop(1);
    // The added zero completes a number that starts with a comma: ",5" is read as "0,5" and "-,5"
    // as "-0,5".
    const std::optional<Decimal> number = Decimal::parse(text.insert(text.startsWith('-') ? 1 : 0, '0'));
    if (!number)
        return std::nullopt;
    return type == FieldType::Integer ? Value(number->whole()) : Value(*number);
}

QString decimalPicture(const Column& column)
{
    // The column's width includes the decimal point: width 10 with 2 decimals leaves 10 - 3 = 7
    // whole places, and the picture becomes "9 999 999.99". Blanks go in from the right, so that
    // the positions still to come do not shift.
    QString picture(std::max(1, column.width - (column.decimals > 0 ? column.decimals + 1 : 0)), '9');
    for (qsizetype at = picture.size() - 3; at > 0; at -= 3)
        picture.insert(at, ' ');
    return column.decimals > 0 ? picture + '.' + QString(column.decimals, '9') : picture;
}

} // namespace

InputFormat InputFormat::of(FieldType type, const Column* column)
{
    const int width = column ? column->width : 0;
    // A whole number gets at most nine places, and nine as well when the column gives no width.
    if (type == FieldType::Integer)
        return {type, QString(width > 0 ? std::min(width, 9) : 9, '9')};
    if (type == FieldType::Decimal)
        return {type, width > 0 ? decimalPicture(*column) : "999 999 999.99"};
    return {.type = type, .maxLength = width, .upperCase = column && column->upperCase};
}

QString InputFormat::shown(const Value& value) const
{
    return type == FieldType::Text && value.isEmpty() ? QString()
                                                      : trimRight(formatValue(value, type, picture));
}

std::optional<QString> InputFormat::edited(const QString& text) const
{
    const QString line = onOneLine(text);
    if (isNumber())
        return editedNumber(line, picture);
    if (type == FieldType::Date)
        return editedDate(line);
    const QString cased = upperCase ? upper(line) : line;
    const std::optional<QString> result = picture.isEmpty() ? cased : masked(cased, maskOf(picture));
    // Separators do not count towards the limit: "12/34" has a length of 4.
    if (result && maxLength > 0 && withoutSeparators(*result, maskOf(picture)).size() > maxLength)
        return std::nullopt;
    return result;
}

std::optional<Value> InputFormat::parsed(const QString& text, int year) const
{
    if (isNumber())
        return parsedNumber(text, type);
    if (type == FieldType::Date)
        return parseDate(text, year);
    return trimRight(withoutSeparators(text, maskOf(picture)));
}

bool InputFormat::isFull(const QString& text) const
{
    static const QRegularExpression wholeDate(R"(^(\d{8}|\d\d?\.\d\d?\.\d{4})$)");
    if (type == FieldType::Date)
        return wholeDate.match(text).hasMatch();
    // Decimals count as well: "999.99" is full after five digits.
    if (isNumber())
        return digitsIn(text) == placesIn(maskOf(picture));
    if (!picture.isEmpty())
        return text.size() == maskOf(picture).size();
    return upperCase && maxLength > 0 && text.size() == maxLength;
}

int InputFormat::characters() const
{
    constexpr int widestText = 40;
    if (type == FieldType::Date)
        return 10;
    if (type == FieldType::DateTime)
        return 18;
    if (isNumber())
        return int(maskOf(picture).size() - maskOf(picture).count(' ') / 2);
    if (!picture.isEmpty())
        return int(maskOf(picture).size());
    return maxLength > 0 ? std::min(maxLength, widestText) : widestText * 3 / 4;
}

} // namespace zepo
