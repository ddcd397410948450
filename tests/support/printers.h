#pragma once

#include <QDate>
#include <QString>

#include <ostream>

// How a failed expectation shows Qt's values. Every test has it through the precompiled header.

inline void PrintTo(const QString& text, std::ostream* stream)
{
    *stream << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QDate& date, std::ostream* stream)
{
    *stream << (date.isValid() ? date.toString(Qt::ISODate).toStdString() : "the empty date");
}
