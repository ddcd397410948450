#include "menu/hot_keys.h"

#include "menu/menu_handler.h"
#include "menu/menu_tool_bar.h"
#include "menu/page_view.h"

#include <QApplication>
#include <QKeyEvent>

namespace zepo {
namespace {

/// Shift and the dead keys of Czech letters only prepare the key that follows.
bool isPrefixKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_AltGr
           || key == Qt::Key_Meta || key == Qt::Key_Dead_Acute || key == Qt::Key_Dead_Caron;
}

/// The key letter, or empty when the key is no plain letter.
QString plainLetter(const QKeyEvent& key)
{
    const bool plain = !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    return plain && !key.text().isEmpty() && key.text().front().isLetter() ? keyLetter(key.text())
                                                                           : QString();
}

} // namespace

HotKeys::HotKeys(MenuHandler& handler, MenuToolBar& bar, MenuItems items)
    : QObject(&bar), m_handler(handler), m_bar(bar), m_items(std::move(items))
{
    qApp->installEventFilter(this);
}

bool HotKeys::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress)
        m_handler.setActivemenu(false);
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != m_bar.window())
        return false;

    const auto& key = *static_cast<QKeyEvent*>(event);
    if (type == QEvent::KeyPress)
        return press(key);
    // Claim the key before a button's mnemonic does.
    if (!itemFor(key) && (!m_handler.activemenu() || plainLetter(key).isEmpty()))
        return false;
    event->accept();
    return true;
}

const MenuItem* HotKeys::itemFor(const QKeyEvent& key) const
{
    const QKeySequence pressed(QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
    const auto found = std::ranges::find_if(m_items, [&](const MenuItem& item) {
        return item.hotKey == pressed && item.isEnabled(m_handler.workspace());
    });
    return found == m_items.end() ? nullptr : &*found;
}

bool HotKeys::press(const QKeyEvent& key)
{
    if (isPrefixKey(key.key()))
        return false;
    if (const MenuItem* item = itemFor(key)) {
        m_handler.choose(*item);
        return true;
    }
    const QString letter = plainLetter(key);
    if (m_handler.activemenu() && !letter.isEmpty() && m_bar.shownPage().chooseByLetter(letter))
        return true;
    m_handler.setActivemenu(false);
    return false;
}

} // namespace zepo
