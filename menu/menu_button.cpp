/*
 * Measures and paints the flat buttons without the style's button frame. The caption is kept
 * beside QAbstractButton's own text, so that "&" can mark a hot letter without becoming an Alt
 * shortcut. The shape, together with the enabled, checked and pointer state, picks the fill and
 * the text colour. sizeHint() and paintEvent() count on the same padding, gap and arrow width, so
 * they have to change together.
 */
#include "menu/menu_button.h"

#include "menu/menu_item.h"
#include "programy/framework/icons.h"
#include "programy/framework/theme.h"

#include <QPainter>
#include <QStyleOption>

namespace zepo {
namespace {

constexpr int gap = 5;
constexpr int arrowWidth = 12;
constexpr int radius = 4;

} // namespace

MenuButton::MenuButton(Shape shape, QWidget* parent) : QAbstractButton(parent), m_shape(shape)
{
    setFocusPolicy(Qt::NoFocus);
    // Makes Qt repaint on entering and leaving, which the fill needs because it depends on
    // underMouse().
    setAttribute(Qt::WA_Hover);
    setIconSize(QSize(1, 1) * iconPixels(16));
}

MenuButton::MenuButton(const MenuItem& item, Shape shape, QWidget* parent) : MenuButton(shape, parent)
{
    setCaption(item.caption);
    setStatusTip(item.status);
    setToolTip(item.keyText);
    // Outside a page the picture is tinted with the text colour of this moment; checking or
    // disabling the button later does not tint it again.
    if (!item.picture.isEmpty())
        setIcon(shape == Shape::Item ? zepo::icon(item.picture) : zepo::icon(item.picture, textColour()));
}

void MenuButton::setCaption(const QString& caption)
{
    m_caption = caption;
    setText(caption);
    // setText() has just turned "&" into an Alt shortcut, so clearing it must come after that
    // call.
    setShortcut({});
    if (!caption.isEmpty())
        setAccessibleName(QString(caption).remove('&'));
}

void MenuButton::setHotLetterShown(bool shown)
{
    if (std::exchange(m_hotLetterShown, shown) != shown)
        update();
}

QSize MenuButton::sizeHint() const
{
    // The "&" does not count. A caption of 60 pixels with a picture of 16 and an arrow takes 60 +
    // 16 + 5 + 12, and with the default padding of 5 on both sides 103.
    int width = fontMetrics().size(Qt::TextShowMnemonic, m_caption).width();
    if (!icon().isNull())
        width += iconSize().width() + (m_caption.isEmpty() ? 0 : gap);
    if (m_arrow != Qt::NoArrow)
        width += arrowWidth;
    return QSize(width, std::max(fontMetrics().height(), iconSize().height())) + 2 * m_padding;
}

QColor MenuButton::textColour() const
{
    if (m_shape == Shape::Item)
        return themeColour(isEnabled() ? Barva::FontForeColor : Barva::FontDisableColor);
    // Tested before the Start shape and the checked state, so a disabled button loses its accent.
    if (!isEnabled())
        return blend(themeColour(Barva::MenuBackColor), themeColour(Barva::FontColor), 0.45);
    if (m_shape == Shape::Start)
        return themeColour(Barva::foreselect);
    return themeColour(isChecked() ? Barva::accent : Barva::FontColor);
}

void MenuButton::paintBackground(QPainter& painter) const
{
    const bool underPointer = isEnabled() && (underMouse() || isDown());
    const QColor strip = themeColour(Barva::MenuBackColor);
    QColor fill;
    QRect area = rect();
    if (m_shape == Shape::Item) {
        // A checkable item is lit by being checked, not by the pointer.
        if (isChecked() || (underPointer && !isCheckable()))
            fill = blend(themeColour(Barva::backgridselect), themeColour(Barva::accent), isDown() ? 0.15 : 0);
    } else if (m_shape == Shape::Start && isEnabled()) {
        fill = themeColour(Barva::backselect).lighter(underPointer ? 130 : 112);
    } else if (isChecked()) {
        fill = themeColour(Barva::shpBackColor);
    } else if (underPointer) {
        fill = blend(strip, themeColour(Barva::FontColor), 0.12);
    }
    if (!fill.isValid())
        return;
    // The lower rounded corners fall below the widget and are clipped, so the tab meets the page
    // with a straight edge.
    if (m_shape == Shape::Tab)
        area.adjust(0, 0, 0, radius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(area, radius, radius);
}

void MenuButton::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintBackground(painter);

    QRect free = rect().adjusted(m_padding.width(), 0, -m_padding.width(), 0);
    if (!icon().isNull()) {
        const QRect cell = m_caption.isEmpty() ? rect() : free;
        const Qt::Alignment side = m_caption.isEmpty() ? Qt::AlignHCenter : Qt::AlignLeft;
        icon().paint(&painter,
                     QStyle::alignedRect(layoutDirection(), side | Qt::AlignVCenter, iconSize(), cell),
                     Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        free.setLeft(free.left() + iconSize().width() + gap);
    }
    if (m_arrow != Qt::NoArrow) {
        QStyleOption option;
        option.initFrom(this);
        option.rect = QRect(free.right() - arrowWidth + 4, 0, arrowWidth - 2, height());
        style()->drawPrimitive(m_arrow == Qt::DownArrow ? QStyle::PE_IndicatorArrowDown
                                                        : QStyle::PE_IndicatorArrowRight,
                               &option, &painter, this);
    }
    painter.setPen(textColour());
    const int mnemonic = m_hotLetterShown && isEnabled() ? Qt::TextShowMnemonic : Qt::TextHideMnemonic;
    // elidedText() has to keep the "&" for drawText() but leave it out of the width, whether or
    // not the letter is underlined. The extra pixel keeps a caption that just fits from being
    // shortened.
    painter.drawText(
        free, Qt::AlignVCenter | mnemonic,
        fontMetrics().elidedText(m_caption, Qt::ElideRight, free.width() + 1, Qt::TextShowMnemonic));
}

void MenuButton::enterEvent(QEnterEvent* /*event*/)
{
    Q_EMIT hovered();
}

} // namespace zepo
