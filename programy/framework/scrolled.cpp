/*
 * Wraps a control in a frameless scroll area, limits its width and scrolls to whichever control
 * inside it gets the focus.
 */
#include "programy/framework/scrolled.h"

#include <QApplication>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zepo {
namespace {

class ScrolledPage : public QScrollArea {
protected:
    /// The form moves the focus, not the area, so the area's own step is skipped.
    bool focusNextPrevChild(bool next) override
    {
        return QWidget::focusNextPrevChild(next); // NOLINT(bugprone-parent-virtual-call)
    }
};

} // namespace

QWidget& scrolled(QWidget& content, int widest)
{
    // The page has no parent until setWidget() gives it to the area, which then owns it. The
    // returned area has no parent either, so the caller must place it.
    auto* box = new QVBoxLayout(new QWidget);
    box->setContentsMargins(0, 0, content.fontMetrics().averageCharWidth(), 0);
    box->addWidget(&content);
    // Takes up the spare height, so that the content stays at the top.
    box->addStretch();

    QWidget* page = box->parentWidget();
    page->setMaximumWidth(widest * content.fontMetrics().horizontalAdvance('0'));
    auto* area = new ScrolledPage;
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    area->setWidget(page);
    // With `area` as the context the connection ends when the area is deleted. Focus can be null
    // or lie outside the page, and then nothing scrolls.
    QObject::connect(qApp, &QApplication::focusChanged, area, [area, page](QWidget*, QWidget* focused) {
        if (focused && page->isAncestorOf(focused))
            area->ensureWidgetVisible(focused);
    });
    return *area;
}

} // namespace zepo
