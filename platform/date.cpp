#include "platform/date.h"

#include <QRegularExpression>

namespace zepo {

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
    static const QRegularExpression pattern(
        R"(^(?|(\d\d?)[-./, ]+(\d\d?)(?:[-./, ]+(\d{4}|\d\d?)?)?|(\d\d)(\d\d)(\d{4}|\d\d)?)$)");

    if (blank.match(text).hasMatch())
        return QDate();
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;

    const QString year = match.captured(3);
    const int typedYear = year.size() == 4 ? year.toInt() : fullYear(year.toInt());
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
    return {date.year(), date.month(), date.daysInMonth()};
}

} // namespace zepo
