#pragma once

#include "core/firm_summary.h"

#include <QWidget>

#include <optional>

class QLabel;
class QLayout;

namespace zepo {

class MenuHandler;

/// The desktop behind the agendas, with the firm's key figures and the notice of a newer version.
class Obrazovka : public QWidget {
public:
    explicit Obrazovka(MenuHandler& handler);

    /// Reads the figures again. When they cannot be read the panel hides, without a message.
    ///
    /// Many years of books take a noticeable moment to add up, so a firm in a file is added up by a
    /// thread of its own, through a connection of its own, and the panel shows when the figures are
    /// there. Only the figures of the latest call are shown.
    void vypocti();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QLayout* makeFigures();
    void showFigures(const std::optional<FirmSummary>& summary);
    void showUpdateNotice();
    void followUpdateNotice();

    MenuHandler& m_handler;
    QWidget* m_panel;
    QLabel* m_firm;
    QLabel* m_date;
    QLabel* m_update;
    /// Counts the calls of vypocti().
    int m_generation = 0;
};

} // namespace zepo
