#pragma once

#include "core/firm_summary.h"

#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QLayout;

namespace zepo {

class MenuHandler;

/// The desktop behind the agendas, with the firm's key figures and the notice of a newer version.
class Obrazovka : public QWidget {
public:
    explicit Obrazovka(MenuHandler& handler);
    /// Waits for the threads that are still adding up figures, so that none outlives the window.
    ~Obrazovka() override;

    /// Reads the figures again. When they cannot be read the panel hides, without a message.
    ///
    /// Many years of books take a noticeable moment to add up, so a firm in a file is added up by a
    /// thread of its own, through a connection of its own, and the panel shows when the figures are
    /// there. Only the figures of the latest call are shown.
    void vypocti();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    /// What a thread hands back: it writes the figures, and the window reads them once the thread has
    /// finished. The mutex makes that order plain to the thread sanitizer, which cannot see Qt's own.
    struct Result;

    QLayout* makeFigures();
    void showFigures(const std::optional<FirmSummary>& summary);
    void takeFigures(Result& result, int generation);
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
