/*
 * Shows the pages of a report in a modal window with a toolbar, a context menu and zoom keys. The
 * two combo boxes, the zoom buttons and the keys work on two positions that count from 1,
 * m_pageChoice and m_zoomChoice, which arrange() turns into pages across and a zoom for the view.
 * Page turns go straight to the view, whose signal keeps the position label current. The toolbar
 * and the context menu are both built from moves(), so they offer the same steps.
 */
#include "report/retropreview.h"

#include "programy/framework/binder.h"
#include "programy/framework/dialog_bands.h"
#include "programy/framework/icons.h"
#include "report/report_view.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>

namespace zepo {

namespace {

// The first two entries are modes, not percentages. The order must match zoomTexts(), and a
// zoomlevel refers to it by position: 205 is two pages across at the fifth entry, 100 %.
constexpr std::array<int, 10> zooms{
    ReportView::WholePage, ReportView::PageWidth, 50, 75, 100, 125, 150, 200, 300, 500};
constexpr int usualZoom = 5;
constexpr std::array pagesAcross{1, 2, 4};

QStringList zoomTexts()
{
    QStringList texts{"Celá stránka", "Šířka stránky"};
    for (const int percent : std::span(zooms).subspan(2))
        texts << QString::number(percent) + " %";
    return texts;
}

} // namespace

Retropreview::Retropreview(Workspace& workspace, const QString& title, report::Pages pages, int zoomlevel)
    : Pform({workspace, "retropreview"}, Kind::Modal),
      m_view(*new ReportView(std::move(pages))),
      m_pageChoice(std::clamp(zoomlevel / 100, 1, int(pagesAcross.size()))),
      m_zoomChoice(zoomlevel % 100)
{
    // A zoomlevel of 0 leaves zoom choice 0, which would index before the list; it opens as one
    // page at 100 %.
    if (m_zoomChoice < 1 || m_zoomChoice > std::ssize(zooms))
        m_zoomChoice = usualZoom;
    setWindowTitle("Náhled - " + title);
    setWindowIcon(icon("preview"));
    setHelpId(165);
    setWindowStyle({.fillsWorkspace = true});
    setContent(bands({m_view, toolbar()}), false);
    arrange();
}

std::vector<Retropreview::Move> Retropreview::moves()
{
    // The layout is read when the step is taken, not when the list is built: with four pages
    // across, "next" goes from page 1 to page 5. The moves hold copies of this lambda because they
    // outlive the call.
    const auto turn = [this](int direction) {
        m_view.goToPage(m_view.currentPage() + direction * pagesAcross[m_pageChoice - 1]);
    };
    return {{"První stránka", "first", [this] { m_view.goToPage(1); }},
            {"Předchozí stránka", "back", [turn] { turn(-1); }},
            {"Další stránka", "next", [turn] { turn(1); }},
            {"Poslední stránka", "last", [this] { m_view.goToPage(m_view.pageCount()); }},
            {"Zmenšit", "zoom-out", [this] { zoomBy(-1); }},
            {"Zvětšit", "zoom-in", [this] { zoomBy(1); }}};
}

QWidget& Retropreview::toolbar()
{
    const Binder ui(*this);
    Items items;
    for (const Move& move : moves()) {
        Pcommand& button =
            ui.button("", move.action).picture(move.picture).tip(move.text).named(move.picture);
        // The keys belong to the pages.
        button.setFocusPolicy(Qt::NoFocus);
        items.push_back(button);
    }

    QLabel& position = label("");
    position.setObjectName("strana");
    const auto showPosition = [this, &position] {
        position.setText(QString("strana %1 z %2").arg(m_view.currentPage()).arg(m_view.pageCount()));
    };
    connect(&m_view, &ReportView::currentPageChanged, &position, showPosition);
    // The signal reports only later changes, so the label gets its first text here.
    showPosition();

    const auto rearrange = [this] { arrange(); };
    items.insert(
        items.end(),
        {ui.combo(m_zoomChoice, numbered(zoomTexts())).named("zoom").tip("Zvětšení").onChange(rearrange),
         ui.combo(m_pageChoice, numbered({"1 stránka", "2 stránky", "4 stránky"}))
             .named("stranky")
             .tip("Počet stránek vedle sebe")
             .onChange(rearrange),
         position, stretch(), stornoButton(*this, "&Zavřít")});
    return buttonBand(items);
}

void Retropreview::zoomBy(int steps)
{
    // Steps past either end have no effect. One step down from 50 % gives the page width, the next
    // the whole page.
    m_zoomChoice = std::clamp(m_zoomChoice + steps, 1, int(zooms.size()));
    arrange();
    refresh();
}

void Retropreview::arrange()
{
    m_view.arrange(pagesAcross[m_pageChoice - 1], zooms[m_zoomChoice - 1]);
}

void Retropreview::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Minus)
        zoomBy(event->key() == Qt::Key_Plus ? 1 : -1);
    else
        Pform::keyPressEvent(event);
}

void Retropreview::contextMenuEvent(QContextMenuEvent* event)
{
    // popup() returns at once, so the menu cannot be a local object; it deletes itself on closing.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const Move& move : moves())
        menu->addAction(icon(move.picture), move.text, move.action);
    menu->popup(event->globalPos());
}

} // namespace zepo
