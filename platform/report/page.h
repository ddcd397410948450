#pragma once

#include "platform/report/font.h"

#include <QColor>
#include <QImage>
#include <QRectF>

#include <variant>
#include <vector>

class QPainterPath;

/// Finished pages: what the engine makes once and every output replays. All lengths are in points, from
/// the top left corner of the paper.
namespace zepo::report {

inline constexpr double millimetre = 72 / 25.4;

struct Pen {
    enum class Pattern { None, Solid, Dotted, Dashed, DashDot, DashDotDot };

    Pattern pattern = Pattern::Solid;
    double width = 0.5;
    QColor colour = Qt::black;

    /// The lengths of dashes and gaps in turn; empty for a solid line.
    [[nodiscard]] QList<double> dashes() const;
};

/// One line of text.
struct Text {
    QString text;
    Font font;
    QColor colour = Qt::black;
    /// Where the baseline starts, from the frame's top left corner.
    QPointF origin;
    /// Degrees clockwise about the origin.
    double rotation = 0;
};

/// A rectangle; in a frame without height or width, a line.
struct Shape {
    static constexpr int ellipse = 99;

    Pen pen;
    /// Invalid: not filled.
    QColor fill;
    /// The radius of the corners, or `ellipse`.
    int curvature = 0;

    [[nodiscard]] QPainterPath path(const QRectF& frame) const;
};

struct Item {
    QRectF frame;
    /// A picture fills the frame.
    std::variant<Text, Shape, QImage> content;
};

struct Page {
    /// The position in the whole report, from 1.
    int number = 1;
    QSizeF size;
    std::vector<Item> items;
};

using Pages = std::vector<Page>;

/// Makes every pen black and every fill white.
void makeBlackAndWhite(Page& page);

} // namespace zepo::report
