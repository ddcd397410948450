/*
 * Turns a Message into a modal form and closes it with the value of the pressed button. The
 * constructor first tidies the texts, then makes the buttons, and stacks the bands: head, buttons,
 * footer and details. The details start hidden and are toggled by an expander in the button band.
 * Letter keys are matched against the access keys in the button captions.
 */
#include "programy/framework/msgbox.h"

#include "programy/framework/dialog_bands.h"
#include "programy/framework/icons.h"
#include "programy/framework/pcommand.h"
#include "programy/framework/theme.h"
#include "programy/framework/workspace.h"

#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>

#include <bit>

namespace zepo {
namespace {

/// The bits above the buttons say which one has the focus: 256 the second, 512 the third and so on.
constexpr int focusShift = 8;

// The order here is the order of the buttons on the form, and also the one in which the focus bits
// count them.
constexpr std::pair<Button, const char*> captions[] = {
    {Button::OK, "OK"},         {Button::Ano, "&Ano"},           {Button::Ne, "&Ne"},
    {Button::Storno, "Storno"}, {Button::Opakovat, "&Opakovat"}, {Button::Zavrit, "&Zavřít"},
};

QString paragraphs(const QString& text)
{
    // The text is cut before it is split. Empty parts are skipped, so "\r\n" counts as one break
    // and blank lines vanish: "a\r\n\r\nb" becomes "a\nb".
    static const QRegularExpression lineBreak("[\r\n]");
    return text.left(longestMessageText).split(lineBreak, Qt::SkipEmptyParts).join('\n');
}

QIcon pictureOf(MessageIcon number)
{
    return number == MessageIcon::None ? QIcon() : icon(QString::number(int(number)));
}

QWidget* noteIfAny(const QString& text)
{
    return text.isEmpty() ? nullptr : &note(text);
}

} // namespace

Msgbox::Msgbox(Workspace& workspace, Message message)
    : Pform({workspace, "msgbox"}, Kind::Modal), m_message(std::move(message))
{
    for (QString* text : {&m_message.instruction, &m_message.text, &m_message.expanded, &m_message.footer})
        *text = paragraphs(*text);
    setWindowTitle(m_message.caption);
    setWindowStyle({.closeBox = false, .resizable = false, .remembered = false, .characters = {64, 0}});
    // The result for a box that is closed without any button.
    setNavratovykod(int(Button::None));
    // F1 explains the message where the form that shows it is explained.
    if (const Pform* caller = workspace.activeForm())
        setHelpId(caller->helpId());

    // The stretch and then the expander are inserted in front afterwards, which gives expander,
    // stretch, buttons. makeButtons() has by then chosen the focused button, so neither of them
    // upsets its counting.
    Items buttons = makeButtons();
    QWidget* details = nullptr;
    buttons.insert(buttons.begin(), stretch());
    if (!m_message.expanded.isEmpty()) {
        details = &band(Look::DialogMiddle, note(m_message.expanded));
        buttons.insert(buttons.begin(), makeExpander(*details));
    }
    QLabel& instruction = note(m_message.instruction);
    setContent(bands({headBand(pictureOf(m_message.icon), instruction, {noteIfAny(m_message.text)}),
                      buttonBand(buttons), makeFooter(), details}),
               false);
    // The label is made even for an empty instruction, because headBand() is given a reference to
    // it, and is hidden here instead.
    instruction.setVisible(!m_message.instruction.isEmpty());
}

Items Msgbox::makeButtons()
{
    Items buttons;
    for (const auto& [button, caption] : captions) {
        if (int(m_message.buttons) & int(button))
            buttons.push_back(
                new Pcommand(*this, caption, [this, value = int(button)] { closeWith(value); }));
    }
    if (!buttons.empty()) {
        const auto flags = unsigned(m_message.buttons) >> focusShift;
        // The lowest set bit decides: 256 >> 8 is 1, with no trailing zeros, so position 1, the
        // second button; 512 gives position 2. With no bit set, or a position past the last
        // button, the first one gets the focus.
        const std::size_t position = flags ? std::countr_zero(flags) + 1 : 0;
        QWidget& focused = *buttons[position < buttons.size() ? position : 0].widget;
        setLook(&focused, Look::Primary);
        focusOn(focused);
    }
    return buttons;
}

QWidget* Msgbox::makeFooter() const
{
    if (m_message.footer.isEmpty())
        return nullptr;
    return &band(Look::DialogTop,
                 row({pictureLabel(pictureOf(m_message.footerIcon), 16), note(m_message.footer)}));
}

QWidget& Msgbox::makeExpander(QWidget& details)
{
    // Pcommand refreshes the form after its action, so the caption and arrow below follow each
    // toggle. isHidden() tells whether the band itself was hidden, and unlike isVisible() it is
    // right even before the form is shown.
    auto* expander = new Pcommand(*this, {}, [&details] { details.setVisible(details.isHidden()); });
    expander->setObjectName("podrobnosti");
    expander->setFlat(true);
    details.hide();
    onRefresh([expander, &details] {
        const bool expanded = !details.isHidden();
        expander->setText(expanded ? "Skrýt po&drobnosti" : "Zobrazit po&drobnosti");
        expander->setIcon(icon(expanded ? "up" : "down"));
    });
    return *expander;
}

/// With no text to type, the access keys work without Alt.
void Msgbox::keyPressEvent(QKeyEvent* event)
{
    if (event->text().size() == 1 && event->text()[0].isLetter()) {
        // "n" finds "&Ne" in either letter case. A caption without "&", such as "OK", cannot be
        // reached this way. The search stops at the first match, as the click may close the box.
        for (QPushButton* button : findChildren<QPushButton*>()) {
            if (button->text().contains('&' + event->text(), Qt::CaseInsensitive))
                return button->click();
        }
    }
    Pform::keyPressEvent(event);
}

} // namespace zepo
