/*
 * Declares a proxy style that takes over the painting, the measures and some behaviour hints of
 * common widgets and leaves the rest to Fusion. Qt calls the public overrides, and the private
 * methods are the parts of the painting that need the style's own subControlRect or Fusion's
 * drawing. The style keeps no data members; what marks a primary button is stored on the button
 * itself.
 */
#pragma once

#include <QProxyStyle>

namespace zepo {

/// Fusion's geometry and behaviour, drawn flat in the colours of the theme.
class FlatStyle : public QProxyStyle {
public:
    FlatStyle();

    /// Has a push button drawn in the selection colour.
    static void makePrimary(QWidget* button);

    using QProxyStyle::polish;
    // This override would hide the base's other polish overloads, which is why the using
    // declaration stands above it.
    void polish(QWidget* widget) override;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override;
    // Drawing and mouse handling both depend on these rectangles, so moving a part here moves
    // where it reacts too.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override;

private:
    void drawComboBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
    void drawSpinBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
    void drawScrollBar(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
    void drawMenuItem(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
};

} // namespace zepo
