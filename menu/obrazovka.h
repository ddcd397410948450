#pragma once

#include <QWidget>

class QLabel;
class QLayout;

namespace zepo {

class MenuHandler;

/// The desktop behind the agendas, with the firm's key figures and the notice of a newer version.
class Obrazovka : public QWidget {
public:
    explicit Obrazovka(MenuHandler& handler);

    /// Reads the figures again. When they cannot be read the panel hides, without a message.
    void vypocti();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QLayout* makeFigures();
    void showUpdateNotice();
    void followUpdateNotice();

    MenuHandler& m_handler;
    QWidget* m_panel;
    QLabel* m_firm;
    QLabel* m_date;
    QLabel* m_update;
};

} // namespace zepo
