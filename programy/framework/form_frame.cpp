/*
 * Carries a form in a scroll area and, unless the form is to fill the workspace, adds a title bar,
 * a soft shadow and mouse handling around it. m_titleBar doubles as the flag for this: it is null
 * in a bare frame, and place(), the painting and the mouse handlers test it. A drag begins in
 * mousePressEvent(); each move then passes through dragged() and leaves its result in m_chosen.
 * place() starts from that rectangle later, and releaseForm() stores it.
 */
#include "programy/framework/form_frame.h"

#include "core/context.h"
#include "programy/framework/icons.h"
#include "programy/framework/pform.h"
#include "programy/framework/placement.h"
#include "programy/framework/theme.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace zepo {
namespace {

/// The shadow around a window is also the handle by which it is resized.
constexpr int shadow = 8;
// One pixel more than the shadow: the contents start that far in, so a thin line of the border
// colour stays visible around them.
constexpr int rim = shadow + 1;
constexpr QMargins shadowMargins{shadow, shadow, shadow, shadow};

Qt::CursorShape cursorFor(Qt::Edges edges)
{
    const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
    // Left with top has both flags set, right with bottom has neither; both pairs compare equal
    // and give the falling diagonal. Left with bottom differs and gives the rising one.
    if (horizontal && vertical)
        return edges.testFlag(Qt::LeftEdge) == edges.testFlag(Qt::TopEdge) ? Qt::SizeFDiagCursor
                                                                           : Qt::SizeBDiagCursor;
    return horizontal ? Qt::SizeHorCursor : vertical ? Qt::SizeVerCursor : Qt::ArrowCursor;
}

QRect keptInside(QRect window, const QRect& room)
{
    // The size comes first, since std::clamp needs an upper limit that is not below the lower one.
    // In a room that starts at -8 and is 1016 wide, a window 400 wide may have its x from -8 to
    // 608.
    window.setSize(window.size().boundedTo(room.size()));
    window.moveTo(std::clamp(window.x(), room.x(), room.x() + room.width() - window.width()),
                  std::clamp(window.y(), room.y(), room.y() + room.height() - window.height()));
    return window;
}

} // namespace

// As a sub-window it keeps the access keys of its form silent while the focus is in another form.
FormFrame::FormFrame(Pform& form, QWidget& workspace)
    : QWidget(&workspace, Qt::SubWindow), m_form(form), m_scroller(new QScrollArea)
{
    auto* box = new QVBoxLayout(this);
    // The layout is to put no minimum on the frame, whose size is decided by place() and
    // dragged().
    box->setSizeConstraint(QLayout::SetNoConstraint);
    box->setSpacing(0);
    box->setContentsMargins({});
    if (form.kind() != Pform::Kind::Agenda && !form.windowStyle().fillsWorkspace) {
        box->setContentsMargins(rim, rim, rim, rim);
        m_titleBar = makeTitleBar();
        box->addWidget(m_titleBar);
        // Without tracking, moves arrive only while a button is held, and the resize cursor would
        // not appear on hovering.
        setMouseTracking(true);
        if (form.windowStyle().remembered && form.context().oschook.obnovprostredi)
            m_chosen = getform(form.context().oreg, form.name());
    }
    box->addWidget(m_scroller, 1);

    m_scroller->setFrameShape(QFrame::NoFrame);
    m_scroller->setFocusPolicy(Qt::NoFocus);
    // A child with no cursor of its own shows the frame's, which mouseMoveEvent() keeps changing;
    // hence the arrow here and on the title bar.
    m_scroller->setCursor(Qt::ArrowCursor);
    m_scroller->setWidgetResizable(true);
    // The scroll area owns the form from here until releaseForm() takes it out.
    m_scroller->setWidget(&form);
    form.installEventFilter(this);
}

QWidget* FormFrame::makeTitleBar()
{
    auto* bar = new QWidget;
    bar->setCursor(Qt::ArrowCursor);
    auto* picture = new QLabel;
    const QIcon::Mode mode =
        themeColour(Barva::titlebar).lightnessF() < 0.5 ? QIcon::Selected : QIcon::Normal;
    picture->setPixmap(m_form.windowIcon().pixmap(QSize(1, 1) * iconPixels(16), devicePixelRatio(), mode));
    auto* caption = new QLabel(m_form.windowTitle());
    caption->setTextFormat(Qt::PlainText);
    // The caption asks for no width of its own, so a long title is cut off instead of widening the
    // bar.
    caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    connect(&m_form, &QWidget::windowTitleChanged, caption, &QLabel::setText);

    auto* box = new QHBoxLayout(bar);
    box->setContentsMargins(10, 3, 3, 3);
    box->addWidget(picture);
    box->addWidget(caption, 1);
    box->addStrut(fontMetrics().height() + 8);
    if (m_form.windowStyle().closeBox) {
        auto* close = new QToolButton;
        close->setObjectName("closeBox");
        close->setIcon(icon("krizek", themeColour(Barva::FontColor)));
        close->setToolTip("Zavřít okno");
        close->setAccessibleName("Zavřít okno");
        close->setAutoRaise(true);
        close->setFocusPolicy(Qt::NoFocus);
        connect(close, &QToolButton::clicked, &m_form, &Pform::cancel);
        box->addWidget(close);
    }
    setLook(bar, Look::TitleBar);
    return bar;
}

// Needs the title bar, so it may be reached only after place() has tested for one or during a
// drag, which a bare frame never starts.
QSize FormFrame::decoration() const
{
    return {2 * rim, 2 * rim + m_titleBar->sizeHint().height()};
}

QSize FormFrame::naturalSize() const
{
    const QSize characters = m_form.windowStyle().characters;
    QSize size = m_form.sizeHint().expandedTo(m_form.minimumSizeHint());
    // Sizes given in characters become pixels by the frame's font, but not below the form's
    // minimum: 80 characters of 7 pixels make 560, yet a form that needs 600 gets 600. Zero keeps
    // the size hint. The width is settled first because heightForWidth() depends on it.
    if (characters.width() > 0)
        size.setWidth(std::max(characters.width() * fontMetrics().horizontalAdvance('0'),
                               m_form.minimumSizeHint().width()));
    if (characters.height() > 0)
        size.setHeight(
            std::max(characters.height() * fontMetrics().height(), m_form.minimumSizeHint().height()));
    else if (m_form.hasHeightForWidth())
        size.setHeight(m_form.heightForWidth(size.width()));

    size += decoration();
    // The form will have to scroll vertically, and the bar would otherwise take its width from the
    // form.
    if (size.height() > room().height())
        size.rwidth() += m_scroller->verticalScrollBar()->sizeHint().width();
    return size;
}

QSize FormFrame::smallestSize() const
{
    return m_form.minimumSizeHint().expandedTo({160, 40}) + decoration();
}

// Larger than the workspace by the shadow on each side, so that the visible border can touch the
// workspace's edge: 1000 by 700 gives 1016 by 716, starting at -8, -8.
QRect FormFrame::room() const
{
    return parentWidget()->rect() + shadowMargins;
}

void FormFrame::place()
{
    if (!m_titleBar)
        return setGeometry(parentWidget()->rect());

    QRect window(QPoint(), naturalSize());
    // Only a resizable window takes the stored size; another keeps its natural size and takes just
    // the position. keptInside() comes last, so in a small workspace the window may still end up
    // below smallestSize() and scroll.
    if (m_chosen && m_form.windowStyle().resizable)
        window.setSize(m_chosen->size().expandedTo(smallestSize()));
    if (m_chosen)
        window.moveTopLeft(m_chosen->topLeft());
    else
        window.moveCenter(room().center());
    setGeometry(keptInside(window, room()));
}

void FormFrame::reveal(QWidget& widget)
{
    m_scroller->ensureWidgetVisible(&widget, shadow, shadow);
}

void FormFrame::releaseForm()
{
    // m_chosen is empty when nothing was read or dragged, so an untouched window stores nothing
    // and is centred again next time.
    if (m_chosen && m_form.windowStyle().remembered)
        setform(m_form.context().oreg, m_form.name(), *m_chosen);
    // Removed first, so that layout requests raised while the form is taken out no longer lead to
    // place().
    m_form.removeEventFilter(this);
    hide();
    m_scroller->takeWidget();
}

// Returns false so that the form still handles the event itself. During a drag the placing is held
// off, as it would compete with the pointer.
bool FormFrame::eventFilter(QObject* /*watched*/, QEvent* event)
{
    // A window that the user cannot resize follows its content.
    if (event->type() == QEvent::LayoutRequest && !m_form.windowStyle().resizable && !m_drag)
        place();
    return false;
}

void FormFrame::paintEvent(QPaintEvent* /*event*/)
{
    if (!m_titleBar)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 7));
    // Faint shapes lie over one another, each a pixel further in, so the shadow darkens towards
    // the window. The top edge sits two pixels lower, which shifts the shadow downwards, and the
    // radius falls from 10 to 3 with the inset.
    for (int inset = 0; inset < shadow; ++inset)
        painter.drawRoundedRect(rect().adjusted(inset, inset + 2, -inset, -inset), shadow + 2 - inset,
                                shadow + 2 - inset);
    painter.fillRect(rect() - shadowMargins, themeColour(Barva::border));
}

Qt::Edges FormFrame::edgesAt(QPoint position) const
{
    Qt::Edges edges;
    const bool onRim = !(rect() - QMargins(rim, rim, rim, rim)).contains(position);
    if (m_form.windowStyle().resizable && onRim) {
        // The corner reaches twice as far as the rim: at x 15, y 4 both left and top are taken, at
        // x 100, y 4 only the top. Being wider than the rim, it also gives each point on the rim
        // at least one edge.
        constexpr int corner = 2 * rim;
        edges.setFlag(Qt::LeftEdge, position.x() < corner);
        edges.setFlag(Qt::RightEdge, position.x() >= width() - corner);
        edges.setFlag(Qt::TopEdge, position.y() < corner);
        edges.setFlag(Qt::BottomEdge, position.y() >= height() - corner);
    }
    return edges;
}

// The offset counts from the press and is applied to the geometry of that moment, so a pointer
// that overshoots a limit and returns meets the edge where it left it.
QRect FormFrame::dragged(QPoint offset) const
{
    QRect window = m_drag->geometry;
    if (!m_drag->edges)
        return keptInside(window.translated(offset), room());

    const QSize smallest = smallestSize();
    // The right edge stays, and the left one stops where the smallest width is reached. With left
    // 100, width 400 and a smallest width of 178, an offset of 300 is held at 499 + 1 - 178 = 322.
    if (m_drag->edges & Qt::LeftEdge)
        window.setLeft(std::min(window.left() + offset.x(), window.right() + 1 - smallest.width()));
    if (m_drag->edges & Qt::TopEdge)
        window.setTop(std::min(window.top() + offset.y(), window.bottom() + 1 - smallest.height()));
    if (m_drag->edges & Qt::RightEdge)
        window.setWidth(std::max(window.width() + offset.x(), smallest.width()));
    if (m_drag->edges & Qt::BottomEdge)
        window.setHeight(std::max(window.height() + offset.y(), smallest.height()));
    // Cutting, unlike the shifting in keptInside(), leaves the edge opposite the dragged one in
    // place.
    return window & room();
}

void FormFrame::mousePressEvent(QMouseEvent* event)
{
    if (!m_titleBar || event->button() != Qt::LeftButton)
        return;
    const Qt::Edges edges = edgesAt(event->pos());
    // The start is kept in global coordinates because the frame itself moves under the pointer,
    // which would falsify local ones.
    if (edges || m_titleBar->geometry().contains(event->pos()))
        m_drag = Drag{edges, event->globalPosition().toPoint(), geometry()};
}

void FormFrame::mouseMoveEvent(QMouseEvent* event)
{
    if (m_drag) {
        m_chosen = dragged(event->globalPosition().toPoint() - m_drag->start);
        setGeometry(*m_chosen);
    } else if (m_titleBar) {
        setCursor(cursorFor(edgesAt(event->pos())));
    }
}

// Releasing any button ends the drag; the geometry reached is already in m_chosen.
void FormFrame::mouseReleaseEvent(QMouseEvent* /*event*/)
{
    m_drag.reset();
}

} // namespace zepo
