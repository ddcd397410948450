/*
 * Lays out one tab's page as buttons and chooses among them by click or by letter. The constructor
 * passes items through addButton(), which records them in m_entries; refresh() and
 * chooseByLetter() work from that list. An item with children opens a pop-up, another one is run
 * by the MenuHandler.
 */
#include "menu/page_view.h"

#include "menu/menu_button.h"
#include "menu/menu_handler.h"
#include "menu/rule.h"
#include "platform/text.h"
#include "programy/framework/icons.h"
#include "programy/framework/pform.h"
#include "programy/framework/workspace.h"

#include <QGridLayout>

#include <ranges>

namespace zepo {

PageView::PageView(const MenuPage& page, MenuHandler& handler) : m_handler(handler)
{
    setObjectName(page.name);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(5, 4, 0, 4);
    row->setSpacing(3);
    for (const MenuItems& group : page.groups) {
        // Compared by address, so a rule stands before each group but the first; the loop must go
        // by reference for this to work.
        if (&group != &page.groups.front())
            row->addWidget(makeRule(Qt::Vertical));
        auto* grid = new QGridLayout;
        grid->setSpacing(1);
        int cell = 0;
        for (const MenuItem& item : group) {
            // Fills two rows column by column: cells 0, 1 and 2 land at row 0 column 0, row 1
            // column 0 and row 0 column 1.
            grid->addWidget(addButton(item), cell % 2, cell / 2, Qt::AlignTop);
            ++cell;
        }
        // The navigation row takes the next free cell of the last group: after three items `cell`
        // is 3, which is row 1, column 1.
        if (&group == &page.groups.back() && !page.navigace.empty())
            grid->addLayout(addNavigace(page.navigace), cell % 2, cell / 2);
        row->addLayout(grid);
    }
    row->addStretch();
}

MenuButton* PageView::addButton(const MenuItem& item)
{
    auto* button = new MenuButton(item);
    button->setObjectName(itemId(objectName(), item));
    if (item.keyText.isEmpty())
        button->setToolTip(item.onkeylabel());
    if (!item.children.empty())
        button->setArrow(Qt::DownArrow);

    const Entry entry{item, button};
    connect(button, &MenuButton::clicked, this, [this, entry] {
        if (entry.item.children.empty())
            m_handler.chooseLater(entry.item);
        else
            openSubMenu(entry);
    });
    // The order of entries is the order of layout, and it settles which item wins when two share a
    // letter.
    m_entries.push_back(entry);
    return button;
}

QLayout* PageView::addNavigace(const MenuItems& items)
{
    auto* row = new QHBoxLayout;
    for (const MenuItem& item : items) {
        // Made by addButton() like the others, so these are refreshed and answer to their letters
        // too, though the caption moves to the tool tip.
        MenuButton* button = addButton(item);
        button->setCaption({});
        button->setToolTip(item.caption);
        row->addWidget(button);
    }
    return row;
}

void PageView::openSubMenu(const Entry& entry)
{
    // The button's name becomes the menu's, so the names of the sub-items continue it. The header
    // also makes showPopup() highlight the first enabled item, ready for the keyboard.
    m_handler.showPopup(entry.button->objectName(), entry.item.children,
                        entry.button->mapToGlobal(QPoint(0, -4)), entry.item.plainCaption());
}

void PageView::refresh()
{
    const Pform* active = m_handler.workspace().activeForm();
    const bool hasLinks = active && active->ecmdodkazyactiv();
    // Each page remembers the last answer it saw, so one that was hidden during a change still
    // swaps its icon at its next refresh.
    const bool linksChanged = std::exchange(m_hasLinks, hasLinks) != hasLinks;
    for (const auto& [item, button] : m_entries) {
        button->setEnabled(item.isEnabled(m_handler.workspace()));
        button->setHotLetterShown(m_handler.activemenu());
        if (linksChanged && item.picture == "sponka")
            button->setIcon(icon(hasLinks ? "sponkaz" : "sponka"));
    }
}

// Expects a letter as keyLetter() gives it: labels are in upper case, and an empty string would
// match an item that has no hot letter.
bool PageView::chooseByLetter(const QString& letter)
{
    const auto firstWith = [&](const auto& sameLetter) {
        // Disabled items are passed over, so a letter shared by two items goes to the enabled one.
        return std::ranges::find_if(m_entries, [&](const Entry& entry) {
            return sameLetter(entry.item.onkeylabel()) && entry.item.isEnabled(m_handler.workspace());
        });
    };
    // The letter as typed first, so that "Ú" is not taken by an item that underlines "U"; a letter that no
    // item underlines then chooses the one whose letter it is without the accent, as "C" chooses "Číselníky".
    auto found = firstWith([&](const QString& label) { return label == letter; });
    if (found == m_entries.end())
        found = firstWith(
            [&](const QString& label) { return withoutDiacritics(label) == withoutDiacritics(letter); });
    if (found == m_entries.end())
        return false;
    // Run at once, not through chooseLater(): no mouse button is held here. If the item opens a
    // modal form, this returns only after that form has closed.
    if (found->item.children.empty())
        m_handler.choose(found->item);
    else
        openSubMenu(*found);
    return true;
}

} // namespace zepo
