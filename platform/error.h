#pragma once

#include <QString>

#include <stdexcept>

namespace zepo {

/// A failure that the user is told about. Its text is Czech; its number goes into the footer.
/// Mistakes of the program itself are `std::logic_error`.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& text, int number = 0)
        : std::runtime_error(text.toStdString()), m_number(number)
    {}

    QString text() const { return QString::fromUtf8(what()); }
    int number() const { return m_number; }

private:
    int m_number;
};

/// A number that is too large, for the arithmetic or for its field, or a division by zero.
class ArithmeticError : public Error {
public:
    using Error::Error;
};

} // namespace zepo
