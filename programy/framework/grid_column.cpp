/*
 * Works out what a cell holds and shows from a record and its column's traits, and lets a column
 * be described by chained calls. valueOf() gives the value that textOf() formats, while col() and
 * markColumn() start the GridColumn that the setters fill. The setters overwrite their traits and
 * return the same object, so the later of two calls for one trait wins.
 */
#include "programy/framework/grid_column.h"

#include "platform/picture.h"
#include "programy/framework/list_fields.h"
#include "programy/framework/lookup.h"

namespace zepo {

Value ColumnTraits::valueOf(const Record& row) const
{
    if (text)
        return text(row);
    return isMark() ? Value(row.orEmpty(f::vyber)) : row.value(field);
}

QString ColumnTraits::textOf(const Record& row) const
{
    const Value value = valueOf(row);
    // A logical has no text because the model hands it to the view as a check state. An empty
    // number is blank only with blankZero, which col() sets for decimals: an integer 0 goes on to
    // formatValue().
    if (type() == FieldType::Logical || (value.isEmpty() && (blankZero || !isNumber())))
        return {};
    if (counts && type() == FieldType::Decimal && counts(row))
        return formatPicture(value.as<Decimal>(), u"999 999 999");
    return formatValue(value, type(), picture);
}

bool ColumnTraits::isMark() const
{
    return field == f::vyber;
}

GridColumn& GridColumn::tip(const QString& text)
{
    m_traits.tip = text;
    return *this;
}

GridColumn& GridColumn::status(const QString& text)
{
    m_traits.status = text;
    return *this;
}

GridColumn& GridColumn::picture(const QString& picture)
{
    m_traits.picture = picture;
    return *this;
}

GridColumn& GridColumn::account()
{
    m_traits.account = true;
    return *this;
}

GridColumn& GridColumn::blankZero(bool blank)
{
    m_traits.blankZero = blank;
    return *this;
}

GridColumn& GridColumn::text(std::function<QString(const Record&)> text)
{
    // Makes type() answer Text whatever the field is, so the cell has no check box, right
    // alignment or minus colour.
    m_traits.text = std::move(text);
    return *this;
}

GridColumn& GridColumn::shadedIf(RowTest test)
{
    m_traits.shaded = std::move(test);
    return *this;
}

GridColumn& GridColumn::countsIf(RowTest test)
{
    m_traits.counts = std::move(test);
    return *this;
}

GridColumn& GridColumn::hidden(bool hidden)
{
    m_traits.hidden = hidden;
    return *this;
}

GridColumn& GridColumn::onlyIf(bool exists)
{
    m_traits.exists = exists;
    return *this;
}

GridColumn& GridColumn::stretch()
{
    m_traits.stretches = true;
    return *this;
}

GridColumn& GridColumn::sorted()
{
    m_traits.sorted = true;
    return *this;
}

GridColumn& GridColumn::readOnly(bool readOnly)
{
    m_traits.readOnly = readOnly;
    return *this;
}

GridColumn& GridColumn::required(bool required)
{
    m_traits.required = required;
    return *this;
}

GridColumn& GridColumn::upper()
{
    m_traits.upper = true;
    return *this;
}

GridColumn& GridColumn::pick(Lookup lookup)
{
    m_traits.lookup = std::make_shared<const Lookup>(std::move(lookup));
    return *this;
}

GridColumn& GridColumn::choices(std::function<Choices(const Record&)> choices)
{
    m_traits.choices = std::move(choices);
    return *this;
}

GridColumn& GridColumn::button(std::function<void(int)> action, RowTest shownIf)
{
    m_traits.button = std::move(action);
    m_traits.hasButton = std::move(shownIf);
    return *this;
}

GridColumn& GridColumn::choices(Choices choices)
{
    // Copies the list, because the second lambda takes the original by move.
    m_traits.text = [choices, field = m_traits.field](const Record& row) {
        const Value& value = row.value(field);
        const int found = indexOfChoice(choices, value);
        // A value outside the list shows as itself. The field's own type is asked, since the
        // column's type() is Text once this function is set.
        return found >= 0 ? choices[found].text : formatValue(value, field.type());
    };
    m_traits.choices = [choices = std::move(choices)](const Record&) { return choices; };
    return *this;
}

GridColumn col(const AnyField& field, const QString& caption, int width)
{
    return GridColumn({.field = field,
                       .caption = caption,
                       .width = width,
                       .tip = caption,
                       .blankZero = field.type() == FieldType::Decimal});
}

GridColumn markColumn(const QString& tip)
{
    // Without a caption the column stays out of the Excel export.
    return col(f::vyber, {}, 2).tip(tip);
}

} // namespace zepo
