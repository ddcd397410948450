/*
 * Reads dates and times from text, writes them back, and finds the first or last day of a year or
 * month. The strict readers take one fixed layout, and `calendarTime` hands its first ten
 * characters to `calendarDay`; `parseDate` takes the looser forms that people type.
 */
#include "platform/date.h"

#include <QRegularExpression>

namespace zepo {

namespace {

/// The number that `digits` write, when they are digits only.
std::optional<int> digitsOf(QStringView digits)
{
    // The callers pass slices of two or four characters, so the number cannot overflow.
    int number = 0;
    for (const QChar digit : digits) {
        if (digit < u'0' || digit > u'9')
            return std::nullopt;
        number = number * 10 + (digit.unicode() - u'0');
    }
    return number;
}

} // namespace

bool isCalendarDay(QDate date)
{
    return date.isValid() && date.year() >= 1 && date.year() <= 9999;
}

std::optional<QDate> calendarDay(QStringView iso)
{
    // The length is checked first, so that the indexes and slices below stay inside the text.
    if (iso.size() != 10 || iso[4] != u'-' || iso[7] != u'-')
        return std::nullopt;
    const auto year = digitsOf(iso.sliced(0, 4));
    const auto month = digitsOf(iso.sliced(5, 2));
    const auto day = digitsOf(iso.sliced(8, 2));
    if (!year || !month || !day)
        return std::nullopt;
    const QDate date(*year, *month, *day);
    return isCalendarDay(date) ? std::optional(date) : std::nullopt;
}

std::optional<QDateTime> calendarTime(QStringView iso)
{
    if (iso.size() != 19 || iso[10] != u' ' || iso[13] != u':' || iso[16] != u':')
        return std::nullopt;
    const auto date = calendarDay(iso.sliced(0, 10));
    const auto hour = digitsOf(iso.sliced(11, 2));
    const auto minute = digitsOf(iso.sliced(14, 2));
    const auto second = digitsOf(iso.sliced(17, 2));
    if (!date || !hour || !minute || !second || !QTime::isValid(*hour, *minute, *second))
        return std::nullopt;
    return QDateTime(*date, QTime(*hour, *minute, *second));
}

QString formatDate(QDate date)
{
    return date.isValid() ? QString::asprintf("%02d.%02d.%04d", date.day(), date.month(), date.year()) : "";
}

QString formatDateTime(const QDateTime& time)
{
    return time.isValid() ? formatDate(time.date()) + time.time().toString(u" HH:mm:ss") : "";
}

std::optional<QDate> parseDate(const QString& text, int defaultYear)
{
    static const QRegularExpression blank(R"(^[\s.]*$)");
    // The branch reset `(?|` numbers the groups alike in both alternatives: day, month and year
    // are 1, 2 and 3 with or without separators.
    static const QRegularExpression pattern(
        R"(^(?|(\d\d?)[-./, ]+(\d\d?)(?:[-./, ]+(\d{4}|\d\d?)?)?|(\d\d)(\d\d)(\d{4}|\d\d)?)$)");

    if (blank.match(text).hasMatch())
        return QDate();
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;

    const QString year = match.captured(3);
    // Four digits stand as typed, so "0026" is the year 26, while "26" becomes 2026.
    const int typedYear = year.size() == 4 ? year.toInt() : fullYear(year.toInt());
    // With no year typed and `defaultYear` 0 the date is invalid, as QDate has no year 0.
    const QDate date(year.isEmpty() ? defaultYear : typedYear, match.captured(2).toInt(),
                     match.captured(1).toInt());
    return date.isValid() ? std::optional(date) : std::nullopt;
}

int fullYear(int twoDigitYear)
{
    return twoDigitYear + (twoDigitYear >= 60 ? 1900 : 2000);
}

QDate firstDayOfYear(int year)
{
    return {year, 1, 1};
}

QDate lastDayOfYear(int year)
{
    return {year, 12, 31};
}

QDate lastDayOfMonth(QDate date)
{
    // The empty date has no days in its month and stays empty.
    return {date.year(), date.month(), date.daysInMonth()};
}

} // namespace zepo
