/*
 * Passes each change of its text to the workspace and runs the search in the active form on Enter
 * or a click on the magnifier. Both routes end in search(), which returns the focus to the form
 * before sending it tcmdfind.
 */
#include "menu/search_box.h"

#include "programy/framework/icons.h"
#include "programy/framework/pform.h"
#include "programy/framework/workspace.h"

#include <QAction>
#include <QKeyEvent>

namespace zepo {

SearchBox::SearchBox(Workspace& workspace) : m_workspace(workspace)
{
    setObjectName("txtSearch");
    setAccessibleName("Hledat");
    setPlaceholderText("Hledat");
    setToolTip("Ctrl+F");
    setStatusTip("Vyhledá první výskyt ve všech rádcích a sloupcích");
    setFocusPolicy(Qt::ClickFocus);
    setMaximumWidth(fontMetrics().averageCharWidth() * 34);

    const QAction* magnifier = addAction(icon("search"), TrailingPosition);
    // Queued, so the focus moves only after the click on the icon has been handled.
    connect(magnifier, &QAction::triggered, this, &SearchBox::search, Qt::QueuedConnection);
    connect(this, &QLineEdit::textChanged, &workspace, &Workspace::setSearchText);
    connect(&workspace, &Workspace::searchStarted, this, &SearchBox::start);
}

void SearchBox::start(const QString& typed)
{
    // Replaces earlier text, so an empty argument clears the box, and reaches the workspace
    // through textChanged.
    setText(typed);
    setFocus();
}

void SearchBox::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return search();
    case Qt::Key_Escape:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return m_workspace.focusActiveForm();
    default:
        return QLineEdit::keyPressEvent(event);
    }
}

void SearchBox::search()
{
    m_workspace.focusActiveForm();
    if (Pform* active = m_workspace.activeForm())
        active->tcmd(Command::tcmdfind);
}

} // namespace zepo
