#include "programy/framework/cell_text.h"

#include "platform/text.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

namespace zepo {
namespace {

class CellValidator : public QValidator {
public:
    CellValidator(InputFormat format, QObject* parent) : QValidator(parent), m_format(std::move(format)) {}

    State validate(QString& text, int& position) const override
    {
        const std::optional<QString> edited = m_format.edited(text);
        if (!edited)
            return Invalid;
        if (position == text.size())
            position = int(edited->size());
        text = *edited;
        return Acceptable;
    }

private:
    InputFormat m_format;
};

} // namespace

bool typesText(const QKeyEvent& event)
{
    // Some systems report AltGr as Ctrl and Alt together.
    const bool command =
        event.modifiers().testFlag(Qt::ControlModifier) != event.modifiers().testFlag(Qt::AltModifier);
    return !command && !event.text().isEmpty() && event.text().front().isPrint();
}

InputFormat inputFormatOf(const ColumnTraits& column, const Record& row)
{
    InputFormat format =
        InputFormat::of(column.field.type(), row.table() ? row.table()->find(column.field) : nullptr);
    if (!column.picture.isEmpty())
        format.picture = column.picture;
    format.upperCase |= column.upper;
    return format;
}

QString editText(const ColumnTraits& column, const Record& row)
{
    const Value& value = row.value(column.field);
    return value.isEmpty() ? QString() : inputFormatOf(column, row).shown(value);
}

void prepareEditor(QLineEdit& editor, const ColumnTraits& column, const InputFormat& format)
{
    delete editor.validator();
    editor.clear();
    editor.setValidator(new CellValidator(format, &editor));
    editor.setAlignment((column.isNumber() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    editor.setAccessibleName(column.tip);
    editor.setStatusTip(column.status);
}

std::optional<Value> matchChoice(const Choices& choices, const QString& text)
{
    const QString typed = upper(text.trimmed());
    for (const auto& [value, label] : choices) {
        const QString code = value.isText() ? value.as<QString>() : QString::number(value.as<qint64>());
        if (upper(code) == typed || upper(label.trimmed()) == typed || (typed.isEmpty() && value.isEmpty()))
            return value;
    }
    for (const auto& [value, label] : choices) {
        if (!typed.isEmpty() && upper(label.trimmed()).startsWith(typed))
            return value;
    }
    return std::nullopt;
}

} // namespace zepo
