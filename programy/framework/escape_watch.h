#pragma once

#include <QElapsedTimer>
#include <QObject>

namespace zepo {

/// For work that the user may stop with Esc while it runs in the window's own thread. Each look takes in
/// what has come from the window system and lets the window paint itself; the user's other input is set
/// aside then, and a close of the window refused. Between looks, the window is as it always is, so that
/// the work may ask the user a question.
class EscapeWatch : public QObject {
public:
    EscapeWatch();

    /// Looks at once, and then at most ten times a second, and says whether Esc has been pressed in a look
    /// so far. Cheap enough to call between any two steps.
    bool wasPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QElapsedTimer m_sinceLook;
    bool m_isPressed = false;
    bool m_isLooking = false;
};

} // namespace zepo
