#pragma once

#include "menu/menu_content.h"

#include <QWidget>

class QLayout;

namespace zepo {

class MenuButton;
class MenuHandler;

/// The buttons of one page of the command bar.
class PageView : public QWidget {
public:
    PageView(const MenuPage& page, MenuHandler& handler);

    /// Asks every item whether it is enabled.
    void refresh();
    /// Chooses the enabled item with this key letter, of two the first one; a letter with an accent is a
    /// letter of its own. False when there is none.
    bool chooseByLetter(const QString& letter);

private:
    struct Entry {
        MenuItem item;
        MenuButton* button;
    };

    MenuButton* addButton(const MenuItem& item);
    QLayout* addNavigace(const MenuItems& items);
    void openSubMenu(const Entry& entry);

    MenuHandler& m_handler;
    std::vector<Entry> m_entries;
    bool m_hasLinks = false;
};

} // namespace zepo
