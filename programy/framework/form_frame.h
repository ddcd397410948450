#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

class QScrollArea;

namespace zepo {

class Pform;

/// What carries a form in the workspace. An agenda's frame is bare and fills the workspace; any other has a
/// title bar and a shadow, and can be moved and resized. A form too large for the workspace scrolls.
class FormFrame : public QWidget {
    Q_OBJECT

public:
    FormFrame(Pform& form, QWidget& workspace);

    /// Gives the frame its stored or natural geometry, kept inside the workspace.
    void place();
    void reveal(QWidget& widget);
    /// Stores the placement and gives the form back, hidden and without a parent.
    void releaseForm();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// Qt would move the focus on in an agenda that is being covered; it is to stay where the user left it.
    bool focusNextPrevChild(bool /*next*/) override { return true; }
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Drag {
        Qt::Edges edges; ///< none: the whole window moves
        QPoint start;
        QRect geometry;
    };

    QWidget* makeTitleBar();
    QSize decoration() const;
    QSize naturalSize() const;
    QSize smallestSize() const;
    QRect room() const;
    Qt::Edges edgesAt(QPoint position) const;
    QRect dragged(QPoint offset) const;

    Pform& m_form;
    QScrollArea* m_scroller;
    QWidget* m_titleBar = nullptr;
    /// Where the user has put the window, now or in an earlier run.
    std::optional<QRect> m_chosen;
    std::optional<Drag> m_drag;
};

} // namespace zepo
