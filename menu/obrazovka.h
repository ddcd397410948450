#pragma once

#include "core/firm_summary.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLayout;

namespace zepo {

class MenuHandler;

/// The desktop behind the agendas, with the firm's key figures and the notice of a newer version.
class Obrazovka : public QWidget {
public:
    explicit Obrazovka(MenuHandler& handler);
    /// Stops the threads that are still adding up figures, and waits for them, so that none outlives
    /// the window.
    ~Obrazovka() override;

    /// Reads the figures again. When they cannot be read the panel hides, without a message.
    ///
    /// Many years of books take a noticeable moment to add up, so a firm in a file is added up by a
    /// thread of its own, through a connection of its own, and the panel shows when the figures are
    /// there. Only the figures of the latest call are shown. When the firm closes, its threads stop
    /// before the close goes on, so that nothing of the desktop holds the closed firm's file; when a form
    /// opens they stop before it reads anything, and go on once the desktop is in view again. Figures of
    /// another firm or of another day are not shown meanwhile.
    void vypocti();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    /// What a thread hands back: it writes the figures, and the window reads them once the thread has
    /// finished. The mutex makes that order plain to the thread sanitizer, which cannot see Qt's own.
    struct Result;

    QLayout* makeFigures();
    /// `path` and `day` are the firm's file and the day that the figures are of.
    void showFigures(const std::optional<FirmSummary>& summary, const QString& path, QDate day);
    void takeFigures(Result& result, int generation, const QString& path, QDate day);
    /// Drops the figures on their way and stops the threads that add them up. Returns once the threads
    /// have let go of the firm; they need nothing of the window to end.
    void stopFigures();
    void showUpdateNotice();
    void followUpdateNotice();

    MenuHandler& m_handler;
    QWidget* m_panel;
    QLabel* m_firm;
    QLabel* m_date;
    QLabel* m_update;
    /// Counts the calls of vypocti() and of stopFigures().
    int m_generation = 0;
    /// Figures stopped for a form that opened, to be added up once the desktop is in view.
    bool m_stale = false;
    /// Whose figures, and of which day, the panel shows; empty while it shows none.
    QString m_shownPath;
    QDate m_shownDay;
    /// What the threads still running hand back.
    std::vector<std::shared_ptr<Result>> m_running;
    std::shared_ptr<const std::function<void()>> m_firmClosing;
};

} // namespace zepo
