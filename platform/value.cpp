/*
 * Holds every field type in one of four stored forms and turns them back on request. The
 * constructors for flags, decimals, dates and letters reduce to a number or a text, and the `as`
 * specialisations undo that by way of `storedAs`, which checks the form. A value does not remember
 * its field type, so the caller has to ask for the right one.
 */
#include "platform/value.h"

#include "platform/text.h"

#include <ostream>
#include <stdexcept>

namespace zepo {
namespace {

constexpr QStringView dateTimeFormat = u"yyyy-MM-dd HH:mm:ss";

template <typename T, typename Variant>
T storedAs(const Variant& stored)
{
    if (const T* value = std::get_if<T>(&stored))
        return *value;
    // Null gives a default `T`, which for a number is 0; the braces matter, as they set it to
    // zero.
    if (std::holds_alternative<std::monostate>(stored))
        return {};
    throw std::logic_error("a value is read as another type than it is stored in");
}

template <typename T>
std::optional<Value> ifValid(const T& value, bool valid)
{
    return valid ? std::optional<Value>(value) : std::nullopt;
}

} // namespace

// Defined here, so that the variant's machinery is compiled once and not in every file.
Value::Value() = default;
Value::Value(const Value&) = default;
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(const Value&) = default;
Value& Value::operator=(Value&&) noexcept = default;
Value::~Value() = default;

Value::Value(qint64 number) : m_stored(number) {}
Value::Value(int number) : Value(qint64(number)) {}
Value::Value(bool flag) : Value(qint64(flag)) {}
// 12.5 is stored as 125000, the same as the whole number 125000. Only the type it is read as tells
// them apart.
Value::Value(Decimal number) : Value(number.raw()) {}
Value::Value(QString text) : m_stored(std::move(text)) {}
Value::Value(const char* text) : Value(QString(text)) {}
Value::Value(QChar letter) : Value(QString(letter)) {}
// An invalid date gives an empty text, which reads back as an invalid date.
Value::Value(QDate date) : Value(date.toString(Qt::ISODate)) {}
Value::Value(const QDateTime& time) : Value(time.toString(dateTimeFormat)) {}
Value::Value(QByteArray bytes) : m_stored(std::move(bytes)) {}

Value Value::empty(FieldType type)
{
    switch (type) {
    case FieldType::Integer:
    case FieldType::Decimal:
    case FieldType::Logical:
        return 0;
    case FieldType::Blob:
        return QByteArray();
    default:
        return QString();
    }
}

std::optional<Value> Value::parse(const QString& text, FieldType type)
{
    // Blanks alone count as empty for a text too, so "   " is stored as ''. Any other text keeps
    // its blanks.
    if (text.trimmed().isEmpty())
        return empty(type);
    switch (type) {
    case FieldType::Text:
        return Value(text);
    case FieldType::Integer: {
        bool valid = false;
        const qint64 number = text.toLongLong(&valid);
        return ifValid(number, valid);
    }
    case FieldType::Decimal:
        return Decimal::parse(text);
    case FieldType::Date: {
        const QDate date = QDate::fromString(text, Qt::ISODate);
        return ifValid(date, date.isValid());
    }
    case FieldType::DateTime: {
        const QDateTime time = QDateTime::fromString(text, Qt::ISODate);
        return ifValid(time, time.isValid());
    }
    case FieldType::Logical:
        // The list decides whether the text is valid, the comparison what it means: "F" is a valid
        // false, while "t" or "yes" gives no value.
        return ifValid(text == "T" || text == "1", QStringList{"T", "1", "F", "0"}.contains(text));
    case FieldType::Blob:
        return Value(text.toUtf8());
    }
    return std::nullopt;
}

bool Value::isNull() const
{
    return std::holds_alternative<std::monostate>(m_stored);
}

bool Value::isInteger() const
{
    return std::holds_alternative<qint64>(m_stored);
}

bool Value::isText() const
{
    return std::holds_alternative<QString>(m_stored);
}

bool Value::isEmpty() const
{
    // Null takes the last branch, where it reads as empty bytes and does not throw.
    return isInteger() ? as<qint64>() == 0 : isText() ? as<QString>().isEmpty() : as<QByteArray>().isEmpty();
}

template <>
QString Value::as() const
{
    return storedAs<QString>(m_stored);
}

template <>
qint64 Value::as() const
{
    return storedAs<qint64>(m_stored);
}

template <>
Decimal Value::as() const
{
    return Decimal::fromRaw(as<qint64>());
}

template <>
bool Value::as() const
{
    return as<qint64>() != 0;
}

template <>
QDate Value::as() const
{
    return QDate::fromString(as<QString>(), Qt::ISODate);
}

template <>
QDateTime Value::as() const
{
    return QDateTime::fromString(as<QString>(), Qt::ISODate);
}

template <>
QByteArray Value::as() const
{
    return storedAs<QByteArray>(m_stored);
}

bool Value::operator==(const Value& other) const
{
    // The stored form counts as well as the content: null, 0 and '' all differ, though `isEmpty`
    // holds for each.
    return m_stored == other.m_stored;
}

std::ostream& operator<<(std::ostream& stream, const Value& value)
{
    if (value.isNull())
        return stream << "NULL";
    if (value.isInteger())
        return stream << value.as<qint64>();
    if (value.isText())
        return stream << '\'' << value.as<QString>().toStdString() << '\'';
    return stream << value.as<QByteArray>().size() << " bytes";
}

int compare(const Value& a, const Value& b)
{
    // Comparing twice gives -1, 0 or 1, where a difference could overflow for numbers far apart.
    if (a.isInteger() && b.isInteger())
        return (a.as<qint64>() > b.as<qint64>()) - (a.as<qint64>() < b.as<qint64>());
    if (a.isText() && b.isText())
        return czechCompare(a.as<QString>(), b.as<QString>());
    // Values of different forms are ordered by form alone: null, number, text, bytes. Two values
    // of bytes share a rank and compare as 0 whatever they hold, although `==` tells them apart.
    const auto rank = [](const Value& value) {
        return value.isNull() ? 0 : value.isInteger() ? 1 : value.isText() ? 2 : 3;
    };
    return rank(a) - rank(b);
}

} // namespace zepo
