/*
 * Replays a finished page with a `QPainter`, or into an image of a given resolution. `paintPage`
 * picks the `paint` overload for each item and undoes its painter state afterwards, so the
 * overloads may change transform, pen and font freely. Coordinates stay in points; `pageImage`
 * maps them to pixels by scaling the painter.
 */
#include "platform/report/page_painter.h"

#include <QPainter>
#include <QPainterPath>

namespace zepo::report {

namespace {

QPen penOf(const Pen& pen)
{
    if (pen.pattern == Pen::Pattern::None)
        return Qt::NoPen;
    QPen result(pen.colour, pen.width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    QList<double> dashes = pen.dashes();
    if (!dashes.isEmpty() && pen.width > 0) {
        // Qt counts dash lengths in pen widths, so points are divided: 18 and 6 at a width of 0.5
        // become 36 and 12.
        for (double& length : dashes)
            length /= pen.width;
        result.setDashPattern(dashes);
    }
    return result;
}

void paint(QPainter& painter, const QRectF& frame, const Text& text)
{
    // The order matters: moving to the baseline's start first makes the text turn about that
    // point, and the font's scale affects only the letters.
    painter.translate(frame.topLeft() + text.origin);
    painter.rotate(text.rotation);
    painter.scale(text.font.drawingScale(), text.font.drawingScale());
    painter.setFont(text.font.drawingFont());
    painter.setPen(text.colour);
    painter.drawText(QPointF(), text.text);
}

void paint(QPainter& painter, const QRectF& frame, const Shape& shape)
{
    painter.setPen(penOf(shape.pen));
    // A brush made from an invalid colour would still be solid.
    painter.setBrush(shape.fill.isValid() ? QBrush(shape.fill) : QBrush());
    painter.drawPath(shape.path(frame));
}

void paint(QPainter& painter, const QRectF& frame, const QImage& picture)
{
    // The painter's own scaling skips pixels, which frays a large logo.
    const QSize onDevice = painter.deviceTransform().mapRect(frame).size().toSize();
    const bool shrinks = !onDevice.isEmpty() && onDevice.width() < picture.width();
    painter.drawImage(
        frame, shrinks ? picture.scaled(onDevice, Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : picture);
}

} // namespace

void paintPage(QPainter& painter, const Page& page)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                           | QPainter::SmoothPixmapTransform);
    for (const Item& item : page.items) {
        painter.save();
        std::visit([&](const auto& content) { paint(painter, item.frame, content); }, item.content);
        painter.restore();
    }
}

QImage pageImage(const Page& page, int dotsPerInch)
{
    const double scale = dotsPerInch / 72.0;
    // At 144 dots per inch the scale is 2, and A4 gives 1191 by 1684 pixels.
    QImage image((page.size * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.scale(scale, scale);
        paintPage(painter, page);
    }
    const int dotsPerMetre = qRound(dotsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
}

} // namespace zepo::report
