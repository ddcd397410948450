/*
 * Fits values to a table's columns and finds columns by name. The `Table` constructor builds the
 * field list in the order of the columns, and neither changes afterwards, so an index into the one
 * serves for the other. `find` rests on that, and `column` turns its null into an exception.
 */
#include "platform/table.h"

#include "platform/error.h"
#include "platform/text.h"

#include <QStringList>

namespace zepo {

Value Column::fitted(const Value& value) const
{
    if (value.isNull())
        return Value::empty(field.type());

    // Every character counts, the sign too: at width 3, 999 passes and -100, which takes four,
    // throws.
    const auto checked = [this](const Value& number, const QString& digits) {
        if (width > 0 && digits.size() > width)
            throw ArithmeticError(QString("Číslo %1 je pro údaj „%2“ příliš velké.")
                                      .arg(QString(digits).replace(u'.', u','), field.name()));
        return number;
    };
    switch (field.type()) {
    case FieldType::Text: {
        const QString text = upperCase ? upper(value.as<QString>()) : value.as<QString>();
        // The cut comes before the trim, so that a cut behind a blank leaves none at the end: at
        // width 3, "ab cd" becomes "ab " and then "ab".
        return trimRight(width > 0 ? text.left(width) : text);
    }
    case FieldType::Integer:
        return width > 0 ? checked(value, QString::number(value.as<qint64>())) : value;
    case FieldType::Decimal: {
        // Rounded before it is measured, as rounding can add a digit: at two decimals and width 5,
        // 99.996 becomes 100.00, which takes six characters and throws.
        const Decimal number = value.as<Decimal>().rounded(decimals);
        return width > 0 ? checked(number, number.toString(decimals)) : number;
    }
    default:
        return value;
    }
}

void FieldList::append(FieldName name)
{
    m_names.emplace_back(name.view());
    m_hashes.push_back(name.hash());
}

int FieldList::indexOf(FieldName name) const
{
    const quint64 hash = name.hash();
    const quint64* hashes = m_hashes.data();
    for (int index = 0, count = size(); index < count; ++index) {
        if (hashes[index] == hash)
            return index;
    }
    return -1;
}

Table::Table(QString name, std::vector<Column> columns, std::vector<AnyField> key, Defaults defaults)
    : m_name(std::move(name)),
      m_columns(std::move(columns)),
      m_key(std::move(key)),
      m_defaults(std::move(defaults))
{
    auto fields = std::make_shared<FieldList>();
    QStringList quotedNames;
    // Reads the member, since the parameter has been moved from by now.
    for (const Column& column : m_columns) {
        fields->append(column.field);
        quotedNames << u'"' + column.field.name() + u'"';
    }
    m_fields = std::move(fields);
    m_columnList = quotedNames.join(u", ");
}

const Column* Table::find(FieldName field) const
{
    const int index = m_fields->indexOf(field);
    return index < 0 ? nullptr : &m_columns[index];
}

const Column& Table::column(FieldName field) const
{
    if (const Column* column = find(field))
        return *column;
    throw std::logic_error(QString("table %1 has no column %2").arg(m_name, field.name()).toStdString());
}

} // namespace zepo
