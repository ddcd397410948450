#pragma once

#include <QWidget>

#include <memory>

namespace zepo {

class Context;
class FormRegistry;
class MenuHandler;
class MenuToolBar;
class Obrazovka;
class StatusBar;
class WindowDialogue;
class Workspace;

/// The program's window: the command bar, the workspace and the status bar. It is the context's dialogue
/// while it lives.
///
/// Besides the forms, its menus call these procedures of the registry: "OtevriFirmu", "OtevriObdobi",
/// "reorganizace" and "konec". Closing the window also only calls "konec".
class MainWindow : public QWidget {
public:
    MainWindow(Context& context, const FormRegistry& registry);
    ~MainWindow() override;

    Workspace& workspace() const { return *m_workspace; }
    WindowDialogue& dialogue() const { return *m_dialogue; }

    /// Call it whenever the open firm, its record or the year has changed.
    void showFirm();
    /// Names a firm in the status bar that is only being worked on, such as during the backups at exit.
    void showFirmName(const QString& name);
    void selectFirstTab();

    void restorePlacement();
    void storePlacement() const;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void connectDialogue();
    void showActiveForm();
    void showRightClickMenu(const QString& name, QPoint position);

    Workspace* m_workspace;
    std::unique_ptr<WindowDialogue> m_dialogue;
    MenuHandler* m_handler;
    MenuToolBar* m_bar;
    Obrazovka* m_desktop;
    StatusBar* m_status;
};

} // namespace zepo
