#pragma once

#include "platform/value.h"

// How values are written for the user: a decimal comma, and blanks between the thousands.

namespace zepo {

/// "-1 234,50".
QString formatNumber(Decimal number, int decimals = 2);

/// A number by a picture such as "999 99999" or "@ZR 999 999 999.99". The digits fill the places
/// "9" and "#" from the right and "." is the decimal comma; other characters stand between them.
/// The function Z leaves a zero blank and L fills with leading zeros. The result has no leading
/// blanks, and a number that is wider than its picture is shown whole.
QString formatPicture(Decimal number, QStringView picture);

/// A text by a picture such as "999 99" or "@R !!! 99999". Its characters fill the places "9",
/// "#", "X", "A", "N" and "!" (upper case) from the left. What does not fit is appended.
QString formatPicture(const QString& text, QStringView picture);

/// Any value: by the picture when there is one, else the usual way of its type. Null is blank.
QString formatValue(const Value& value, FieldType type, QStringView picture = {});

/// The decimal places of a number's picture.
int pictureDecimals(QStringView picture);

} // namespace zepo
