#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// A date is a QDate. The empty date is the invalid one, `QDate()`; it sorts before all others.

namespace zepo {

/// The program's calendar: the days that it can show, type and post, from 1.1.0001 to 31.12.9999 (there is no
/// year 0000, though SQLite's `date()` takes one). Every reader of an outside file asks it of each day it
/// reads, whatever wrote the day, and the restore's check asks it through `calendarDayFunction`.
bool isCalendarDay(QDate date);
/// The day that the text `YYYY-MM-DD` names, exactly so written, when the calendar holds it; nothing
/// otherwise.
std::optional<QDate> calendarDay(QStringView iso);
/// The time that the text `YYYY-MM-DD HH:MM:SS` names, exactly so written, on a day of the calendar and at a
/// time that a clock shows (no 24:00:00, no leap second); nothing otherwise.
std::optional<QDateTime> calendarTime(QStringView iso);

/// "31.12.2026"; the empty date gives the empty text.
QString formatDate(QDate date);
/// "31.12.2026 23:59:59".
QString formatDateTime(const QDateTime& time);

/// Reads day, month and year as "1.2.2026", "1/2/26", "01022026" or "010226". Two-digit years
/// follow `fullYear`. With a `defaultYear` the year may be left out. A blank text is the empty
/// date; anything else that is no date gives nothing.
std::optional<QDate> parseDate(const QString& text, int defaultYear = 0);

/// 60 to 99 fall in the 1900s, 0 to 59 in the 2000s.
int fullYear(int twoDigitYear);

QDate firstDayOfYear(int year);
QDate lastDayOfYear(int year);
QDate lastDayOfMonth(QDate date);

/// Tells the time: the system's, or one that a test has set.
class Clock {
public:
    QDateTime now() const { return m_fixed ? *m_fixed : QDateTime::currentDateTime(); }
    QDate today() const { return now().date(); }
    void set(const QDateTime& time) { m_fixed = time; }

private:
    std::optional<QDateTime> m_fixed;
};

} // namespace zepo
