#pragma once

#include "platform/report/page.h"

#include <QAbstractScrollArea>

namespace zepo {

/// The pages of a report on a scrolling desk. Only those in sight are drawn.
class ReportView : public QAbstractScrollArea {
    Q_OBJECT

public:
    /// A zoom is a percentage or one of these.
    enum Fit { WholePage = -1, PageWidth = -2 };

    /// At least one page; all have one size.
    explicit ReportView(report::Pages pages);

    void arrange(int pagesAcross, int zoom);
    [[nodiscard]] int pageCount() const { return int(m_pages.size()); }
    /// From 1.
    [[nodiscard]] int currentPage() const { return m_current; }
    void goToPage(int number);

Q_SIGNALS:
    void currentPageChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    /// Pixels to a point.
    [[nodiscard]] double scale() const;
    /// From one page to the next, in pixels.
    [[nodiscard]] QSize pitch() const;
    [[nodiscard]] QSize deskSize() const;
    void updateScrollBars();
    void setCurrentPage(int number);

    report::Pages m_pages;
    int m_across = 1;
    int m_zoom = 100;
    int m_current = 1;
};

} // namespace zepo
