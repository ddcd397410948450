#pragma once

#include "platform/report/page.h"
#include "programy/framework/pform.h"

namespace zepo {

class ReportView;

/// The preview. It covers the workspace and offers the menu no command.
///
/// A `zoomlevel` holds the choice of pages side by side (1, 2, or 3 for four) in its hundreds and the
/// position in the zoom list (1 to 10) in the rest.
class Retropreview : public Pform {
public:
    Retropreview(Workspace& workspace, const QString& title, report::Pages pages, int zoomlevel);

    [[nodiscard]] int zoomlevel() const { return m_pageChoice * 100 + m_zoomChoice; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct Move {
        QString text;
        QString picture;
        Action action;
    };

    std::vector<Move> moves();
    QWidget& toolbar();
    void zoomBy(int steps);
    void arrange();

    ReportView& m_view;
    int m_pageChoice;
    int m_zoomChoice;
};

} // namespace zepo
