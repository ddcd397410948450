#pragma once

#include "platform/decimal.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <string_view>

namespace zepo {

enum class FieldType { Text, Integer, Decimal, Date, DateTime, Logical, Blob };

/// The name of a column, with its hash worked out once. It does not own its characters.
class FieldName {
public:
    constexpr FieldName(std::string_view name) : m_name(name)
    {
        for (const char character : name)
            m_hash = (m_hash ^ static_cast<unsigned char>(character)) * 0x100000001b3;
    }

    constexpr std::string_view view() const { return m_name; }
    constexpr quint64 hash() const { return m_hash; }
    QString name() const { return QString::fromUtf8(m_name.data(), qsizetype(m_name.size())); }

    constexpr bool operator==(const FieldName& other) const
    {
        return m_hash == other.m_hash && m_name == other.m_name;
    }

private:
    std::string_view m_name;
    quint64 m_hash = 0xcbf29ce484222325;
};

/// A field whose type is known only at run time: what grids, controls and tables hold.
class AnyField : public FieldName {
public:
    constexpr AnyField(std::string_view name, FieldType type) : FieldName(name), m_type(type) {}
    constexpr FieldType type() const { return m_type; }

private:
    FieldType m_type;
};

template <typename T>
consteval FieldType fieldTypeOf()
{
    if constexpr (std::same_as<T, QString>)
        return FieldType::Text;
    else if constexpr (std::same_as<T, qint64>)
        return FieldType::Integer;
    else if constexpr (std::same_as<T, Decimal>)
        return FieldType::Decimal;
    else if constexpr (std::same_as<T, QDate>)
        return FieldType::Date;
    else if constexpr (std::same_as<T, QDateTime>)
        return FieldType::DateTime;
    else if constexpr (std::same_as<T, bool>)
        return FieldType::Logical;
    else if constexpr (std::same_as<T, QByteArray>)
        return FieldType::Blob;
}

/// A column name with its type, valid in every table and query that has such a column:
///
///     inline constexpr Field<Money> celkem{"celkem"};
template <typename T>
class Field : public AnyField {
public:
    using Type = T;
    constexpr explicit Field(std::string_view name) : AnyField(name, fieldTypeOf<T>()) {}
};

} // namespace zepo
