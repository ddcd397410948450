/*
 * Picks a format for a placeholder and writes its value as text. `text` calls `formatOf` before it
 * looks at the value, so an unknown format is reported even where the value is empty. After that,
 * the stored kind of the value and the type of the format together decide how it is written.
 */
#include "platform/report/field_writer.h"

#include "platform/picture.h"
#include "platform/report/layout_error.h"

namespace zepo::report {

namespace {

constexpr auto defaultNumberPicture = "@ZR 999 999 999 999.99";

QString numberText(Decimal number, const Format& format)
{
    QString text =
        formatPicture(number, format.picture.isEmpty() ? QString(defaultNumberPicture) : format.picture);
    // With `leastDecimals` 0, "12,50" becomes "12,5" and "12,00" becomes "12", losing its bare
    // comma too; with 1, "12,00" stops at "12,0". Without a comma nothing is cut, so the zeros of
    // "100" stay.
    const qsizetype comma = text.lastIndexOf(',');
    if (!format.leastDecimals || comma < 0)
        return text;
    while (text.size() > comma + 1 + *format.leastDecimals && text.back() == '0')
        text.chop(1);
    return text.back() == ',' ? text.chopped(1) : text;
}

Format usualFormat(FieldType type)
{
    switch (type) {
    case FieldType::Integer:
        return {type, "@Z 9"};
    case FieldType::Logical:
        return {type, "ano|"};
    default:
        return {type};
    }
}

} // namespace

Format FieldWriter::formatOf(const Placeholder& placeholder, const Value& value) const
{
    const bool named = !placeholder.format.isEmpty();
    if (const auto format = m_formats.find(named ? placeholder.format : placeholder.name);
        format != m_formats.end())
        return format->second;
    // A format asked for by name has no fallback to the column's format or type.
    if (named)
        throw LayoutError("neznámý formát " + placeholder.format);
    if (placeholder.name.isEmpty())
        return {FieldType::Integer, "9"};
    const std::optional<FieldType> type = m_source.typeOf(placeholder.name, value);
    if (!type)
        throw LayoutError("číslu " + placeholder.name + " chybí formát, například money nebo int");
    return usualFormat(*type);
}

QString FieldWriter::text(const Placeholder& placeholder, const Value& value) const
{
    const Format format = formatOf(placeholder, value);
    if (value.isInteger()) {
        // The flag serves as the index of the section: 0 for a value that is not empty, 1 for an
        // empty one. With "ano|" this gives "ano" or nothing.
        if (format.type == FieldType::Logical)
            return format.picture.section('|', value.isEmpty(), value.isEmpty());
        if (format.type == FieldType::Decimal)
            return numberText(value.as<Decimal>(), format);
        if (format.type == FieldType::Integer)
            return numberText(Decimal(value.as<qint64>()), format);
        return QString::number(value.as<qint64>());
    }
    if (!value.isText() || value.isEmpty())
        return {};
    if (format.type == FieldType::Date || format.type == FieldType::DateTime)
        return formatValue(value, format.type);
    const QString text = value.as<QString>();
    if (format.type != FieldType::Text || format.picture.isEmpty())
        return text;
    // The listener may replace the picture before it is applied; blanks left at either end are
    // trimmed.
    return formatPicture(text, m_listener.textPicture(format.picture)).trimmed();
}

} // namespace zepo::report
