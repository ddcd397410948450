/*
 * Runs menu items and shows lists of them as pop-ups. A click comes in through chooseLater() and
 * reaches choose() from the event loop; there the item is checked against the workspace, the menu
 * gives up the keyboard and the item runs. showPopup() builds its menu with fill(), whose actions
 * lead back to chooseLater().
 */
#include "menu/menu_handler.h"

#include "programy/framework/guarded_application.h"
#include "programy/framework/icons.h"
#include "programy/framework/pform.h"
#include "programy/framework/workspace.h"

#include <QApplication>
#include <QMenu>
#include <QShortcut>
#include <QTimer>

namespace zepo {
namespace {

// A section header is itself a separator action, so it is stepped over; with nothing enabled no
// action is highlighted.
void selectFirstEnabled(QMenu& menu)
{
    const QList<QAction*> actions = menu.actions();
    const auto first = std::ranges::find_if(
        actions, [](const QAction* action) { return action->isEnabled() && !action->isSeparator(); });
    if (first != actions.end())
        menu.setActiveAction(*first);
}

} // namespace

MenuHandler::MenuHandler(Workspace& workspace, QObject* parent) : QObject(parent), m_workspace(workspace)
{
    // What is typed next belongs to the form that asks for it.
    connect(&workspace, &Workspace::modalStarting, this, [this] { setActivemenu(false); });
}

void MenuHandler::setActivemenu(bool active)
{
    if (std::exchange(m_activemenu, active) != active)
        Q_EMIT activemenuChanged();
}

void MenuHandler::choose(const MenuItem& item)
{
    // Asked at the moment of running: between a click and the delayed call a modal form may have
    // opened or the firm closed.
    if (!item.isEnabled(m_workspace))
        return;
    if (item.prepnout)
        Q_EMIT firstTabWanted();
    // Must follow firstTabWanted(): the tool bar answers it with clickTab(0), which sets the flag,
    // and the menu would keep the keyboard while the item runs.
    setActivemenu(false);
    runGuarded([&] { item.run(m_workspace); });
}

void MenuHandler::chooseLater(const MenuItem& item)
{
    // The closure holds its own copy, as the caller's item may be gone by then; with the handler
    // as context the call is dropped if the handler is deleted first.
    QTimer::singleShot(0, this, [this, item] { choose(item); });
}

void MenuHandler::showPopup(const QString& name, const MenuItems& items, QPoint position,
                            const QString& header)
{
    setActivemenu(false);
    if (items.empty())
        return;
    auto* menu = new QMenu(m_workspace.window());
    menu->setObjectName(name);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    connect(menu, &QMenu::hovered, this,
            [this](QAction* action) { action->showStatusText(m_workspace.window()); });
    // An action without a status tip clears the text that the last hovered item left.
    connect(menu, &QMenu::aboutToHide, this, [this] { QAction().showStatusText(m_workspace.window()); });
    if (!header.isEmpty())
        menu->addSection(header);
    fill(*menu, items, *menu);
    menu->popup(position);
    if (!header.isEmpty())
        selectFirstEnabled(*menu);
}

/// QMenu itself drops the separators that would stand first, last or side by side.
void MenuHandler::fill(QMenu& menu, const MenuItems& items, QMenu& root)
{
    for (const MenuItem& item : items) {
        if (item.isSeparator()) {
            menu.addSeparator();
            continue;
        }
        if (!item.isPresent(m_workspace))
            continue;

        QAction* action =
            menu.addAction(item.keyText.isEmpty() ? item.caption : item.caption + '\t' + item.keyText);
        // A child menu takes its action's name, so the names chain: "&B" in the sub-menu "A.NOVÝ"
        // becomes "A.NOVÝ.B".
        action->setObjectName(itemId(menu.objectName(), item));
        action->setIcon(item.picture.isEmpty() ? QIcon() : icon(item.picture));
        action->setStatusTip(item.status);
        action->setEnabled(item.isEnabled(m_workspace));
        if (!item.hotKey.isEmpty() && action->isEnabled())
            new QShortcut(item.hotKey, &menu, action, &QAction::trigger);
        connect(action, &QAction::triggered, this, [this, item, &root] {
            root.close();
            chooseLater(item);
        });
        if (!item.children.empty()) {
            auto* child = new QMenu(&menu);
            child->setObjectName(action->objectName());
            fill(*child, item.children, root);
            action->setMenu(child);
        }
    }
}

} // namespace zepo
