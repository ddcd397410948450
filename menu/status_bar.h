#pragma once

#include <QWidget>

class QBoxLayout;
class QLabel;
class QProgressBar;

namespace zepo {

class MenuButton;
class MenuHandler;
class Pform;

/// The foot of the main window: a message, the progress bar, a button for each open agenda, the firm and the
/// year.
class StatusBar : public QWidget {
public:
    explicit StatusBar(MenuHandler& handler);

    /// What the control under the mouse is for. A working notice takes precedence.
    void showHint(const QString& text);
    void waitwind(const QString& text);
    /// `percent` is 0 to 100, or -1 for busy. An empty caption keeps the last one.
    void progressbar(const QString& caption, int percent);
    void endProgress();

    void showFirmName(const QString& name);
    void showYear();

private:
    MenuButton* addPanel(const QString& name, const QString& picture, const QString& procedure);
    void showMessage();
    void showAgendas();
    MenuButton* addAgenda(Pform& form);
    void showFirmCard();
    void showYearCard();

    MenuHandler& m_handler;
    QLabel* m_working;
    QLabel* m_message;
    QProgressBar* m_progress;
    QBoxLayout* m_agendaRow;
    QHash<const Pform*, MenuButton*> m_agendas;
    MenuButton* m_firm;
    MenuButton* m_year;
    QString m_hint;
    QString m_notice;
};

} // namespace zepo
