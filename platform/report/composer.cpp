/*
 * Turns a tree of nodes into a flow of strips. `compose` picks the node to show, `contentOf`
 * narrows the setting and calls the `set` for the node's kind, and `framed` adds box and margins;
 * stacks, rows and repeats come back to these functions for their children. Settings are copied on
 * the way down, so what a node changes reaches its descendants but not its siblings. Pieces made
 * here count their height from the top of their own strip, but their left edge from the setting's
 * `left`.
 */
#include "platform/report/composer.h"

#include "platform/image_type.h"
#include "platform/report/bands.h"
#include "platform/report/text_setter.h"

namespace zepo::report {

namespace {

constexpr Qt::Edges allEdges = Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge | Qt::LeftEdge;
const Pen noPen{.pattern = Pen::Pattern::None};

void addGap(Flow& flow, double height, const Setting& setting)
{
    if (height > 0)
        flow.push_back({.kind = Strip::Kind::Gap, .height = height, .scope = setting.scope});
}

// Tells whether the content has to be merged into one strip. Padding at the sides does not matter
// here, because `Setting::inside` has already narrowed the content by it.
bool isBoxed(const Node& node)
{
    const Box& box = node.box;
    return box.border || box.fill.isValid() || box.height || box.keepTogether || box.padding.top() > 0
           || box.padding.bottom() > 0 || !node.userData.isEmpty();
}

void drawBorder(Strip& strip, const Box& box, const QRectF& frame)
{
    // Only a full border is a single shape that can follow the curvature. Single sides are
    // straight lines, given as rectangles without width or height.
    if (box.border == allEdges) {
        strip.pieces.push_back({{frame, Shape{box.pen, {}, box.curvature}}});
        return;
    }
    const std::pair<Qt::Edge, QRectF> sides[] = {{Qt::TopEdge, {frame.topLeft(), frame.topRight()}},
                                                 {Qt::RightEdge, {frame.topRight(), frame.bottomRight()}},
                                                 {Qt::BottomEdge, {frame.bottomLeft(), frame.bottomRight()}},
                                                 {Qt::LeftEdge, {frame.topLeft(), frame.bottomLeft()}}};
    for (const auto& [edge, line] : sides) {
        if (box.border.testFlag(edge))
            strip.pieces.push_back({{line, Shape{box.pen}}});
    }
}

/// Hands the strip's items to the node, adding an invisible one so that even a bare marker has a place.
void claim(Strip& strip, const Node& node, const QRectF& frame)
{
    strip.owner = &node;
    strip.pieces.push_back({{frame, Shape{noPen}}});
    for (Piece& piece : strip.pieces) {
        // Pieces that an inner node with user data has claimed keep their owner, so the innermost
        // node wins.
        if (!piece.owner) {
            piece.owner = &node;
            piece.ownerTop = 0;
        }
    }
}

// A given height is a least height: content of 30 with padding of 5 and 5 makes 40, even if the
// box asks for 20.
double boxHeight(const Box& box, const Strip& content)
{
    return std::max(content.height + box.padding.top() + box.padding.bottom(), box.height.value_or(0));
}

// `setting` is the one outside the node's padding, so the frame takes the padding in. `height`
// must not be less than `boxHeight`, or the room for `valign` turns negative.
Strip boxed(const Node& node, const Setting& setting, Strip content, double height)
{
    const Box& box = node.box;
    const QRectF frame(setting.left, 0, setting.width, height);
    Strip strip{.height = height, .scope = setting.scope};
    // In the list of pieces the fill goes before the content and the border after it. `claim`
    // comes last so that it finds them all.
    if (box.fill.isValid())
        strip.pieces.push_back({{frame, Shape{noPen, box.fill, box.curvature}}});
    const double room = height - box.padding.top() - box.padding.bottom() - content.height;
    strip.add(std::move(content), box.padding.top() + offsetOf(box.valign, room));
    drawBorder(strip, box, frame);
    if (!node.userData.isEmpty())
        claim(strip, node, frame);
    return strip;
}

Flow set(const StackNode& stack, const Node&, const Setting& setting)
{
    Flow flow;
    for (const Node& child : stack.children) {
        Flow part = compose(child, setting);
        // Only two parts that both set something are separated, so a hidden child does not leave a
        // double gap.
        if (!flow.empty() && !part.empty())
            addGap(flow, stack.gap, setting);
        append(flow, std::move(part));
    }
    return flow;
}

Flow set(const RowNode& row, const Node&, const Setting& setting)
{
    std::vector<Cell> cells;
    // Starts with one gap too many, because the loop takes one off for every cell. With a width of
    // 100, a gap of 5, one cell fixed at 30 and two growing ones, 105 - 35 - 5 - 5 leaves 60,
    // which is 30 for each of the two.
    double free = setting.width + row.gap;
    double shares = 0;
    for (const Node& child : row.children) {
        // A hidden child takes neither room nor gap; the growing cells share what it would have
        // had.
        if (const Node* shown = shownNode(child, setting.scope)) {
            cells.push_back({shown, setting});
            free -= shown->box.width.value_or(0) + row.gap;
            shares += shown->box.width ? 0 : shown->box.grow.value_or(1);
        }
    }
    double left = setting.left;
    for (Cell& cell : cells) {
        const Box& box = cell.node->box;
        cell.setting.left = left;
        // Fixed widths can add up to more than there is; growing cells then get no width rather
        // than a negative one.
        cell.setting.width = box.width ? *box.width : std::max(free, 0.0) * box.grow.value_or(1) / shares;
        left += cell.setting.width + row.gap;
    }
    Strip strip = sideBySide(cells);
    strip.scope = setting.scope;
    return strip.height > 0 || !strip.pieces.empty() ? Flow{std::move(strip)} : Flow();
}

Flow set(const TextNode& text, const Node& node, const Setting& setting)
{
    return setText(text, node, setting);
}

Flow set(const PictureNode& picture, const Node& node, const Setting& setting)
{
    QImage image = readPicture(setting.scope.bytes(picture.source));
    if (image.isNull())
        return {};
    const QMarginsF& padding = node.box.padding;
    // The padding is already off `setting.width` but not off the box's height. Without a height
    // the image's shape decides: 400 by 300 pixels in a width of 200 come out 150 high.
    const double height = node.box.height ? *node.box.height - padding.top() - padding.bottom()
                                          : setting.width * image.height() / image.width();
    QSizeF size(setting.width, height);
    // `KeepShape` fits the image into the frame, and `Clip` takes a pixel as one unit and cuts off
    // what sticks out at the right and the bottom. Any other sizing stretches the image to the
    // frame.
    if (picture.sizing == PictureNode::Sizing::KeepShape) {
        size = QSizeF(image.size()).scaled(size, Qt::KeepAspectRatio);
    } else if (picture.sizing == PictureNode::Sizing::Clip) {
        size = size.boundedTo(image.size());
        image = image.copy(QRect(QPoint(), size.toSize()));
    }
    const QPointF corner(setting.left + offsetOf(setting.align, setting.width - size.width()), 0);
    return {{.height = size.height(), .pieces = {{{QRectF(corner, size), image}}}, .scope = setting.scope}};
}

Flow set(const FillNode&, const Node&, const Setting& setting)
{
    return {{.kind = Strip::Kind::Fill, .scope = setting.scope}};
}

Flow set(const PageBreakNode&, const Node&, const Setting& setting)
{
    return {{.kind = Strip::Kind::PageBreak, .scope = setting.scope}};
}

Flow set(const std::shared_ptr<const Repeat>& repeat, const Node&, const Setting& setting)
{
    return setBands(*repeat, setting);
}

Flow contentOf(const Node& node, const Setting& setting)
{
    // The setting is narrowed here, so callers pass the one outside the node's padding.
    return atNode(node, [&] {
        const Setting inner = setting.inside(node);
        return std::visit([&](const auto& content) { return set(content, node, inner); }, node.content);
    });
}

} // namespace

Setting Setting::with(const TextLook& look) const
{
    Setting result = *this;
    result.font = {look.face.value_or(font.face), look.size.value_or(font.size),
                   look.bold.value_or(font.bold), look.italic.value_or(font.italic)};
    result.colour = look.colour.value_or(colour);
    result.underline = look.underline.value_or(underline);
    result.align = look.align.value_or(align);
    return result;
}

Setting Setting::inside(const Node& node) const
{
    Setting result = with(node.look);
    result.left += node.box.padding.left();
    result.width -= node.box.padding.left() + node.box.padding.right();
    // `shownNode` has tested the conditions by now, in the outer scope, so they do not see the
    // node's own variables.
    if (!node.variables.empty())
        result.scope = scope.withTexts(node.variables);
    return result;
}

// `font` itself stays unscaled, so a size that is inherited through several settings is not scaled
// more than once.
Font Setting::scaledFont() const
{
    Font scaled = font;
    scaled.size *= fontScale;
    return scaled;
}

// When the node's own conditions fail, no override is tried. Otherwise the first override that
// holds replaces the whole node, and its own overrides are not looked at. The result points into
// `node` and lives no longer than that.
const Node* shownNode(const Node& node, const Scope& scope)
{
    return atNode(node, [&]() -> const Node* {
        if (!scope.holds(node.conditions))
            return nullptr;
        const auto override = std::ranges::find_if(
            node.overrides, [&](const Node& other) { return scope.holds(other.conditions); });
        return override == node.overrides.end() ? &node : &*override;
    });
}

Flow compose(const Node& node, const Setting& setting)
{
    const Node* shown = shownNode(node, setting.scope);
    if (!shown)
        return {};
    Setting own = setting;
    // A fixed width can make the node narrower than its surroundings, but not wider.
    own.width = std::min(setting.width, shown->box.width.value_or(setting.width));
    return framed(*shown, own, contentOf(*shown, own));
}

// Goes over the cells twice, because the boxes can be stretched only once the tallest is known. A
// box of 20 with 5 above it beside a box of 40 gives a row of 40, in which the first box becomes
// 35 high.
Strip sideBySide(const std::vector<Cell>& cells)
{
    std::vector<Strip> contents;
    double height = 0;
    for (const auto& [node, setting] : cells) {
        // An empty strip stands in for a null node, so that `contents` stays in step with `cells`.
        contents.push_back(node ? merged(contentOf(*node, setting)) : Strip());
        if (node)
            height =
                std::max(height, node->box.above + boxHeight(node->box, contents.back()) + node->box.below);
    }
    Strip row;
    for (auto content = contents.begin(); const auto& [node, setting] : cells) {
        if (node) {
            const Box& box = node->box;
            row.add(boxed(*node, setting, std::move(*content), height - box.above - box.below), box.above);
        }
        ++content;
    }
    row.height = height;
    return row;
}

Flow framed(const Node& node, const Setting& setting, Flow content)
{
    const Box& box = node.box;
    // A node that sets nothing loses its margins too, unless a fixed height or user data still
    // needs a place.
    if (content.empty() && !box.height && node.userData.isEmpty())
        return {};
    if (isBoxed(node)) {
        Strip whole = merged(std::exchange(content, {}));
        const double height = boxHeight(box, whole);
        content.push_back(boxed(node, setting, std::move(whole), height));
    }
    Flow flow;
    addGap(flow, box.above, setting);
    append(flow, std::move(content));
    // The gap above is marked along with the content; the one below is added afterwards and stays
    // unmarked.
    if (box.keepWithNext) {
        for (Strip& strip : flow)
            strip.keepWithNext = true;
    }
    addGap(flow, box.below, setting);
    return flow;
}

// A room of 30 gives 0, 15 or 30.
double offsetOf(Align align, double room)
{
    return align == Align::Start ? 0 : align == Align::Centre ? room / 2 : room;
}

} // namespace zepo::report
