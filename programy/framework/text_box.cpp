#include "programy/framework/text_box.h"

#include "core/context.h"
#include "platform/text.h"
#include "programy/framework/icons.h"
#include "programy/framework/theme.h"

#include <QAction>
#include <QKeyEvent>

namespace zepo {
namespace {

/// Beside the text, at 96 dots per inch: the button inside the box grows with the style's icons.
constexpr int padding = 14;
constexpr int buttonWidth = 22;

Qt::Alignment alignmentFor(const InputFormat& format)
{
    return Qt::AlignVCenter | (format.isNumber() ? Qt::AlignRight : Qt::AlignLeft);
}

} // namespace

TextBox::TextBox(Pform& form, Binding source) : BoundControl(*this, form, std::move(source))
{
    setFormat(InputFormat::of(binding().type(), binding().column()));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    connect(this, &QLineEdit::textEdited, this, &TextBox::edited);
}

void TextBox::setFormat(const InputFormat& format)
{
    m_format = format;
    setAlignment(alignmentFor(format));
}

void TextBox::display(const Value& value)
{
    if (m_touched)
        return;
    m_accepted = textFor(value);
    if (m_accepted == text())
        return;
    setText(m_accepted);
    setCursorPosition(0);
    if (hasFocus())
        selectAll();
}

void TextBox::edited(const QString& typed)
{
    std::optional<QString> result = m_format.edited(typed);
    // A box with a mask shows its places, and its separators are no characters of the field.
    if (!result && m_format.type == FieldType::Text && m_format.maxLength > 0 && m_format.picture.isEmpty()
        && m_format.edited(typed.left(m_format.maxLength)))
        result = cutToLimit(typed);
    // A stored value that breaks the format must still be possible to shorten.
    if (!result && typed.size() + 1 == m_accepted.size() && !m_format.edited(m_accepted))
        result = typed;

    const int fromEnd = int(typed.size()) - cursorPosition();
    const QString next = result.value_or(m_accepted);
    if (next != typed) {
        setText(next);
        setCursorPosition(std::max(0, int(next.size()) - fromEnd));
    }
    if (result) {
        m_accepted = next;
        m_touched = true;
        m_settled = false;
    } else if (typed.size() == 1) {
        // The refused key was to replace the whole value, so the next one must not be appended to it.
        selectAll();
    }
}

/// A text that is longer than the field holds is not cut without a word. Of a pasted text the beginning is
/// taken, but not of a figure such as a symbol, whose first ten digits of eleven are another figure; and a
/// key beyond the last place is refused.
std::optional<QString> TextBox::cutToLimit(const QString& typed)
{
    const int limit = m_format.maxLength;
    // The box as its label names it.
    const QString field = accessibleName().isEmpty() ? QString() : "„" + accessibleName() + "“ ";
    const QString places =
        "Do pole " + field + "se vejde nejvýše " + counted(limit, "znak", "znaky", "znaků");
    const QString text = typed.trimmed();
    Dialogue& dialogue = form().context().dialogue();
    // What the edit put in place of what the box held, as one key or a pasted text.
    qsizetype before = 0;
    while (before < m_accepted.size() && before < typed.size() && m_accepted[before] == typed[before])
        ++before;
    qsizetype after = 0;
    while (after < m_accepted.size() - before && after < typed.size() - before
           && m_accepted[m_accepted.size() - 1 - after] == typed[typed.size() - 1 - after])
        ++after;
    // Shortening a stored value that is longer than the box is no text beyond its places.
    if (typed.size() - before - after == 0)
        return std::nullopt;
    if (typed.size() - before - after == 1) {
        dialogue.notice(places + '.');
        return std::nullopt;
    }
    if (!text.isEmpty() && isDigits(text)) {
        dialogue.notice(QString("%1: číslo %2 má %3 a zkrácené by bylo jiné, proto se nevložilo.")
                            .arg(places, text, counted(text.size(), "číslici", "číslice", "číslic")));
        return std::nullopt;
    }
    dialogue.notice(places + ": z vloženého textu zůstal jen začátek.");
    return m_format.edited(typed.left(limit));
}

void TextBox::type(const QString& text)
{
    setText(text);
    selectAll();
    m_accepted = text;
    m_touched = true;
    m_settled = false;
}

std::optional<Value> TextBox::typedValue() const
{
    const Context& context = form().context();
    return m_format.parsed(text(), context.obdobirok > 0 ? context.obdobirok : context.today().year());
}

bool TextBox::fitsColumn(const Value& value) const
{
    try {
        if (binding().column() && m_format.type == binding().type())
            binding().column()->fitted(value);
        return true;
    } catch (const ArithmeticError&) {
        return false;
    }
}

bool TextBox::leave()
{
    if (!m_touched && (m_settled || !isEnabled() || isReadOnly()))
        return true;
    const std::optional<Value> typed = typedValue();
    if (m_touched && (!typed || !fitsColumn(*typed))) {
        form().context().dialogue().notice(m_format.type == FieldType::Date ? "Neplatné datum"
                                                                            : "Neplatné číslo");
        return false;
    }
    const Value value = completed(typed.value_or(Value()));
    if (m_check && !m_check(value))
        return false;
    m_touched = false;
    m_settled = changeIfDifferent(value);
    return m_settled;
}

void TextBox::choose(const Value& value)
{
    if (m_check && !m_check(value))
        return;
    m_touched = false;
    change(value);
    m_settled = true;
}

QAction& TextBox::addButton(const QString& picture, const QString& tip, Action action)
{
    m_button = addAction(icon(picture), TrailingPosition);
    m_button->setText(tip);
    m_button->setStatusTip(tip);
    connect(m_button, &QAction::triggered, this, [this, action = std::move(action)] {
        if (!isReadOnly() && (hasFocus() || form().leaveControl())) {
            form().focusOn(*this);
            action();
        }
    });
    return *m_button;
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    const bool altArrow = (event->modifiers() & Qt::AltModifier)
                          && (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up);
    if (m_button && (altArrow || event->key() == Qt::Key_F6))
        return m_button->trigger();

    const QString before = selectedText() == text() ? QString() : text();
    QLineEdit::keyPressEvent(event);
    const bool typedOne = event->text().size() == 1 && event->text()[0].isPrint() && event->isAccepted();
    if (typedOne && m_touched && text() != before && cursorPosition() == text().size()
        && m_format.isFull(text()))
        form().moveOnFromFullBox(event->timestamp());
}

void TextBox::focusInEvent(QFocusEvent* event)
{
    m_clickedInto = event->reason() == Qt::MouseFocusReason;
    QLineEdit::focusInEvent(event);
}

void TextBox::mousePressEvent(QMouseEvent* event)
{
    if (std::exchange(m_clickedInto, false))
        selectAll();
    else
        QLineEdit::mousePressEvent(event);
}

int TextBox::widthOf(int characters) const
{
    // Codes are short and in capitals, which are wider than digits.
    const int capitals = m_format.type == FieldType::Text ? std::min(characters, 4) : 0;
    const QFontMetrics metrics = fontMetrics();
    return capitals * metrics.horizontalAdvance('M')
           + (characters - capitals) * metrics.horizontalAdvance('0')
           + iconPixels(padding + (m_button ? buttonWidth : 0));
}

QSize TextBox::sizeHint() const
{
    return {widthOf(m_characters > 0 ? m_characters : m_format.characters()), QLineEdit::sizeHint().height()};
}

/// Only a longer text may be squeezed; a number, a date or a code is always seen whole.
QSize TextBox::minimumSizeHint() const
{
    return m_format.type == FieldType::Text ? sizeHint().boundedTo({widthOf(10), QWIDGETSIZE_MAX})
                                            : sizeHint();
}

Psaybox::Psaybox(Pform& form, Binding binding) : TextOptions(form, std::move(binding))
{
    setReadOnly(true);
    setFocusPolicy(Qt::ClickFocus);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, themeColour(Barva::backgridsay));
    setPalette(colours);
}

Psaybox& Psaybox::strong()
{
    setLook(this, Look::Strong);
    return *this;
}

} // namespace zepo
