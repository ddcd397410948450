/*
 * A pop-up with entries on the left and a stack of pages on the right, where an entry's index in
 * m_entries is also the index of its page. Mouse and keyboard both go through lightEntry and
 * lightCommand, which keep m_entry and m_command, the checked buttons and the status text in step.
 * The constructor builds everything, and popup() must then light the first entry, since the key
 * handling needs a lit one. Choosing a command closes the menu and passes the item to the handler.
 */
#include "menu/start_menu.h"

#include "menu/items.h"
#include "menu/menu_button.h"
#include "menu/menu_handler.h"
#include "menu/rule.h"
#include "programy/framework/icons.h"
#include "programy/framework/workspace.h"
#include "schema/builder.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>

namespace zepo {
namespace {

QLabel* makeLabel(const QString& text, Look look)
{
    auto* label = new QLabel(text);
    setLook(label, look);
    return label;
}

} // namespace

StartMenu::StartMenu(MenuHandler& handler, QWidget* parent)
    : QWidget(parent, Qt::Popup), m_handler(handler), m_pages(new QStackedLayout)
{
    setObjectName("StartMenu");
    setAttribute(Qt::WA_DeleteOnClose);
    // A click outside closes the menu and is not replayed to the widget below; on the Start button
    // a replayed click could open it again.
    setAttribute(Qt::WA_NoMouseReplay);
    setBackground(this, Barva::shpBackColor);

    auto* left = new QWidget;
    setBackground(left, Barva::StartBackColor);
    auto* row = new QHBoxLayout(this);
    // Leaves one pixel on each side for the frame drawn in paintEvent.
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(0);
    row->addWidget(left);
    row->addWidget(makeRule(Qt::Vertical));
    row->addLayout(m_pages);

    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(2);
    for (const StartEntry& entry : startEntries(handler.workspace().context())) {
        MenuButton* button = addEntry(entry.header);
        button->setArrow(Qt::RightArrow);
        button->setMinimumWidth(fontMetrics().averageCharWidth() * 26);
        connect(button, &MenuButton::clicked, this, [this, button] {
            // The entry must be lit first, because commands() reads m_entry. On a page without
            // enabled commands value(0) is null and the entry alone stays lit.
            lightEntry(button);
            lightCommand(commands().value(0));
        });
        column->addWidget(button);
        // Added in step with addEntry, which keeps the indices of entries and pages equal.
        m_pages->addWidget(makePage(entry));
    }
    column->addStretch();
    column->addWidget(makeRule(Qt::Horizontal));
    // The exit entry has no page, so it has to come after all the others or the indices would
    // shift.
    MenuButton* exit = addEntry(items::konec());
    chooseOnClick(exit, items::konec());
    column->addWidget(exit);
}

void StartMenu::popup(QPoint position)
{
    move(position);
    show();
    setFocus();
    lightEntry(m_entries.first());
}

MenuButton* StartMenu::addEntry(const MenuItem& item)
{
    auto* button = new MenuButton(item);
    button->setObjectName(itemId(objectName(), item));
    button->setCheckable(true);
    button->setIconSize(QSize(1, 1) * iconPixels(22));
    button->setPadding({8, 6});
    connect(button, &MenuButton::hovered, this, [this, button] { lightEntry(button); });
    m_entries.append(button);
    return button;
}

QWidget* StartMenu::makePage(const StartEntry& entry)
{
    auto* page = new QWidget;
    page->setObjectName(entry.name);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(8, 6, 8, 8);
    column->setSpacing(2);
    QLabel* header = makeLabel(entry.header.caption, Look::Heading);
    header->setContentsMargins(8, 8, 8, 8);
    column->addWidget(header);

    for (const MenuItem& item : entry.header.children) {
        if (item.isSeparator()) {
            column->addWidget(makeRule(Qt::Horizontal));
            continue;
        }
        auto* button = new MenuButton(item);
        button->setObjectName(itemId(entry.name, item));
        button->setCheckable(true);
        button->setPadding({8, 5});
        // Read once, while the page is built; an open menu does not follow later changes.
        button->setEnabled(item.isEnabled(m_handler.workspace()));
        // Over a disabled command the light goes out and the status text falls back to the
        // entry's.
        connect(button, &MenuButton::hovered, this,
                [this, button] { lightCommand(button->isEnabled() ? button : nullptr); });
        chooseOnClick(button, item);
        column->addWidget(button);
    }
    if (entry.header.children.empty())
        column->addWidget(makeAboutPanel(), 1);
    column->addStretch();
    return page;
}

QWidget* StartMenu::makeAboutPanel()
{
    auto* logo = new QPushButton(icon("zepo"), {});
    logo->setObjectName("Image2");
    logo->setAccessibleName("ZEPO");
    logo->setIconSize(QSize(1, 1) * iconPixels(64));
    logo->setFlat(true);
    logo->setFocusPolicy(Qt::NoFocus);
    // A plain click does nothing and leaves the menu open; with Ctrl held it opens the console
    // form.
    connect(logo, &QPushButton::clicked, this, [this] {
        if (!QApplication::keyboardModifiers().testFlag(Qt::ControlModifier))
            return;
        close();
        m_handler.chooseLater(items::form({}, "console", {}).when(items::closed({"console"})));
    });

    auto* panel = new QWidget;
    panel->setObjectName("oAplikaci");
    auto* column = new QVBoxLayout(panel);
    column->addStretch();
    for (QWidget* part :
         QWidgetList{logo, makeLabel("ZEPO 9", Look::Heading), new QLabel("Daňová evidence a účetnictví"),
                     makeLabel("Verze programu   " + dataVersion, Look::Muted)})
        column->addWidget(part, 0, Qt::AlignHCenter);
    column->addStretch(2);
    return panel;
}

void StartMenu::chooseOnClick(MenuButton* button, const MenuItem& item)
{
    // The item is copied into the lambda. With WA_DeleteOnClose, close() only schedules the
    // deletion, so m_handler can still be used after it.
    connect(button, &MenuButton::clicked, this, [this, item] {
        close();
        m_handler.chooseLater(item);
    });
}

void StartMenu::lightEntry(MenuButton* entry)
{
    m_entry = entry;
    for (MenuButton* button : m_entries)
        button->setChecked(button == entry);
    // With six pages the exit entry has index 6, which is not below the count, so the page shown
    // before stays.
    if (const auto index = m_entries.indexOf(entry); index < m_pages->count())
        m_pages->setCurrentIndex(static_cast<int>(index));
    // Puts out the command of the page just left and shows the status text of the new entry, so
    // m_entry must be set by now.
    lightCommand(nullptr);
}

void StartMenu::lightCommand(MenuButton* command)
{
    // Unchecking comes first so that lighting the same command again leaves it checked.
    if (m_command)
        m_command->setChecked(false);
    m_command = command;
    if (command)
        command->setChecked(true);
    showStatus((command ? command : m_entry)->statusTip());
}

StartMenu::Buttons StartMenu::commands() const
{
    // For the exit entry the index is past the last page, widget() returns null and the list is
    // empty.
    const QWidget* page = m_pages->widget(static_cast<int>(m_entries.indexOf(m_entry)));
    Buttons buttons = page ? page->findChildren<MenuButton*>() : Buttons();
    buttons.removeIf([](const MenuButton* button) { return !button->isEnabled(); });
    return buttons;
}

void StartMenu::step(int direction)
{
    const auto neighbour = [direction](const Buttons& buttons, MenuButton* current) {
        // Wraps round at both ends. Among seven entries, down from the last is (6 + 1 + 7) % 7 = 0
        // and up from the first is (0 - 1 + 7) % 7 = 6; adding the size avoids a negative
        // remainder.
        return buttons[(buttons.indexOf(current) + direction + buttons.size()) % buttons.size()];
    };
    if (m_command)
        lightCommand(neighbour(commands(), m_command));
    else
        lightEntry(neighbour(m_entries, m_entry));
}

void StartMenu::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Tab:
        return step(1);
    case Qt::Key_Up:
    case Qt::Key_Backtab:
        return step(-1);
    case Qt::Key_Left:
        return lightCommand(nullptr);
    case Qt::Key_Right:
        return lightCommand(m_command ? m_command : commands().value(0));
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // On an entry with a page this lights its first enabled command; on the exit entry it
        // chooses it.
        return (m_command ? m_command : m_entry)->click();
    default:
        return QWidget::keyPressEvent(event);
    }
}

bool StartMenu::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // QWidget would spend Tab on moving the focus.
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    // Clears the status text however the menu was closed.
    if (event->type() == QEvent::Hide)
        showStatus({});
    return QWidget::event(event);
}

void StartMenu::showStatus(const QString& text)
{
    // The event Qt itself sends for status tips, so keyboard and mouse give the same hints. It
    // goes to the parent, so the menu must be made with one.
    QStatusTipEvent tip(text);
    QApplication::sendEvent(parentWidget(), &tip);
}

void StartMenu::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setPen(themeColour(Barva::border));
    // A one-pixel pen draws drawRect one pixel wider and higher than the rectangle; without the
    // adjustment the right and bottom lines would fall outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace zepo
