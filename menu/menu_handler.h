#pragma once

#include "menu/menu_item.h"

#include <QObject>

class QMenu;

namespace zepo {

/// Runs the items of every menu, and knows whether the menu has the keyboard.
class MenuHandler : public QObject {
    Q_OBJECT

public:
    explicit MenuHandler(Workspace& workspace, QObject* parent);

    Workspace& workspace() const { return m_workspace; }

    /// While the menu has the keyboard, a plain letter chooses an item of the shown page.
    bool activemenu() const { return m_activemenu; }
    void setActivemenu(bool active);

    /// Runs the item if it is enabled. A modal form that it opens holds this call.
    void choose(const MenuItem& item);
    /// The same once the running event has returned: for clicks, so that no form opens under a held mouse
    /// button.
    void chooseLater(const MenuItem& item);

    /// Shows the items as a pop-up at a point of the screen, under a header if one is given.
    void showPopup(const QString& name, const MenuItems& items, QPoint position, const QString& header = {});

Q_SIGNALS:
    void activemenuChanged();
    /// An item with `prepnout` is about to run.
    void firstTabWanted();

private:
    void fill(QMenu& menu, const MenuItems& items, QMenu& root);

    Workspace& m_workspace;
    bool m_activemenu = false;
};

} // namespace zepo
