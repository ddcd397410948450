#include "menu/hot_keys.h"

#include "menu/menu_handler.h"
#include "menu/menu_tool_bar.h"
#include "menu/page_view.h"
#include "programy/framework/pform.h"
#include "programy/framework/workspace.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QShortcut>
#include <QTabBar>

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

/// The letter that a caption underlines, as `keyLetter` gives it; empty when it underlines none.
QString underlinedLetter(const QString& caption)
{
    for (qsizetype at = caption.indexOf(u'&'); at >= 0 && at + 1 < caption.size();
         at = caption.indexOf(u'&', at + 2)) {
        if (caption[at + 1] != u'&')
            return keyLetter(caption.mid(at + 1, 1));
    }
    return {};
}

/// Whether a page, button, group or label of the form underlines the letter that Alt goes with, or the form
/// has a key of its own for it. A form's own keys come first: the menu's tabs have theirs wherever the form
/// has none.
bool formTakes(const QWidget& form, const QKeyEvent& key)
{
    if (key.modifiers() != Qt::AltModifier || key.key() < Qt::Key_A || key.key() > Qt::Key_Z)
        return false;
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(key.key())));
    for (const QShortcut* shortcut : form.findChildren<QShortcut*>()) {
        if (shortcut->isEnabled() && shortcut->key() == pressed)
            return true;
    }
    const QString letter(QChar(key.key()));
    const auto usable = [&](const QWidget& widget) {
        return widget.isEnabled() && widget.isVisibleTo(&form);
    };
    for (const QTabBar* pages : form.findChildren<QTabBar*>()) {
        for (int page = 0; usable(*pages) && page < pages->count(); ++page) {
            if (pages->isTabEnabled(page) && underlinedLetter(pages->tabText(page)) == letter)
                return true;
        }
    }
    for (const QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
        if (usable(*button) && underlinedLetter(button->text()) == letter)
            return true;
    }
    for (const QGroupBox* group : form.findChildren<QGroupBox*>()) {
        if (usable(*group) && group->isCheckable() && underlinedLetter(group->title()) == letter)
            return true;
    }
    for (const QLabel* label : form.findChildren<QLabel*>()) {
        if (label->buddy() && usable(*label->buddy()) && underlinedLetter(label->text()) == letter)
            return true;
    }
    return false;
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
    if (const Pform* form = m_handler.workspace().activeForm(); form && formTakes(*form, key))
        return nullptr;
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
    // Esc while the key letters are shown only leaves them: the form in front stays open.
    if (m_handler.activemenu() && key.key() == Qt::Key_Escape && !(key.modifiers() & ~Qt::KeypadModifier)) {
        m_handler.setActivemenu(false);
        return true;
    }
    const QString letter = plainLetter(key);
    if (m_handler.activemenu() && !letter.isEmpty() && m_bar.shownPage().chooseByLetter(letter))
        return true;
    m_handler.setActivemenu(false);
    return false;
}

} // namespace zepo
