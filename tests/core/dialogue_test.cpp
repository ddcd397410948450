/*
 * Follows what a window is told while tasks with progress bars run inside one another. Progress
 * shows its bar when created, reports through advance and takes it away when destroyed, so the
 * nested blocks of the test set the order of events.
 */
#include "core/dialogue.h"

#include <gtest/gtest.h>

namespace zepo {
namespace {

/// Notes what the status bar would be told.
struct StatusLine : Dialogue {
    QStringList shown;

    Button messagebox(const Message&) override { return Button::Storno; }
    void notice(const QString&) override {}
    void waitwind(const QString& text) override { shown << "text " + text; }
    void progressbar(const QString& caption, int percent) override
    {
        shown << QString("bar %1 %2%").arg(caption).arg(percent);
    }
    void endProgress() override { shown << "no bar"; }
};

TEST(Progress, WhenATaskWithinATaskEndsTheBarOfTheEnclosingOneComesBack)
{
    StatusLine window;
    StatusLine otherWorkstation;
    {
        Progress outer(window, "Optimalizuji data");
        outer.advance(1, 4);
        {
            Progress inner(window, "Aktualizuji související záznamy...");
            inner.advance(1, 2);
            const Progress elsewhere(otherWorkstation, "Komprimuji soubor");
        }
        outer.advance(3, 4);
    }
    // A step sends an empty caption, hence the two blanks. When the inner bar ends, the outer one
    // must therefore be sent again with its caption and its last 25 %. Bars nest for each dialogue
    // apart, so the other workstation simply loses its own.
    EXPECT_EQ(window.shown, QStringList({"bar Optimalizuji data 0%", "bar  25%",
                                         "bar Aktualizuji související záznamy... 0%", "bar  50%",
                                         "bar Optimalizuji data 25%", "bar  75%", "no bar"}));
    EXPECT_EQ(otherWorkstation.shown, QStringList({"bar Komprimuji soubor 0%", "no bar"}));
}

} // namespace
} // namespace zepo
