/*
 * Builds the command bar and keeps it in step with the workspace. The constructor fills the strip
 * and the stacked pages, then selects the first tab. Afterwards changes of the workspace, of the
 * keyboard's owner and of the tab all end in refresh(), which picks the page and enables what can
 * be used. Clicks on the Start and help buttons go to the MenuHandler, while a tab is switched
 * here by clickTab(). hotKeyItems() gathers the items that have keys.
 */
#include "menu/menu_tool_bar.h"

#include "core/context.h"
#include "menu/items.h"
#include "menu/menu_button.h"
#include "menu/menu_handler.h"
#include "menu/page_view.h"
#include "menu/rule.h"
#include "menu/search_box.h"
#include "menu/start_menu.h"
#include "programy/framework/workspace.h"

#include <QBoxLayout>
#include <QStackedLayout>

namespace zepo {
namespace {

// Depth first, an item before its children, so keys inside sub-menus are found without the
// sub-menu being opened.
void collectHotKeys(const MenuItems& items, MenuItems& found)
{
    for (const MenuItem& item : items) {
        if (!item.hotKey.isEmpty())
            found.push_back(item);
        collectHotKeys(item.children, found);
    }
}

} // namespace

MenuToolBar::MenuToolBar(MenuHandler& handler)
    : m_handler(handler), m_pages(new QStackedLayout), m_search(new SearchBox(handler.workspace()))
{
    setObjectName("omenu");
    setContextMenuPolicy(Qt::PreventContextMenu);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setBackground(this, Barva::shpBackColor);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addLayout(m_pages);
    // makeStrip() also fills m_tabs and m_pages through addTab(). It runs once m_pages sits in
    // this widget's layout, so that the pages get their parent; index 0 then puts the strip above
    // them.
    column->insertWidget(0, makeStrip());
    column->addWidget(makeRule(Qt::Horizontal));

    connect(&handler.workspace(), &Workspace::stateChanged, this, &MenuToolBar::refresh);
    connect(&handler, &MenuHandler::activemenuChanged, this, &MenuToolBar::refresh);
    connect(&handler, &MenuHandler::firstTabWanted, this, [this] { clickTab(0); });
    clickTab(0);
}

QWidget* MenuToolBar::makeStrip()
{
    auto* strip = new QWidget;
    setBackground(strip, Barva::MenuBackColor);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(5, 3, 5, 0);
    row->setSpacing(1);

    // startItem() looks at m_start only when the item runs, so it can be made before the button
    // exists.
    m_start = makeButton(startItem(), "btnStart", true);
    m_start->setToolTip("Start (Alt+S)");
    row->addWidget(m_start, 0, Qt::AlignVCenter);
    row->addSpacing(5);
    for (const MenuTab& tab : menuTabs())
        row->addWidget(addTab(tab));
    row->addSpacing(5);
    row->addStretch();
    row->addWidget(m_search, 1);
    row->addSpacing(3);

    MenuButton* help = makeButton(items::napoveda(), "Helpitem1", false);
    help->setCaption({});
    row->addWidget(help, 0, Qt::AlignVCenter);
    return strip;
}

MenuButton* MenuToolBar::makeButton(const MenuItem& item, const QString& name, bool start)
{
    auto* button = new MenuButton(item, start ? MenuButton::Shape::Start : MenuButton::Shape::Strip);
    button->setObjectName(name);
    button->setPadding({start ? 10 : 5, 3});
    connect(button, &MenuButton::clicked, this, [this, item] { m_handler.chooseLater(item); });
    return button;
}

MenuButton* MenuToolBar::addTab(const MenuTab& content)
{
    // The position this tab is about to take in m_tabs. The click keeps it by value: the first tab
    // has index 0 and the name "MenuItem001".
    const int index = static_cast<int>(m_tabs.size());
    auto* button = new MenuButton(MenuButton::Shape::Tab);
    button->setObjectName(QString::asprintf("MenuItem%03d", index + 1));
    button->setCaption(content.caption);
    button->setToolTip(content.key);
    button->setStatusTip(content.status);
    button->setPadding({11, 6});
    button->setCheckable(true);
    button->setHotLetterShown(true);
    connect(button, &MenuButton::clicked, this, [this, index] { clickTab(index); });

    PageView* page = addPage(content.page);
    // Without a page of its own for double entry the tab points to the same page twice, so
    // refresh() can pick either pointer without a null check.
    m_tabs.push_back(
        {content, button, page, content.doubleEntryPage ? addPage(*content.doubleEntryPage) : page});
    return button;
}

PageView* MenuToolBar::addPage(const MenuPage& page)
{
    auto* view = new PageView(page, m_handler);
    m_pages->addWidget(view);
    return view;
}

MenuItem MenuToolBar::startItem()
{
    // The place is worked out when the item runs, so it follows the window: under a button 24
    // pixels high the menu opens 27 below its top.
    const auto open = [this](Workspace&) {
        (new StartMenu(m_handler, window()))->popup(m_start->mapToGlobal(QPoint(0, m_start->height() + 3)));
    };
    return MenuItem{
        "Start", "start",
        "Start umožní otevírat firmy, účetní období, zálohovat data, provádět údržbu a nastavení programu",
        open}
        .withKey("Alt+S");
}

MenuItem MenuToolBar::searchItem()
{
    // With no forms named and overModal() set, isEnabled() comes down to the tcmdfind rule alone.
    return MenuItem{.run = [this](Workspace&) { m_search->start(); },
                    .enabled = items::ecmd(Command::tcmdfind)}
        .withKey("Ctrl+F")
        .overModal();
}

void MenuToolBar::refresh()
{
    const Workspace& workspace = m_handler.workspace();
    const Tab& selected = m_tabs[m_selected];
    for (const Tab& tab : m_tabs)
        tab.button->setChecked(&tab == &selected);
    // The page is switched first, because shownPage() is whatever is current. Pages out of view
    // are not refreshed; they catch up when they are next shown.
    m_pages->setCurrentWidget(workspace.context().isDoubleEntry() ? selected.doubleEntryPage : selected.page);
    shownPage().refresh();
    m_start->setEnabled(!workspace.hasModal());

    const bool searchable = !m_handler.activemenu() && items::ecmd(Command::tcmdfind)(workspace);
    // Focus goes to the form before the box is disabled, else Qt would pass it on to the next
    // widget in the tab order.
    if (!searchable && m_search->hasFocus())
        m_handler.workspace().focusActiveForm();
    m_search->setEnabled(searchable);
}

void MenuToolBar::clickTab(int index)
{
    m_selected = index;
    // Signals only if the flag changes, and m_selected is already set for the refresh() that
    // follows from it. When the menu had the keyboard before, no signal comes, hence the direct
    // call below.
    m_handler.setActivemenu(true);
    refresh();
}

PageView& MenuToolBar::shownPage() const
{
    // The cast holds because addPage() is the one place that adds to m_pages, and it adds a
    // PageView.
    return *static_cast<PageView*>(m_pages->currentWidget());
}

// The start, search and tab items capture this tool bar, so the list must not be used after it is
// gone.
MenuItems MenuToolBar::hotKeyItems()
{
    MenuItems found{startItem(), searchItem(), items::command(Command::tcmdfindnext), items::napoveda(),
                    items::konec()};
    for (int index = 0; const Tab& tab : m_tabs) {
        // The index is captured by value, as the loop goes on counting. Run through choose(),
        // which takes the keyboard from the menu first, clickTab() then gives it back.
        const auto click = [this, index](Workspace&) { clickTab(index); };
        found.push_back(MenuItem{.run = click}.withKey(tab.content.key).overModal());
        for (const MenuItems& group : tab.content.page.groups)
            collectHotKeys(group, found);
        ++index;
    }
    return found;
}

} // namespace zepo
