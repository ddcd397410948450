/*
 * Translates the appearance keys of an object, style or layout into `TextLook` and `Box`, and
 * offers the margin and length conversions that the other readers use. Lengths given in
 * millimetres become points here. An absent key stays an empty optional in `TextLook`, while
 * `readBox` fills in defaults for all but width, height and grow.
 */
#include "platform/report/look_reader.h"

namespace zepo::report {

namespace {

std::optional<QColor> readColour(const Keys& keys, std::string_view key)
{
    const std::optional<QString> name = keys.text(key);
    if (!name)
        return std::nullopt;
    const QColor colour(*name);
    // The word `none` gives an invalid colour inside a filled optional, which is not the same as
    // an absent key: `fill = "none"` counts as a value found, and so hides the fill of a style
    // further back.
    if (!colour.isValid() && *name != "none")
        refuse(*keys.find(key), "neznámá barva " + *name);
    return colour;
}

Qt::Edges readBorder(const toml::node& node)
{
    static const std::map<QString, Qt::Edge> edges{
        {"top", Qt::TopEdge}, {"right", Qt::RightEdge}, {"bottom", Qt::BottomEdge}, {"left", Qt::LeftEdge}};
    if (node.is_boolean())
        return *node.value<bool>() ? Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge | Qt::LeftEdge
                                   : Qt::Edges();
    Qt::Edges border;
    // Empty words are not skipped, so two spaces in a row are refused.
    for (const QString& word : asText(node).split(' ')) {
        if (!edges.contains(word))
            refuse(node, "neznámá strana " + word);
        border |= edges.at(word);
    }
    return border;
}

Pen readPen(const Keys& keys)
{
    using enum Pen::Pattern;
    // A default pen supplies what the keys leave out: solid, 0.5 wide and black.
    Pen pen;
    pen.pattern = keys.choice<Pen::Pattern>("dash", {{"solid", Solid},
                                                     {"dotted", Dotted},
                                                     {"dashed", Dashed},
                                                     {"dashdot", DashDot},
                                                     {"dashdotdot", DashDotDot}})
                      .value_or(pen.pattern);
    // The width is taken as points, without the millimetre factor of `readLength`.
    pen.width = keys.number("pen").value_or(pen.width);
    pen.colour = readColour(keys, "pencolor").value_or(pen.colour);
    return pen;
}

} // namespace

TextLook readLook(const Keys& keys)
{
    using enum Align;
    return {.face = keys.text("font"),
            .size = keys.number("size"),
            .bold = keys.flag("bold"),
            .italic = keys.flag("italic"),
            .underline = keys.flag("underline"),
            .colour = readColour(keys, "color"),
            .align = keys.choice<Align>("align", {{"left", Start}, {"center", Centre}, {"right", End}})};
}

Box readBox(const Keys& keys)
{
    using enum Align;
    const toml::node* padding = keys.find("padding");
    const toml::node* border = keys.find("border");
    return {.width = readLength(keys, "width"),
            .height = readLength(keys, "height"),
            .grow = keys.number("grow"),
            .padding = padding ? readMargins(*padding) : QMarginsF(),
            .above = readLength(keys, "above").value_or(0),
            .below = readLength(keys, "below").value_or(0),
            .valign = keys.choice<Align>("valign", {{"top", Start}, {"middle", Centre}, {"bottom", End}})
                          .value_or(Start),
            .border = border ? readBorder(*border) : Qt::Edges(),
            .pen = readPen(keys),
            .fill = readColour(keys, "fill").value_or(QColor()),
            .curvature = int(keys.number("radius").value_or(0)),
            .keepTogether = keys.flag("keep").value_or(false),
            .keepWithNext = keys.flag("keepnext").value_or(false)};
}

QMarginsF readMargins(const toml::node& node)
{
    const auto side = [&node](size_t index) {
        const toml::array* sides = node.as_array();
        if (sides && sides->size() != 2 && sides->size() != 4)
            refuse(node, "očekávají se dvě nebo čtyři čísla");
        // The remainder spreads short lists: of two numbers, sides 0 and 2 take the first, sides 1
        // and 3 the second. The size is checked above, so it is never zero here.
        const toml::node& length = sides ? (*sides)[index % sides->size()] : node;
        if (!length.is_number())
            refuse(length, "očekává se číslo");
        return *length.value<double>() * millimetre;
    };
    // `QMarginsF` wants left, top, right, bottom, while the file counts clockwise from the top.
    // [10, 20] gives 20 mm left and right and 10 mm above and below.
    return {side(3), side(0), side(1), side(2)};
}

std::optional<double> readLength(const Keys& keys, std::string_view key)
{
    const std::optional<double> length = keys.number(key);
    return length ? std::optional(*length * millimetre) : std::nullopt;
}

} // namespace zepo::report
