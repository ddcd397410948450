/*
 * Turns records into plain text that one expectation can compare: a line for each record, its
 * cells in the order of the given fields.
 */
#include "tests/support/show.h"

namespace zepo {

QString show(const Record& record, const std::vector<AnyField>& fields)
{
    QStringList cells;
    for (const AnyField& field : fields) {
        const Value& value = record.value(field);
        // The field's type picks out decimals first; what remains is either text or read as a
        // whole number.
        if (field.type() == FieldType::Decimal)
            cells << value.as<Decimal>().toString();
        else
            cells << (value.isText() ? value.as<QString>() : QString::number(value.as<qint64>()));
    }
    return cells.join(u'|');
}

QStringList show(const Records& records, const std::vector<AnyField>& fields)
{
    QStringList lines;
    for (const Record& record : records)
        lines << show(record, fields);
    return lines;
}

} // namespace zepo
