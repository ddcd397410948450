/*
 * Ties check boxes, groups of radio buttons and drop-down lists to fields of a form. A click goes
 * through change() or changeIfDifferent() towards the field, and display() brings the field's
 * value back to the widget. The signals connected here come from clicks and activations and not
 * from the setters that display() uses, so showing a value does not report it as a change.
 */
#include "programy/framework/choice_controls.h"

#include "programy/framework/layout.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QRadioButton>
#include <QWheelEvent>

namespace zepo {

CheckBox::CheckBox(Pform& form, Binding binding, const QString& caption)
    : QCheckBox(caption), BoundControl(*this, form, std::move(binding))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QCheckBox::clicked, this, [this](bool ticked) { change(ticked); });
}

OptionGroup::OptionGroup(Pform& form, Binding binding, Choices choices)
    : BoundControl(*this, form, std::move(binding)),
      m_choices(std::move(choices)),
      m_buttons(new QButtonGroup(this))
{
    auto* box = new QBoxLayout(QBoxLayout::TopToBottom, this);
    box->setContentsMargins({});
    box->setSpacing(4);
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setProperty("severalLines", m_choices.size() > 1);
    for (const Choice& choice : m_choices) {
        auto* button = new QRadioButton(choice.text);
        // The id is the number of buttons laid out so far, so it runs from 0 and equals the index
        // in m_choices. The click handler, option() and the arrow keys rely on that.
        m_buttons->addButton(button, box->count());
        box->addWidget(button);
        button->installEventFilter(this);
    }
    connect(m_buttons, &QButtonGroup::idClicked, this,
            [this](int index) { changeIfDifferent(m_choices[index].value); });
}

QAbstractButton& OptionGroup::option(int index) const
{
    return *m_buttons->button(index);
}

bool OptionGroup::eventFilter(QObject* watched, QEvent* event)
{
    // Once a choice is made, an arrow moves it; before, it would only move the focus, and the choice
    // that the user came to would not be made.
    if (event->type() != QEvent::KeyPress || m_buttons->checkedButton())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // The arrows of the numeric keypad carry KeypadModifier and count too. With Shift, Ctrl or Alt
    // the key is left to Qt.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    int step = 0;
    if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Right)
        step = 1;
    else if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Left)
        step = -1;
    else
        return false;
    // Passes over buttons that are disabled or hidden and does not wrap around. With three choices
    // and the second disabled, Down on the first tries 0 + 1 = 1, skips it and clicks 2.
    for (int index = m_buttons->id(static_cast<QAbstractButton*>(watched)) + step;
         index >= 0 && index < int(m_choices.size()); index += step) {
        QAbstractButton& next = option(index);
        if (next.isEnabled() && next.isVisibleTo(this)) {
            next.setFocus(Qt::OtherFocusReason);
            // setChecked() would not do here: idClicked, which changes the field, is emitted for a
            // click alone.
            next.click();
            break;
        }
    }
    return true;
}

void OptionGroup::display(const Value& value)
{
    const int chosen = indexOfChoice(m_choices, value);
    // An exclusive group refuses to uncheck its checked button, so a value that matches no choice
    // (chosen is -1) would leave the old one checked.
    m_buttons->setExclusive(false);
    for (int index = 0; index < int(m_choices.size()); ++index)
        option(index).setChecked(index == chosen);
    m_buttons->setExclusive(true);
}

Poptiongroup& Poptiongroup::horizontal()
{
    auto* box = static_cast<QBoxLayout*>(layout());
    box->setDirection(QBoxLayout::LeftToRight);
    box->setSpacing(14);
    box->setAlignment(Qt::AlignLeft);
    // The constructor set this from the number of choices, but side by side they take one line.
    setProperty("severalLines", false);
    return *this;
}

ComboBox::ComboBox(Pform& form, Binding binding, Choices choices)
    : BoundControl(*this, form, std::move(binding))
{
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setSizeAdjustPolicy(AdjustToContents);
    // A combo box normally takes the focus from the wheel as well, and then the test in
    // wheelEvent() would let the scrolling through.
    setFocusPolicy(Qt::StrongFocus);
    setMaxVisibleItems(20);
    fill(std::move(choices));
    connect(this, &QComboBox::activated, this, [this](int index) {
        const Value value = m_choices[index].value;
        // A choice without a value stands for the empty value of the field's type, so the field is
        // given a typed one.
        changeIfDifferent(value.isNull() ? Value::empty(this->binding().type()) : value);
    });
}

ComboBox::ComboBox(Pform& form, Binding binding, std::function<Choices()> source)
    : ComboBox(form, std::move(binding), Choices())
{
    m_source = std::move(source);
}

void ComboBox::fill(Choices choices)
{
    // clear() would also drop the current index, so an unchanged list is left alone.
    if (choices == m_choices)
        return;
    m_choices = std::move(choices);
    clear();
    for (const Choice& choice : m_choices) {
        addItem(choice.text);
        setItemData(count() - 1, choice.text, Qt::ToolTipRole);
    }
}

void ComboBox::display(const Value& value)
{
    if (m_source) {
        const Choices offered = m_source();
        // A source with nothing to offer still gives one empty line. An empty field then finds it
        // at index 0, and isLocked() holds.
        fill(offered.empty() ? withEmpty({}) : offered);
        if (m_choices.size() == 1 && value.isEmpty() && !m_choices.front().value.isEmpty())
            binding().set(m_choices.front().value);
    }
    // Read again from the binding, because the sole choice may just have been set and the argument
    // is then out of date.
    setCurrentIndex(indexOfChoice(m_choices, binding().get()));
}

bool ComboBox::isLocked() const
{
    // If the one choice is A and the field holds B, the index is -1 and the box stays open, so
    // that B can be replaced.
    return m_source && m_choices.size() < 2 && currentIndex() >= 0;
}

/// Scrolling past the box must not change a document.
void ComboBox::wheelEvent(QWheelEvent* event)
{
    if (hasFocus())
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}

/// Ctrl+Tab turns the form's page. Qt's box would take its "\t" for the start of a choice's name.
void ComboBox::keyPressEvent(QKeyEvent* event)
{
    if (pageStep(*event) != 0)
        event->ignore();
    else
        QComboBox::keyPressEvent(event);
}

Pcombobox& Pcombobox::chars(int characters)
{
    // Under this policy the character count sets the width in place of the longest choice. It also
    // reserves room for an icon, which the empty icon size takes back.
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
    setIconSize({});
    setMinimumContentsLength(characters);
    return *this;
}

} // namespace zepo
