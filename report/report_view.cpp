/*
 * Lays the pages out in lines on a scrolling desk and paints those that meet the viewport. Every
 * measure derives from scale(): pitch() adds the gap to it, and deskSize() multiplies the pitch by
 * columns and lines. A change of arrangement or window size therefore goes through
 * updateScrollBars, which sets the ranges anew and returns to the page shown before.
 */
#include "report/report_view.h"

#include "platform/report/page_painter.h"
#include "programy/framework/theme.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace zepo {

namespace {

/// Around and between the pages, in pixels.
constexpr int gap = 14;

} // namespace

ReportView::ReportView(report::Pages pages) : m_pages(std::move(pages))
{
    setAccessibleName("Náhled sestavy");
    setFrameShape(NoFrame);
    // A bar that came and went would change the zoom that made it come.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setSingleStep(3 * gap);
    horizontalScrollBar()->setSingleStep(3 * gap);
}

// pagesAcross must be at least 1, since the measures divide by it. It is cut to the number of
// pages, so a single page is not fitted as if it had neighbours.
void ReportView::arrange(int pagesAcross, int zoom)
{
    m_across = std::min(pagesAcross, pageCount());
    m_zoom = zoom;
    updateScrollBars();
}

double ReportView::scale() const
{
    // A positive zoom is a percentage: 100 at 96 dpi gives 1.33 pixels to a point.
    if (m_zoom > 0)
        return m_zoom / 100.0 * logicalDpiX() / 72;
    const QSizeF paper = m_pages.front().size;
    // One gap precedes the first page and one follows each page across. With 1000 pixels, two
    // pages and paper 595 points wide, (986 / 2 - 14) / 595 gives about 0.8. The lower bound below
    // keeps the scale positive in a tiny window.
    const double byWidth = (double(viewport()->width() - gap) / m_across - gap) / paper.width();
    const double byHeight = (viewport()->height() - 2 * gap) / paper.height();
    return std::max(0.05, m_zoom == PageWidth ? byWidth : std::min(byWidth, byHeight));
}

QSize ReportView::pitch() const
{
    const QSizeF size = m_pages.front().size * scale();
    return {int(size.width()) + gap, int(size.height()) + gap};
}

QSize ReportView::deskSize() const
{
    // Rounds up, so that an incomplete last line counts: five pages, two across, make three lines.
    const int lines = (pageCount() + m_across - 1) / m_across;
    return {m_across * pitch().width() + gap, lines * pitch().height() + gap};
}

void ReportView::updateScrollBars()
{
    // Remembered first, because new ranges can move the bars, and scrollContentsBy would then
    // replace m_current.
    const int page = m_current;
    const QSize hidden = deskSize() - viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, hidden.width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, hidden.height()));
    verticalScrollBar()->setPageStep(std::min(viewport()->height(), pitch().height()));
    goToPage(page);
    viewport()->update();
}

void ReportView::goToPage(int number)
{
    const int page = std::clamp(number, 1, pageCount());
    verticalScrollBar()->setValue((page - 1) / m_across * pitch().height());
    setCurrentPage(page);
}

void ReportView::setCurrentPage(int number)
{
    // The signal goes out only on a real change, and m_current already holds the new number by
    // then.
    if (std::exchange(m_current, number) != number)
        Q_EMIT currentPageChanged();
}

void ReportView::scrollContentsBy(int /*dx*/, int dy)
{
    // The line under the middle of a page step counts as current. With a pitch of 800, a step of
    // 600 and the bar at 500, the sum is 800, which is already the second line. Sideways scrolling
    // leaves the page number alone.
    const int line = (verticalScrollBar()->value() + verticalScrollBar()->pageStep() / 2) / pitch().height();
    if (dy != 0)
        setCurrentPage(std::min(line * m_across + 1, pageCount()));
    viewport()->update();
}

void ReportView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), blend(themeColour(Barva::backform), Qt::black, 0.25));

    const QSize step = pitch();
    // A desk narrower than the viewport is centred; a wider one starts at the gap and is moved by
    // the bar.
    const int centring = std::max(0, viewport()->width() - deskSize().width()) / 2;
    const QPoint origin(gap + centring - horizontalScrollBar()->value(), gap - verticalScrollBar()->value());
    for (int index = 0; index < pageCount(); ++index) {
        const QRect paper(origin + QPoint(index % m_across * step.width(), index / m_across * step.height()),
                          step - QSize(gap, gap));
        if (!paper.intersects(viewport()->rect()))
            continue;
        painter.fillRect(paper, Qt::white);
        // Position, scale and clipping hold for one page; without save and restore they would add
        // up from page to page.
        painter.save();
        painter.setClipRect(paper);
        painter.translate(paper.topLeft());
        painter.scale(scale(), scale());
        paintPage(painter, m_pages[index]);
        painter.restore();
    }
}

// Both fits depend on the viewport's size, so the scale and the ranges must follow it.
void ReportView::resizeEvent(QResizeEvent*)
{
    updateScrollBars();
}

void ReportView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Home)
        goToPage(1);
    else if (event->key() == Qt::Key_End)
        goToPage(pageCount());
    else
        QAbstractScrollArea::keyPressEvent(event);
}

} // namespace zepo
