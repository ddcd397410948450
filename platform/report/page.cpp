/*
 * Gives pens and shapes their geometry and can strip a finished page of colour. `dashes` and
 * `path` only compute, in points, and leave the drawing to the output that replays the page;
 * `makeBlackAndWhite` changes the page in place.
 */
#include "platform/report/page.h"

#include <QPainterPath>

#include <cmath>

namespace zepo::report {

namespace {

QPainterPath roundedRectangle(const QRectF& frame, int curvature)
{
    // At most half the shorter side, rounded down: in a frame of 100 by 15 a curvature of 10
    // becomes 7.
    const double radius =
        std::min<double>(curvature, std::floor(std::min(frame.width(), frame.height()) / 2));
    const QPointF across(radius, 0);
    const QPointF down(0, radius);

    QPainterPath path(frame.bottomLeft() + across);
    const auto turn = [&path](QPointF corner, QPointF before, QPointF after) {
        path.lineTo(corner + before);
        // Both control points lie in the corner itself, which draws the curve closer to it than a
        // quarter circle.
        path.cubicTo(corner, corner, corner + after);
    };
    turn(frame.bottomRight(), -across, -down);
    turn(frame.topRight(), down, -across);
    turn(frame.topLeft(), across, down);
    turn(frame.bottomLeft(), -down, across);
    return path;
}

} // namespace

QList<double> Pen::dashes() const
{
    switch (pattern) {
    case Pattern::Dotted:
        return {3, 3};
    case Pattern::Dashed:
        return {18, 6};
    case Pattern::DashDot:
        return {9, 6, 3, 6};
    case Pattern::DashDotDot:
        return {9, 3, 3, 3, 3, 3};
    default:
        return {};
    }
}

QPainterPath Shape::path(const QRectF& frame) const
{
    QPainterPath path;
    if (frame.isEmpty()) {
        path.moveTo(frame.topLeft());
        path.lineTo(frame.bottomRight());
    } else if (curvature >= ellipse) {
        path.addEllipse(frame);
    } else if (curvature > 0) {
        path = roundedRectangle(frame, curvature);
    } else {
        path.addRect(frame);
    }
    return path;
}

void makeBlackAndWhite(Page& page)
{
    for (Item& item : page.items) {
        if (auto* text = std::get_if<Text>(&item.content)) {
            text->colour = Qt::black;
        } else if (auto* shape = std::get_if<Shape>(&item.content)) {
            shape->pen.colour = Qt::black;
            // An invalid fill stays invalid, since white would cover what lies beneath an unfilled
            // shape. Pictures keep their colours.
            if (shape->fill.isValid())
                shape->fill = Qt::white;
        }
    }
}

} // namespace zepo::report
