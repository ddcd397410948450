#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// A date is a QDate. The empty date is the invalid one, `QDate()`; it sorts before all others.

namespace zepo {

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
