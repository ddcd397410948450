/*
 * Builds the common frame of modal editors: a body with a bar below it that carries the save and
 * cancel buttons. A derived editor hands its body to setBody, and a press of the save button calls
 * that editor's own ulozit.
 */
#include "programy/framework/editace.h"

#include "programy/framework/pcommand.h"
#include "programy/framework/theme.h"

#include <QLayout>

namespace zepo {

Editace::Editace(const Opening& opening)
    : Pform(opening, Kind::Modal),
      m_save(*new Pcommand(*this, "&Uložit", [this] { ulozit(); })),
      m_storno(stornoButton(*this))
{
    setWindowTitle("Editace");
    m_save.picture("save").tip("Uloží data a uzavře formulář").setParent(this);
    m_storno.tip("Uzavře formulář bez uložení změn dat")
        .status("Uzavře formulář bez uložení dat")
        .setParent(this);
    setLook(&m_save, Look::Primary);
}

void Editace::setBody(QWidget& body, const Items& beside)
{
    Items buttons = beside;
    // The stretch takes up the spare width, so the caller's items keep to the left and these two
    // buttons to the right.
    buttons.insert(buttons.end(), {stretch(), m_save, m_storno});
    QWidget& bar = row(buttons);
    bar.setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QWidget& content = column({body, bar});
    // The buttons stay at the bottom of a window that the user has enlarged.
    content.layout()->setAlignment({});
    setContent(content);
}

// May be called again with false: saving is enabled and the other button loses its own palette.
void Editace::setViewOnly(bool viewOnly)
{
    m_save.setEnabled(!viewOnly);
    if (viewOnly)
        setLook(&m_storno, Look::Error);
    else
        m_storno.setPalette({});
}

bool Editace::refuse(const AnyField& field, const Message& message)
{
    focusField(field);
    messagebox(message);
    return false;
}

} // namespace zepo
