/*
 * Paints widgets flat in theme colours on top of Qt's Fusion style, which still handles whatever
 * is not listed here. Qt enters through the drawPrimitive, drawControl and drawComplexControl
 * overrides; they choose by element and pass on to small helpers, most of which end in drawBox,
 * drawStroke or drawEdge. In those overrides a return means the element is done, and a break hands
 * it to Fusion. Sizes and part rectangles come from pixelMetric, sizeFromContents and
 * subControlRect, and the drawing asks the same functions, so a change to a measure must suit
 * both.
 */
#include "programy/framework/flat_style.h"

#include "programy/framework/theme.h"

#include <QPainter>
#include <QStyleOption>
#include <QTabBar>
#include <QWidget>

namespace zepo {
namespace {

constexpr double cornerRadius = 3;
constexpr int controlPadding = 8; ///< what a one-line control is higher than its text
// The name of the dynamic property that makePrimary sets and isPrimary reads.
constexpr auto primaryProperty = "primary";

// True when the whole set of given bits is present, so combined flags can be asked for in one
// call.
bool has(const QStyleOption* option, QStyle::State state)
{
    return (option->state & state) == state;
}

bool isEnabled(const QStyleOption* option)
{
    return has(option, QStyle::State_Enabled);
}
// A disabled widget does not count as hovered even when the mouse is over it; the same holds for
// focus below.
bool isHovered(const QStyleOption* option)
{
    return has(option, QStyle::State_Enabled | QStyle::State_MouseOver);
}
bool isFocused(const QStyleOption* option)
{
    return has(option, QStyle::State_Enabled | QStyle::State_HasFocus);
}
bool isPressed(const QStyleOption* option)
{
    // Either bit is enough, unlike in has(): a toggled button keeps the pressed look after the
    // mouse is released.
    return option->state & (QStyle::State_Sunken | QStyle::State_On);
}

bool isPrimary(const QStyleOption* option, const QWidget* widget)
{
    // The cast gives null for options that do not describe a push button; the widget's property
    // can still decide then. A disabled button is not primary, so it gets the plain look.
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    const bool isDefault = button && button->features.testFlag(QStyleOptionButton::DefaultButton);
    return isEnabled(option) && (isDefault || (widget && widget->property(primaryProperty).toBool()));
}

QColor tinted(const QColor& colour, double share)
{
    return blend(colour, themeColour(Barva::accent), share);
}

QColor outline(const QStyleOption* option)
{
    // Disabled comes first, then focus outranks hover: a field with both gets the full accent
    // share of 1 and not 0.5.
    if (!isEnabled(option))
        return themeColour(Barva::gridline);
    return tinted(themeColour(Barva::border), isFocused(option) ? 1 : isHovered(option) ? 0.5 : 0);
}

// An invalid line colour, passed as {}, means no outline.
void drawBox(QPainter* painter, const QRectF& rect, const QBrush& fill, const QColor& line,
             double radius = cornerRadius)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(line.isValid() ? QPen(line) : QPen(Qt::NoPen));
    painter->setBrush(fill);
    // A pen one pixel wide is centred on its path, so the outline is moved in by half a pixel to
    // fill whole pixels: a box 20 wide is stroked from 0.5 to 19.5 and covers pixels 0 to 19.
    // Without an outline the fill takes the full rectangle.
    painter->drawRoundedRect(line.isValid() ? rect.adjusted(0.5, 0.5, -0.5, -0.5) : rect, radius, radius);
    painter->restore();
}

// The points are given relative to the centre. They are taken by value, so moving them does not
// touch the caller's polygon.
void drawStroke(QPainter* painter, QPolygonF points, const QPointF& centre, const QColor& colour,
                double width)
{
    points.translate(centre);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->drawPolyline(points);
    painter->restore();
}

/// A chevron that points down, turned clockwise by `degrees`.
void drawChevron(QPainter* painter, const QRectF& rect, int degrees, bool enabled)
{
    // The y axis points down, so (0, 1.5) is the tip. Turned by 90 degrees it lands on (-1.5, 0),
    // and the chevron points left.
    const QPolygonF chevron{{-3, -1.5}, {0, 1.5}, {3, -1.5}};
    drawStroke(painter, QTransform().rotate(degrees).map(chevron), rect.center(),
               themeColour(enabled ? Barva::muted : Barva::FontDisableColor), 1.3);
}

void drawInputFrame(const QStyleOption* option, QPainter* painter, const QBrush& fill)
{
    drawBox(painter, option->rect, fill, outline(option));
    // The focus ring lies one pixel inside the outline, with a radius one smaller so that the
    // corners stay parallel.
    if (isFocused(option))
        drawBox(painter, option->rect.adjusted(1, 1, -1, -1), Qt::NoBrush,
                tinted(themeColour(Barva::backget), 0.4), cornerRadius - 1);
}

void drawLineEdit(const QStyleOptionFrame* option, QPainter* painter)
{
    // Both bits are needed: a disabled field keeps the base colour of its palette even when it is
    // read-only.
    const bool readOnly = has(option, QStyle::State_ReadOnly | QStyle::State_Enabled);
    drawInputFrame(option, painter, readOnly ? themeColour(Barva::backgridsay) : option->palette.base());
}

void drawButton(const QStyleOption* option, QPainter* painter, bool primary)
{
    // Pressed outranks hover, since a button being clicked is normally under the mouse too.
    const double emphasis = isPressed(option) ? 0.22 : isHovered(option) ? 0.1 : 0;
    if (!primary)
        return drawInputFrame(option, painter, tinted(option->palette.button().color(), emphasis));

    // The factor of 1.5 makes the change stronger on this fill: 0.33 when pressed and 0.15 when
    // hovered.
    const QColor fill = blend(themeColour(Barva::backselect), themeColour(Barva::foreform), emphasis * 1.5);
    drawBox(painter, option->rect, fill, fill);
    // This path does not go through drawInputFrame, so it needs a focus ring of its own, in the
    // colour of the button's text.
    if (isFocused(option))
        drawBox(painter, option->rect.adjusted(2, 2, -2, -2), Qt::NoBrush, themeColour(Barva::foreselect),
                cornerRadius - 1);
}

/// Translucent, because tool buttons stand on light and on dark bars.
void drawToolButton(const QStyleOption* option, QPainter* painter)
{
    // Without auto-raise the button has a permanent frame and is drawn like an ordinary push
    // button.
    if (!has(option, QStyle::State_AutoRaise))
        return drawButton(option, painter, false);
    // The fill is derived from the text colour, which has to contrast with the bar anyway, so the
    // tint shows on either kind of bar.
    QColor fill = option->palette.buttonText().color();
    fill.setAlphaF(isPressed(option) ? 0.2F : 0.1F);
    drawBox(painter, option->rect, fill, {});
}

void drawCheckIndicator(const QStyleOption* option, QPainter* painter, bool round)
{
    // The indicator is a square of the shorter side, centred, so an oblong rectangle does not
    // stretch it.
    const double side = std::min(option->rect.width(), option->rect.height());
    QRectF box(0, 0, side, side);
    box.moveCenter(QRectF(option->rect).center());
    const double radius = round ? side / 2 : cornerRadius - 1;
    // Neither checked nor partly checked: an empty box with its outline shifted towards the muted
    // colour.
    if (!(option->state & (QStyle::State_On | QStyle::State_NoChange)))
        return drawBox(painter, box, option->palette.base(),
                       blend(outline(option), themeColour(Barva::muted), 0.4), radius);

    const QColor fill = themeColour(isEnabled(option) ? Barva::backselect : Barva::FontDisableColor);
    drawBox(painter, box, fill, fill, radius);
    // The dot is inset by 4, so a side of 14 leaves 6. The radius is still that of the outer
    // circle, but Qt caps it at half the smaller box, which keeps the dot round.
    if (round)
        drawBox(painter, box.adjusted(4, 4, -4, -4), themeColour(Barva::foreselect), {}, radius);
    else if (has(option, QStyle::State_On))
        drawStroke(painter, {{-3.2, 0.2}, {-1, 2.5}, {3.3, -2.5}}, box.center(),
                   themeColour(Barva::foreselect), 1.6);
    else
        drawStroke(painter, {{-3, 0}, {3, 0}}, box.center(), themeColour(Barva::foreselect), 1.6);
}

// Fills a strip along one edge inside the rectangle. The edge must be top, bottom or right,
// because the last branch takes whatever is left as right.
void drawEdge(QPainter* painter, const QRect& rect, Qt::Edge edge, const QColor& colour, int width = 1)
{
    QRect line = rect;
    if (edge == Qt::TopEdge)
        line.setHeight(width);
    else if (edge == Qt::BottomEdge)
        line.setTop(rect.bottom() - width + 1);
    else
        line.setLeft(rect.right() - width + 1);
    painter->fillRect(line, colour);
}

void drawTab(const QStyleOption* option, QPainter* painter)
{
    // The tint is painted before the underline, so a selected tab under the mouse keeps its
    // underline on top.
    if (isHovered(option) || isFocused(option))
        drawBox(painter, option->rect.adjusted(1, 2, -1, -2), tinted(option->palette.window().color(), 0.1),
                {});
    if (has(option, QStyle::State_Selected))
        drawEdge(painter, option->rect.adjusted(4, 0, -4, 0), Qt::BottomEdge, themeColour(Barva::accent), 2);
}

/// The title stands above the frame.
void drawGroupFrame(const QStyleOption* option, QPainter* painter, const QWidget* widget)
{
    // Leaves room for one line of text and 3 pixels: with a font height of 16 the frame starts 19
    // below the top. Without a title, or without a widget to ask, the frame takes the whole
    // rectangle.
    const bool titled = widget && !widget->property("title").toString().isEmpty();
    drawBox(painter, option->rect.adjusted(0, titled ? option->fontMetrics.height() + 3 : 0, 0, 0),
            Qt::NoBrush, themeColour(Barva::shpBorderColor), cornerRadius + 1);
}

void drawHeaderSection(const QStyleOption* option, QPainter* painter)
{
    painter->fillRect(option->rect, tinted(themeColour(Barva::FontBackColor), isHovered(option) ? 0.08 : 0));
    // The divider is shorter than the section: 3 pixels stay free above it, and 3 between it and
    // the bottom line, which takes the last row.
    drawEdge(painter, option->rect.adjusted(0, 3, 0, -4), Qt::RightEdge, themeColour(Barva::border));
    drawEdge(painter, option->rect, Qt::BottomEdge, themeColour(Barva::border));
}

void drawProgress(const QStyleOptionProgressBar* bar, QPainter* painter)
{
    // Converted before the subtraction, so that a very wide range cannot overflow int.
    const double range = double(bar->maximum) - bar->minimum;
    if (range <= 0) {
        // Busy, with no share known. Work does not return to the event loop, so nothing would move it: it is
        // hatched, and never looks like a full bar.
        const QRect& rect = bar->rect;
        painter->save();
        // The slanted lines start and end outside the bar, so they have to be clipped to it.
        painter->setClipRect(rect);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(tinted(themeColour(Barva::backget), 0.45), 3));
        // Starts one bar height to the left, because a line climbs to the right by that much;
        // starting at the left edge would leave the upper left corner bare.
        for (int x = rect.left() - rect.height(); x < rect.right(); x += 9)
            painter->drawLine(x, rect.bottom() + 1, x + rect.height(), rect.top());
        painter->restore();
        return;
    }
    QRectF done = bar->rect;
    // A QProgressBar that was reset stands one below its minimum, and the max() turns that into an
    // empty bar. With a range of 0 to 200, a progress of 50 fills 25 of 100 pixels.
    done.setWidth(done.width() * std::max(0, bar->progress - bar->minimum) / range);
    drawBox(painter, done, tinted(themeColour(Barva::backget), 0.45), {});
}

void drawSplitter(const QStyleOption* option, QPainter* painter)
{
    // The handle of a horizontal splitter is an upright bar, so its grip is 2 wide and 32 high.
    QRectF grip(QPointF(), has(option, QStyle::State_Horizontal) ? QSizeF(2, 32) : QSizeF(32, 2));
    grip.moveCenter(QRectF(option->rect).center());
    drawBox(painter, grip, themeColour(isHovered(option) ? Barva::accent : Barva::border), {}, 1);
}

} // namespace

FlatStyle::FlatStyle() : QProxyStyle("Fusion") {}

void FlatStyle::makePrimary(QWidget* button)
{
    // This only sets the property and asks for no repaint; the look changes the next time the
    // button is painted.
    button->setProperty(primaryProperty, true);
}

void FlatStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    // With WA_Hover Qt repaints the widget when the mouse enters or leaves, and the hover tint in
    // drawTab depends on that.
    if (qobject_cast<QTabBar*>(widget))
        widget->setAttribute(Qt::WA_Hover);
}

void FlatStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    switch (element) {
    case PE_PanelLineEdit:
        // A line width of 0 marks a field without a frame, such as the editor inside a spin box.
        // It goes to Fusion, or a second frame would appear inside the outer one.
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
            frame && frame->lineWidth > 0)
            return drawLineEdit(frame, painter);
        break;
    case PE_FrameLineEdit:
        // Only the frame is asked for here, so nothing may be filled, or it would cover the
        // background.
        return drawInputFrame(option, painter, Qt::NoBrush);
    case PE_PanelButtonCommand:
        return drawButton(option, painter, isPrimary(option, widget));
    case PE_PanelButtonTool:
        return drawToolButton(option, painter);
    case PE_IndicatorCheckBox:
    case PE_IndicatorItemViewItemCheck:
        return drawCheckIndicator(option, painter, false);
    case PE_IndicatorRadioButton:
        return drawCheckIndicator(option, painter, true);
    case PE_IndicatorArrowDown:
        return drawChevron(painter, option->rect, 0, isEnabled(option));
    case PE_IndicatorArrowLeft:
        return drawChevron(painter, option->rect, 90, isEnabled(option));
    case PE_IndicatorArrowUp:
        return drawChevron(painter, option->rect, 180, isEnabled(option));
    case PE_IndicatorArrowRight:
        return drawChevron(painter, option->rect, 270, isEnabled(option));
    // Square corners, because the contents of a plain frame reach into them.
    case PE_Frame:
        return drawBox(painter, option->rect, Qt::NoBrush, outline(option), 0);
    case PE_FrameGroupBox:
        return drawGroupFrame(option, painter, widget);
    case PE_FrameTabWidget:
    case PE_FrameTabBarBase:
        return drawEdge(painter, option->rect, Qt::TopEdge, themeColour(Barva::border));
    case PE_PanelMenu:
    case PE_PanelTipLabel:
        painter->fillRect(option->rect, themeColour(Barva::shpBackColor));
        return drawBox(painter, option->rect, Qt::NoBrush, themeColour(Barva::border), 0);
    case PE_FrameFocusRect:
        // Push buttons and tabs already show focus in drawButton and drawTab; a focus rectangle
        // would mark it twice. The widget may be null, so it is tested first.
        if (widget && (widget->inherits("QPushButton") || widget->inherits("QTabBar")))
            return;
        return drawBox(painter, option->rect, Qt::NoBrush, themeColour(Barva::accent), cornerRadius - 1);
    case PE_PanelScrollAreaCorner:
        return painter->fillRect(option->rect, option->palette.window());
    // Returning without drawing suppresses Fusion's frame; a menu has its border from PE_PanelMenu
    // already.
    case PE_FrameMenu:
    case PE_FrameStatusBarItem:
        return;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void FlatStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const
{
    // Null unless the option belongs to a progress bar, so the two cases that use it test it and
    // otherwise fall back to Fusion.
    const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option);
    switch (element) {
    case CE_PushButtonLabel:
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
            button && isPrimary(option, widget)) {
            // The option is const, so the text colour and the icon are changed in a copy. Fusion
            // then lays out the label as usual, in colours that suit the selection fill.
            QStyleOptionButton label = *button;
            label.palette.setColor(QPalette::ButtonText, themeColour(Barva::foreselect));
            // Rendered at the device's pixel ratio, so that the icon stays sharp on a scaled
            // screen.
            label.icon =
                button->icon.pixmap(button->iconSize, painter->device()->devicePixelRatio(), QIcon::Selected);
            return QProxyStyle::drawControl(element, &label, painter, widget);
        }
        break;
    case CE_TabBarTabShape:
        return drawTab(option, painter);
    case CE_HeaderSection:
    case CE_HeaderEmptyArea:
        return drawHeaderSection(option, painter);
    case CE_MenuItem:
        return drawMenuItem(option, painter, widget);
    case CE_ProgressBarGroove:
        return drawBox(painter, option->rect, themeColour(Barva::gridline), {});
    case CE_ProgressBarContents:
        if (bar)
            return drawProgress(bar, painter);
        break;
    case CE_ProgressBarLabel:
        // The text is centred on the whole bar and not on its filled part, so it stays put as the
        // work advances.
        if (bar)
            return drawItemText(painter, bar->rect, Qt::AlignCenter, bar->palette, true, bar->text,
                                QPalette::Text);
        break;
    case CE_Splitter:
        return drawSplitter(option, painter);
    default:
        break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

// Replaces Fusion's drawing of these three controls completely, so their arrows and thumbs must be
// drawn here as well.
void FlatStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                   QPainter* painter, const QWidget* widget) const
{
    switch (control) {
    case CC_ComboBox:
        return drawComboBox(option, painter, widget);
    case CC_SpinBox:
        return drawSpinBox(option, painter, widget);
    case CC_ScrollBar:
        return drawScrollBar(option, painter, widget);
    default:
        return QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
}

void FlatStyle::drawComboBox(const QStyleOptionComplex* option, QPainter* painter,
                             const QWidget* widget) const
{
    drawInputFrame(option, painter, option->palette.base());
    // The arrow's place comes from the same call that sizeFromContents uses to measure the room
    // beside the text.
    drawChevron(painter, subControlRect(CC_ComboBox, option, SC_ComboBoxArrow, widget), 0, isEnabled(option));
}

void FlatStyle::drawSpinBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    drawInputFrame(option, painter, option->palette.base());
    const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
    if (!spin || spin->buttonSymbols == QAbstractSpinBox::NoButtons)
        return;
    // Each arrow follows its own step flag and not the state of the whole box, so one can be
    // greyed while the other stays active.
    drawChevron(painter, subControlRect(CC_SpinBox, option, SC_SpinBoxUp, widget), 180,
                spin->stepEnabled.testFlag(QAbstractSpinBox::StepUpEnabled));
    drawChevron(painter, subControlRect(CC_SpinBox, option, SC_SpinBoxDown, widget), 0,
                spin->stepEnabled.testFlag(QAbstractSpinBox::StepDownEnabled));
}

void FlatStyle::drawScrollBar(const QStyleOptionComplex* option, QPainter* painter,
                              const QWidget* widget) const
{
    // The background is painted before the early return, so a bar with nothing to scroll is still
    // cleared and merely lacks a thumb.
    painter->fillRect(option->rect, option->palette.window());
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (!bar || bar->minimum == bar->maximum)
        return;
    // Only the drawing is inset; the area that reacts to the mouse keeps the full extent. Of the
    // 12 pixels set in pixelMetric, 6 remain, which with a corner radius of 3 gives round ends.
    const QRect thumb =
        subControlRect(CC_ScrollBar, option, SC_ScrollBarSlider, widget).adjusted(3, 3, -3, -3);
    drawBox(painter, thumb, themeColour(isHovered(option) ? Barva::muted : Barva::border), {});
}

void FlatStyle::drawMenuItem(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (!item)
        return;
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        // sizeFromContents makes an item without text 7 high; 7 / 2 is 3, so the line falls on the
        // middle one of rows 0 to 6.
        if (item->text.isEmpty())
            return drawEdge(painter, item->rect.adjusted(8, item->rect.height() / 2, -8, 0), Qt::TopEdge,
                            themeColour(Barva::shpBorderColor));
        // A separator with text serves as a heading: a filled band with its caption, and no line.
        painter->fillRect(item->rect, themeColour(Barva::FontBackColor));
        return drawItemText(painter, item->rect.adjusted(9, 0, 0, 0), Qt::AlignVCenter, item->palette, true,
                            item->text, QPalette::Text);
    }
    if (has(item, State_Selected | State_Enabled))
        drawBox(painter, item->rect.adjusted(2, 0, -2, 0), themeColour(Barva::backgridselect), {});
    // The highlight is already painted, so Fusion gets a copy without the selected flag and adds
    // just the contents. The call names QProxyStyle explicitly, because this class's own
    // drawControl would lead straight back here.
    QStyleOptionMenuItem plain = *item;
    plain.state.setFlag(State_Selected, false);
    QProxyStyle::drawControl(CE_MenuItem, &plain, painter, widget);
}

int FlatStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_ScrollBarExtent:
        // drawScrollBar takes 3 pixels off either side of this, so a much smaller extent would
        // leave no thumb to see.
        return 12;
    case PM_SplitterWidth:
        return 6;
    case PM_TabBarTabHSpace:
        return 24;
    // Tabs stand side by side at one height; the selected one is marked by its underline and not
    // by being raised.
    case PM_TabBarTabOverlap:
    case PM_TabBarTabShiftVertical:
        return 0;
    case PM_TabBarBaseOverlap:
    case PM_MenuPanelWidth:
        return 1;
    case PM_MenuVMargin:
    case PM_ToolTipLabelFrameWidth:
        return 3;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int FlatStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* result) const
{
    switch (hint) {
    case SH_ComboBox_Popup:
    case SH_EtchDisabledText:
    case SH_DialogButtonBox_ButtonsHaveIcons:
    case SH_ItemView_ActivateItemOnSingleClick:
        return false;
    case SH_Table_GridLineColor:
        // The hint travels as an int, so the packed colour may come out negative; the bits are
        // unchanged and the table view reads them back as a colour.
        return static_cast<int>(themeColour(Barva::gridline).rgba());
    case SH_LineEdit_PasswordCharacter:
        // A password box shows an asterisk for every character typed.
        return '*';
    default:
        return QProxyStyle::styleHint(hint, option, widget, result);
    }
}

QSize FlatStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                                  const QWidget* widget) const
{
    const QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
    // The common height of one-line controls: a font 16 high gives 24. Without an option there is
    // no font to measure and just the padding remains.
    const int line = (option ? option->fontMetrics.height() : 0) + controlPadding;
    // Combo boxes, line edits and spin boxes get exactly this height, so they align in a row.
    // Buttons and header sections take theirs as a minimum and can be larger.
    switch (type) {
    case CT_ComboBox:
        if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
            // The arrow's room grows with the screen's dots per inch; the text, inset a little on either
            // side, must still fit beside it.
            QStyleOptionComboBox sized = *combo;
            sized.rect = QRect(0, 0, size.width(), line);
            // Measured on a trial rectangle: if it is 100 wide and its edit field 74, 26 lie
            // beside the text. Contents of 80 then need 80 + 26 + 4 = 110, which replaces the 100.
            const int besideText =
                sized.rect.width()
                - subControlRect(CC_ComboBox, &sized, SC_ComboBoxEditField, widget).width();
            return {std::max(size.width(), contents.width() + besideText + 4), line};
        }
        return {size.width(), line};
    case CT_LineEdit:
    case CT_SpinBox:
        return {size.width(), line};
    case CT_PushButton:
        return size.expandedTo({contents.width() + 20, line + 4});
    case CT_HeaderSection:
        return size.expandedTo({0, line + 2});
    case CT_MenuItem: {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        // An item without text counts as a bare separator and becomes a thin strip; one with text,
        // a heading included, gets a full line.
        return {size.width(), item && item->text.isEmpty() ? 7 : line + 2};
    }
    default:
        return size;
    }
}

/// Scroll bars have no arrow buttons: the groove is the whole bar.
QRect FlatStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                                const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar)
        return QProxyStyle::subControlRect(control, option, part, widget);

    const bool horizontal = bar->orientation == Qt::Horizontal;
    const int length = horizontal ? bar->rect.width() : bar->rect.height();
    // The scrollable range plus one page is the length of the whole content. The sum is done in 64
    // bits against overflow, and the lower limit of 1 keeps the division below from dividing by
    // zero.
    const qint64 total = std::max<qint64>(1, qint64(bar->maximum) - bar->minimum + bar->pageStep);
    // The minimum length gives way on a very short bar, so that the thumb is not longer than the
    // bar.
    const int shortest = std::min(length, pixelMetric(PM_ScrollBarSliderMin, option, widget));
    // With a length of 200, a range of 0 to 300 and a page of 100, the thumb is 200 * 100 / 400 =
    // 50. It travels over the remaining 150, so position 150 puts its start at 75.
    const int thumb = std::max(shortest, int(qint64(length) * bar->pageStep / total));
    const int start = sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition, length - thumb,
                                              bar->upsideDown);
    // Turns a stretch along the bar into a rectangle across its full thickness, for either
    // orientation.
    const auto span = [&](int from, int to) {
        return horizontal ? QRect(from, 0, to - from, bar->rect.height())
                          : QRect(0, from, bar->rect.width(), to - from);
    };
    // The page areas and the slider share the ends start and start + thumb, so together they cover
    // the groove without gap or overlap.
    switch (part) {
    case SC_ScrollBarGroove:
        return span(0, length);
    case SC_ScrollBarSubPage:
        return span(0, start);
    case SC_ScrollBarSlider:
        return span(start, start + thumb);
    case SC_ScrollBarAddPage:
        return span(start + thumb, length);
    default:
        return {};
    }
}

} // namespace zepo
