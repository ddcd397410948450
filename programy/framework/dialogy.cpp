/*
 * The common frame of small modal questions. The constructor makes the two buttons, and a derived
 * class then passes its controls to setBody(), which stacks head, body and buttons. OK closes with
 * true once check() agrees, and ask() reads that result.
 */
#include "programy/framework/dialogy.h"

#include "programy/framework/dialog_bands.h"
#include "programy/framework/icons.h"
#include "programy/framework/theme.h"
#include "programy/framework/workspace.h"

#include <QLabel>

namespace zepo {

Dialogy::Dialogy(const Opening& opening, Head head)
    : Pform(opening, Kind::Modal),
      ui(*this),
      m_head(std::move(head)),
      m_ok(ui.button("&OK",
                     [this] {
                         if (check())
                             closeWith(true);
                     })),
      m_storno(stornoButton(*this, "&Storno"))
{
    setWindowTitle(m_head.caption);
    setWindowIcon(icon(m_head.picture));
    setWindowStyle({.closeBox = false, .resizable = false, .characters = {64, 0}});
    setRightClickMenu({});
    // F1 explains the question where the form that asks it is explained.
    if (const Pform* caller = opening.workspace.activeForm())
        setHelpId(caller->helpId());
    setNavratovykod(false);
    // Until setBody() lays the buttons out they are in no layout, so the form is made their parent
    // here.
    m_ok.picture("ok").setParent(this);
    m_storno.setParent(this);
    setDefaultButton(m_ok);
}

void Dialogy::setBody(QWidget& body)
{
    // Without a context the head holds the instruction alone.
    QWidget* explanation = m_head.context.isEmpty() ? nullptr : &note(m_head.context);
    setContent(bands({headBand(icon(m_head.picture), note(m_head.instruction), {explanation}),
                      band(Look::DialogMiddle, body), buttonBand({stretch(), m_ok, m_storno})}),
               false);
}

} // namespace zepo
