/*
 * Turns the text of a field into strips of placed pieces. `setText` fills in the text from the
 * scope, shows the field to the listener when the node has user data, and then picks one of three
 * layouts: a row of boxes, one turned line, or wrapped lines. The layouts take text, font and
 * colour from the field's properties, but position, width and alignment from the setting.
 */
#include "platform/report/text_setter.h"

#include <QTransform>

namespace zepo::report {

namespace {

constexpr int nspacesfortab = 4;

// The frame is as wide as the text, not as the column, so an underline made from it ends with the
// letters. The text's origin lies on the baseline, one ascent below the top.
Piece linePiece(const QString& line, const FieldProperties& field, double left, double width, Align align)
{
    const Font& font = field.font;
    const double lineWidth = font.width(line);
    const QRectF frame(left + offsetOf(align, width - lineWidth), 0, lineWidth, font.lineHeight());
    return {{frame, Text{line, font, field.colour, {0, font.ascent()}}}};
}

Piece underlineOf(const QRectF& frame, const FieldProperties& field)
{
    const double size = field.font.size;
    // For a font of size 16 the line runs 2 below the baseline and is 1 thick.
    return {{QRectF(frame.left(), field.font.ascent() + size / 8, frame.width(), 0),
             Shape{{.width = size / 16, .colour = field.colour}}}};
}

Flow wrapped(const FieldProperties& field, const Setting& setting)
{
    Flow flow;
    for (const QString& line : field.font.wrap(field.text, setting.width)) {
        Strip strip{.height = field.font.lineHeight(), .scope = setting.scope};
        strip.pieces.push_back(linePiece(line, field, setting.left, setting.width, setting.align));
        if (setting.underline)
            strip.pieces.push_back(underlineOf(strip.pieces.front().item.frame, field));
        flow.push_back(std::move(strip));
    }
    return flow;
}

/// One line, in the upright room that it takes when turned.
Strip rotated(const FieldProperties& field, double degrees, const Setting& setting)
{
    const Font& font = field.font;
    // Line ends and runs of blanks become single spaces, as only one line is set here.
    const QString line = field.text.simplified();
    // The rectangle is measured from the baseline and then turned. A text 100 wide and 12 high
    // with an ascent of 9, turned by 90 degrees, has bounds from (-3, 0), 12 wide and 100 high;
    // shifting the origin by (3, 0) brings it back inside its frame.
    const QRectF bounds =
        QTransform().rotate(degrees).mapRect(QRectF(0, -font.ascent(), font.width(line), font.lineHeight()));
    const QPointF corner(setting.left + offsetOf(setting.align, setting.width - bounds.width()), 0);
    const Text text{line, font, field.colour, -bounds.topLeft(), degrees};
    return {.height = bounds.height(),
            .pieces = {{{QRectF(corner, bounds.size()), text}}},
            .scope = setting.scope};
}

/// A text with more letters than boxes gets more, narrower boxes.
Strip inCells(const FieldProperties& field, int cells, const Pen& pen, const Setting& setting)
{
    // Seven letters in five boxes give seven boxes, each a seventh of the width. The caller passes
    // a positive `cells`, so the count is never zero, even for an empty text.
    const qsizetype count = std::max<qsizetype>(cells, field.text.size());
    const QString letters =
        setting.align == Align::End ? field.text.rightJustified(count) : field.text.leftJustified(count);
    const double width = setting.width / double(count);
    const double margin = field.font.size / 4;

    Strip strip{.height = field.font.lineHeight() + 2 * margin, .scope = setting.scope};
    for (double left = setting.left; const QChar letter : letters) {
        strip.pieces.push_back({{QRectF(left, 0, width, strip.height), Shape{pen}}});
        strip.pieces.push_back(linePiece(letter, field, left, width, Align::Centre));
        // `linePiece` sets the letter at the top of the strip; this centres it between the
        // margins.
        strip.pieces.back().moveDown(margin);
        left += width;
    }
    return strip;
}

} // namespace

QString fieldText(const TextNode& text, const Scope& scope)
{
    QString result = scope.text(text.text);
    // The pair "\r\n" goes first, or it would turn into two line ends.
    result.replace("\r\n", "\n").replace('\r', '\n').replace('\t', QString(nspacesfortab, ' '));
    // Line ends at the close go too, so they add no empty strips; blanks at the start stay.
    while (!result.isEmpty() && result.back().isSpace())
        result.chop(1);
    return result;
}

Flow setText(const TextNode& text, const Node& node, const Setting& setting)
{
    FieldProperties field{.text = fieldText(text, setting.scope),
                          .colour = setting.colour,
                          .font = setting.scaledFont(),
                          .width = setting.width};
    if (!node.userData.isEmpty()) {
        field.negative = setting.scope.isNegative(text.text);
        setting.listener->evaluateContents(node, field);
    }
    // Comes before the test for an empty text, so that a blank field still shows its boxes.
    if (text.cells > 0)
        return {inCells(field, text.cells, node.box.pen, setting)};
    if (field.text.isEmpty())
        return {};
    if (text.rotation != 0)
        return {rotated(field, text.rotation, setting)};
    return wrapped(field, setting);
}

} // namespace zepo::report
