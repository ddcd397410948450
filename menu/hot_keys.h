#pragma once

#include "menu/menu_item.h"

#include <QObject>

class QKeyEvent;

namespace zepo {

class MenuHandler;
class MenuToolBar;

/// Sees every key of the main window before the focused control does. It takes a key only while its item is
/// enabled, so Ctrl+Z undoes typing in a form that has no links.
class HotKeys : public QObject {
public:
    HotKeys(MenuHandler& handler, MenuToolBar& bar, MenuItems items);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const MenuItem* itemFor(const QKeyEvent& key) const;
    bool press(const QKeyEvent& key);

    MenuHandler& m_handler;
    MenuToolBar& m_bar;
    MenuItems m_items;
};

} // namespace zepo
