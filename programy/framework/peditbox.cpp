/*
 * Holds typed text in the widget until the box is left, with the document's modified flag telling
 * unsaved typing from shown data. leave() hands the text over and display() writes only while the
 * flag is clear. Keys that turn pages, and Enter in an empty box of one line, are ignored so that
 * they travel on to the parent.
 */
#include "programy/framework/peditbox.h"

#include "platform/text.h"
#include "programy/framework/layout.h"
#include "programy/framework/theme.h"

namespace zepo {

EditBox::EditBox(Pform& form, Binding binding) : BoundControl(*this, form, std::move(binding))
{
    setTabChangesFocus(true);
    setProperty("severalLines", true);
}

bool EditBox::leave()
{
    if (document()->isModified()) {
        // Cleared before the value goes out, because display() refuses to write while the flag is
        // set.
        document()->setModified(false);
        changeIfDifferent(trimRight(toPlainText()));
    }
    return true;
}

void EditBox::display(const Value& value)
{
    // Equal text is not set again, since setPlainText() would throw the cursor back to the start
    // and drop the undo history.
    if (!document()->isModified() && value.as<QString>() != trimRight(toPlainText())) {
        setPlainText(value.as<QString>());
        document()->setModified(false);
    }
}

void EditBox::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool turnsPage = pageStep(*event) != 0;
    // An empty box of one line looks like any other field, so it must not hold up a user who goes by Enter.
    const bool movesOn =
        (key == Qt::Key_Return || key == Qt::Key_Enter) && m_lines == 1 && document()->isEmpty();
    if (key == Qt::Key_F2 && !event->modifiers())
        moveCursor(QTextCursor::Start);
    else if (turnsPage || movesOn)
        event->ignore();
    else
        QPlainTextEdit::keyPressEvent(event);
}

QSize EditBox::sizeOf(int characters, int lines) const
{
    // A frame of 1 and a margin of 4 give 2 * (1 + 4) + 1 = 11 pixels.
    const int rim = 2 * (frameWidth() + int(document()->documentMargin())) + 1;
    return {characters * fontMetrics().horizontalAdvance('0') + rim,
            lines * fontMetrics().lineSpacing() + rim};
}

QSize EditBox::sizeHint() const
{
    return sizeOf(40, m_lines);
}

QSize EditBox::minimumSizeHint() const
{
    return sizeOf(12, std::min(m_lines, 2));
}

Peditbox& Peditbox::lines(int count)
{
    m_lines = count;
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return *this;
}

Peditbox& Peditbox::readOnly()
{
    setReadOnly(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, themeColour(Barva::backgridsay));
    setPalette(colours);
    return *this;
}

} // namespace zepo
