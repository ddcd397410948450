#pragma once

#include <QAbstractButton>

namespace zepo {

struct MenuItem;

/// A flat button of the command bar, the Start menu and the status bar: picture, caption and perhaps an
/// arrow. It never takes the focus from a form, and is lit while it is checked or under the mouse.
class MenuButton : public QAbstractButton {
    Q_OBJECT

public:
    enum class Shape {
        Item,  ///< on a page
        Tab,   ///< on the tab strip; the checked one joins the page below
        Strip, ///< on the tab strip, but no tab
        Start, ///< filled with the accent colour
    };

    explicit MenuButton(Shape shape = Shape::Item, QWidget* parent = nullptr);
    /// Shows the item's caption, picture and hints.
    explicit MenuButton(const MenuItem& item, Shape shape = Shape::Item, QWidget* parent = nullptr);

    /// "&" in the caption marks the hot letter. It is no Alt shortcut, unlike in setText().
    void setCaption(const QString& caption);
    void setHotLetterShown(bool shown);
    void setArrow(Qt::ArrowType arrow) { m_arrow = arrow; }
    void setPadding(QSize padding) { m_padding = padding; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void hovered();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    void paintBackground(QPainter& painter) const;
    QColor textColour() const;

    Shape m_shape;
    QString m_caption;
    Qt::ArrowType m_arrow = Qt::NoArrow;
    QSize m_padding{5, 3};
    bool m_hotLetterShown = false;
};

} // namespace zepo
