#pragma once

#include "menu/menu_content.h"

#include <QWidget>

class QStackedLayout;

namespace zepo {

class MenuButton;
class MenuHandler;
class PageView;
class SearchBox;

/// The command bar: the Start button, the tabs with their pages, the search box and the help button.
class MenuToolBar : public QWidget {
public:
    explicit MenuToolBar(MenuHandler& handler);

    /// Shows the selected tab's page for the open firm, and asks its items whether they are enabled.
    void refresh();
    /// Selects the tab and gives the menu the keyboard.
    void clickTab(int index);
    PageView& shownPage() const;
    /// The items that a key chooses from anywhere, whichever page is shown.
    MenuItems hotKeyItems();

private:
    struct Tab {
        MenuTab content;
        MenuButton* button;
        PageView* page;
        PageView* doubleEntryPage;
    };

    QWidget* makeStrip();
    MenuButton* addTab(const MenuTab& content);
    PageView* addPage(const MenuPage& page);
    MenuButton* makeButton(const MenuItem& item, const QString& name, bool start);
    MenuItem startItem();
    MenuItem searchItem();

    MenuHandler& m_handler;
    QStackedLayout* m_pages;
    SearchBox* m_search;
    MenuButton* m_start = nullptr;
    std::vector<Tab> m_tabs;
    int m_selected = 0;
};

} // namespace zepo
