#pragma once

#include "platform/field.h"

#include <iosfwd>
#include <optional>
#include <variant>

namespace zepo {

/// A value as the database stores it: null, a whole number, a text or bytes. A decimal is its
/// ten-thousandths, a logical 0 or 1 and a date "YYYY-MM-DD", so it takes a field's type to read
/// one back. Null reads as the empty value of any type; reading a text as a number, or the
/// reverse, throws `std::logic_error`.
class Value {
public:
    Value();
    Value(const Value&);
    Value(Value&&) noexcept;
    Value& operator=(const Value&);
    Value& operator=(Value&&) noexcept;
    ~Value();

    Value(qint64 number);
    Value(int number);
    Value(bool flag);
    Value(Decimal number);
    Value(QString text);
    Value(const char* text);
    Value(QChar letter);
    Value(QDate date);
    Value(const QDateTime& time);
    Value(QByteArray bytes);
    Value(char) = delete;
    Value(double) = delete;
    Value(const void*) = delete;

    /// '' or 0.
    static Value empty(FieldType type);
    /// From the text of a data file: "-12.5", "2026-12-31", "T" or "1". Blank is the empty value.
    static std::optional<Value> parse(const QString& text, FieldType type);

    bool isNull() const;
    bool isInteger() const;
    bool isText() const;
    /// Null, 0, or a text or bytes of no length.
    bool isEmpty() const;

    /// T is one of the types of `Field`.
    template <typename T>
    T as() const;

    bool operator==(const Value& other) const;
    friend std::ostream& operator<<(std::ostream& stream, const Value& value);

private:
    std::variant<std::monostate, qint64, QString, QByteArray> m_stored;
};

template <>
QString Value::as() const;
template <>
qint64 Value::as() const;
template <>
Decimal Value::as() const;
template <>
bool Value::as() const;
template <>
QDate Value::as() const;
template <>
QDateTime Value::as() const;
template <>
QByteArray Value::as() const;

/// Orders null first, numbers by size and texts the Czech way, which suits dates as well.
int compare(const Value& a, const Value& b);

} // namespace zepo
