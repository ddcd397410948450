#pragma once

#include "menu/menu_item.h"

#include <optional>

namespace zepo {

class Context;

/// What a tab shows: groups of items, each laid out in columns of two.
struct MenuPage {
    QString name;
    std::vector<MenuItems> groups;
    /// Picture-only buttons that share the cell after the last item.
    MenuItems navigace = {};
};

struct MenuTab {
    QString caption;
    QString key;
    QString status;
    MenuPage page;
    /// Stands in for `page` in a firm that keeps double-entry books.
    std::optional<MenuPage> doubleEntryPage = {};
};

/// An entry of the Start menu's left column; the children of `header` are its page.
struct StartEntry {
    QString name;
    MenuItem header;
};

std::vector<MenuTab> menuTabs();
std::vector<StartEntry> startEntries(const Context& context);

} // namespace zepo
