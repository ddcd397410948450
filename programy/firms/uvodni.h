#pragma once

#include <QWidget>

namespace zepo {

/// The splash screen. It is a window of its own, as the main window is still hidden.
class Uvodni : public QWidget {
    Q_OBJECT

public:
    /// Fades in over the place where the main window will be; where windows have no opacity it just shows.
    explicit Uvodni(const QWidget& mainWindow);

    /// Stays for a second, or until a key or a click, and fades out.
    void release();

Q_SIGNALS:
    void dismissed();

protected:
    void keyPressEvent(QKeyEvent* /*event*/) override { Q_EMIT dismissed(); }
    void mousePressEvent(QMouseEvent* /*event*/) override { Q_EMIT dismissed(); }

private:
    void fade(int from, int to);
};

} // namespace zepo
