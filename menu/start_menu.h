#pragma once

#include "menu/menu_content.h"

#include <QWidget>

class QStackedLayout;

namespace zepo {

class MenuButton;
class MenuHandler;

/// The pop-up behind the Start button: entries on the left, the lit entry's commands on the right.
/// It is made anew for each opening and deletes itself when it closes.
class StartMenu : public QWidget {
public:
    StartMenu(MenuHandler& handler, QWidget* parent);

    void popup(QPoint position);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    using Buttons = QList<MenuButton*>;

    MenuButton* addEntry(const MenuItem& item);
    QWidget* makePage(const StartEntry& entry);
    QWidget* makeAboutPanel();
    void chooseOnClick(MenuButton* button, const MenuItem& item);
    void lightEntry(MenuButton* entry);
    void lightCommand(MenuButton* command);
    /// The enabled commands of the lit entry.
    Buttons commands() const;
    void step(int direction);
    void showStatus(const QString& text);

    MenuHandler& m_handler;
    QStackedLayout* m_pages;
    Buttons m_entries;
    MenuButton* m_entry = nullptr;
    MenuButton* m_command = nullptr; ///< null while the keyboard is in the left column
};

} // namespace zepo
