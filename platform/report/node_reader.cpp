/*
 * Builds the tree of `Node` values from parsed TOML. A value enters through `read`; for a table,
 * `keysOf` first collects its keys with those of its styles and block, `content` then picks the
 * kind of object, and children go back through `read`. `repeat` assembles the bands over a query
 * and, for tables, their columns, groups and totals. Keys are kept in order of precedence, nearer
 * definitions first. `m_depth` is shared by `read` and `keysOf` and limits the nesting of both
 * together.
 */
#include "platform/report/node_reader.h"

#include "platform/report/layout_error.h"
#include "platform/report/look_reader.h"

#include <QRegularExpression>
#include <QScopedValueRollback>

namespace zepo::report {

namespace {

/// Deeper than any honest layout: a block or a style that uses itself.
constexpr int deepest = 40;

// Styles pass through the same check as objects, so this list covers both; a key that `content` or
// `plainObject` reads has to be added here too.
QString objectKeys()
{
    return QString(lookKeys) + ' ' + repeatKeys
           + " text rotate cells picture sizing row stack pairs labelwidth space newpage use with if overrides user";
}

TextTemplate readTemplate(const QString& text, const toml::node& place)
{
    try {
        return TextTemplate(text);
    } catch (const LayoutError& error) {
        refuse(place, error.what());
    }
}

PictureNode readPicture(const Keys& keys)
{
    using enum PictureNode::Sizing;
    const auto sizing =
        keys.choice<PictureNode::Sizing>("sizing", {{"clip", Clip}, {"shape", KeepShape}, {"fill", Fill}});
    return {*keys.text("picture"), sizing.value_or(KeepShape)};
}

Keys joined(Keys first, const Keys& second)
{
    first.append(second);
    return first;
}

} // namespace

NodeReader::NodeReader(Keys files) : m_files(std::move(files)) {}

// Files are asked in order, so a definition in the layout hides one of the same name in a library.
// Null if there is none.
const toml::node* NodeReader::definition(std::string_view section, const QString& name) const
{
    for (const toml::node* definitions : m_files.all(section)) {
        if (const toml::node* found = asTable(*definitions).get(name.toStdString()))
            return found;
    }
    return nullptr;
}

const toml::node* NodeReader::block(const QString& name) const
{
    // A layout sets these four at its top, where they hide the house blocks of the same names.
    static const QStringList ownBlocks{"title", "subtitle", "pageheader", "pagefooter"};
    const toml::node* own = ownBlocks.contains(name) ? m_files.find(name.toStdString()) : nullptr;
    return own ? own : definition("blocks", name);
}

// Returns the table's own keys, then those of its styles in the order named, then those of the
// used block. With `style = "a b"`, a size set in both comes from `a`.
Keys NodeReader::keysOf(const toml::table& table)
{
    // Counts this call until it ends, also when an exception leaves it.
    const QScopedValueRollback depth(m_depth, m_depth + 1);
    if (m_depth > deepest)
        refuse(table, "blok nebo styl používá sám sebe");
    checkKeys(table, objectKeys());

    Keys keys(table);
    // Names are read from the table alone, since `keys` grows and the names within a style are
    // resolved by the recursive call.
    const Keys own(table);
    for (const QString& name : own.text("style").value_or("").split(' ', Qt::SkipEmptyParts)) {
        const toml::node* style = definition("styles", name);
        if (!style)
            refuse(table, "neznámý styl " + name);
        keys.append(keysOf(asTable(*style)));
    }
    if (const std::optional<QString> name = own.text("use")) {
        const toml::node* used = block(*name);
        if (!used)
            refuse(table, "neznámý blok " + *name);
        // A block that is a string or an array has no keys to lend; `content` picks it up.
        if (used->is_table())
            keys.append(keysOf(*used->as_table()));
    }
    return keys;
}

// With `tablestyle = "grid"` the name `cell` means the style `grid_cell` if it exists, and `cell`
// otherwise. No style at all gives empty keys, not an error.
Keys NodeReader::houseStyle(const QString& name, const Keys& table)
{
    const toml::node* style = definition("styles", table.text("tablestyle").value_or("") + '_' + name);
    if (!style)
        style = definition("styles", name);
    return style ? keysOf(asTable(*style)) : Keys();
}

Node NodeReader::read(const toml::node& value, bool arrayIsRow)
{
    const QScopedValueRollback depth(m_depth, m_depth + 1);
    if (m_depth > deepest)
        refuse(value, "blok nebo styl používá sám sebe");
    if (value.is_string())
        return object({}, value, asText(value));
    if (!value.is_array())
        return object(keysOf(asTable(value)), value);
    // The flag flips at each level: [a, [b, c]] read as a stack puts a above a row of b and c, and
    // an array inside that row would be a stack again.
    if (arrayIsRow)
        return {.place = placeOf(value), .content = RowNode{children(value, false)}};
    return {.place = placeOf(value), .content = StackNode{children(value, true)}};
}

Node NodeReader::readBands(const toml::table& file)
{
    // `keysOf` would refuse top-level keys such as `page`, so the file is wrapped as it is.
    return {.place = placeOf(file), .content = repeat(Keys(file), file)};
}

Node NodeReader::readBlock(const QString& name)
{
    const toml::node* found = block(name);
    return found ? read(*found) : Node();
}

Node NodeReader::object(const Keys& keys, const toml::node& place, const std::optional<QString>& text)
{
    Node node = plainObject(keys, place, text);
    if (const toml::node* overrides = keys.find("overrides")) {
        // Each override is a complete object made of its own keys before those of the base, so it
        // repeats whatever it does not change. It goes through `plainObject`, because the joined
        // keys still hold `overrides` and `object` would never end.
        for (const toml::node& entry : asArray(*overrides))
            node.overrides.push_back(plainObject(joined(keysOf(asTable(entry)), keys), entry, text));
    }
    return node;
}

Node NodeReader::plainObject(const Keys& keys, const toml::node& place, const std::optional<QString>& text)
{
    Node node{.place = placeOf(place),
              .content = content(keys, place, text),
              .look = readLook(keys),
              .box = readBox(keys),
              .userData = keys.text("user").value_or("")};
    if (const toml::node* space = keys.find("space"); space && space->is_number())
        node.box.width = node.box.height = readLength(keys, "space");
    // Conditions add up over the object, its styles and its block, whereas a look or box key comes
    // from the nearest alone.
    for (const toml::node* condition : keys.all("if"))
        node.conditions << asText(*condition);
    for (const toml::node* variables : keys.all("with")) {
        for (const auto& [name, value] : asTable(*variables))
            node.variables.emplace(name.data(), readTemplate(asText(value), value));
    }
    return node;
}

// The first key found in this order decides, so `row` beats `text` when both are set. A numeric
// `space` has no branch here: without other content it becomes the empty stack at the end.
NodeReader::Content NodeReader::content(const Keys& keys, const toml::node& place,
                                        const std::optional<QString>& text)
{
    const double gap = readLength(keys, "gap").value_or(0);
    if (const toml::node* row = keys.find("row"))
        return RowNode{children(*row, false), gap};
    if (const toml::node* stack = keys.find("stack"))
        return StackNode{children(*stack, true), gap};
    if (keys.find("pairs"))
        return pairs(keys);
    if (keys.find("columns") || keys.find("each") || keys.find("document"))
        return repeat(keys, place);
    if (keys.find("picture"))
        return readPicture(keys);
    if (keys.flag("newpage").value_or(false))
        return PageBreakNode{};
    if (const toml::node* space = keys.find("space"); space && !space->is_number())
        return *keys.choice<FillNode>("space", {{"fill", FillNode{}}});
    if (const std::optional<QString> shown = keys.find("text") ? keys.text("text") : text) {
        return TextNode{readTemplate(*shown, place), keys.number("rotate").value_or(0),
                        int(keys.number("cells").value_or(0))};
    }
    // A block that is a table has lent its keys; any other is the object's content.
    for (const toml::node* name : keys.all("use")) {
        // `keysOf` has already refused unknown names, so the block exists.
        if (const toml::node* used = block(asText(*name)); !used->is_table())
            return read(*used).content;
    }
    return StackNode{};
}

std::vector<Node> NodeReader::children(const toml::node& array, bool arraysAreRows)
{
    std::vector<Node> nodes;
    for (const toml::node& child : asArray(array))
        nodes.push_back(read(child, arraysAreRows));
    return nodes;
}

StackNode NodeReader::pairs(const Keys& keys)
{
    StackNode lines{.gap = readLength(keys, "gap").value_or(0)};
    for (const toml::node& entry : asArray(*keys.find("pairs"))) {
        const toml::array& pair = asArray(entry);
        if (pair.size() < 2)
            refuse(entry, "očekává se [popisek, hodnota]");
        Node label = object(houseStyle("label"), entry, asText(pair[0]));
        if (const std::optional<double> width = readLength(keys, "labelwidth"))
            label.box.width = width;

        Node line = object(pair.size() > 2 ? keysOf(asTable(pair[2])) : Keys(), entry);
        line.content = RowNode{{std::move(label), read(pair[1])}};
        // A value with a placeholder is also a condition of its line: `{phone}` adds one, a fixed
        // text does not.
        if (pair[1].is_string() && asText(pair[1]).contains('{'))
            line.conditions << asText(pair[1]);
        lines.children.push_back(std::move(line));
    }
    return lines;
}

std::shared_ptr<const Repeat> NodeReader::repeat(const Keys& keys, const toml::node& place)
{
    auto bands = std::make_shared<Repeat>();
    bands->documents = keys.find("document") != nullptr;
    // `SELECT 1` yields a single row, so a document without a query still has one row to stand on.
    bands->query = keys.text("query").value_or(bands->documents ? "SELECT 1" : "SELECT * FROM list");
    bands->head = band(keys, "head");
    bands->each = band(keys, bands->documents ? "document" : "each");
    bands->across = std::max(1, int(keys.number("across").value_or(1)));
    bands->gap = readLength(keys, "gap").value_or(0);
    bands->summary = band(keys, "summary");
    bands->empty = band(keys, "empty", houseStyle("empty"));

    if (const toml::node* columns = keys.find("columns")) {
        for (const toml::node& entry : asArray(*columns))
            bands->columns.push_back(column(asArray(entry), keys));
        const toml::node* rowStyle = keys.find("rowstyle");
        bands->headingFrame = object(houseStyle("heading", keys), place);
        bands->detailFrame =
            object(joined(rowStyle ? keysOf(asTable(*rowStyle)) : Keys(), houseStyle("detail", keys)), place);
    }
    // Total lines, here and in groups, need at least one column with a total, so the columns must
    // be read before this.
    const bool hasSums =
        std::ranges::any_of(bands->columns, [](const auto& c) { return c.total.has_value(); });
    if (hasSums)
        bands->totals = totalLine(keys, keys, "total", place);
    if (const toml::node* groups = keys.find("groups")) {
        for (const toml::node& entry : asArray(*groups))
            bands->groups.push_back(group(asTable(entry), keys, hasSums));
    }
    return bands;
}

std::optional<Node> NodeReader::band(const Keys& keys, std::string_view key, const Keys& textStyle)
{
    const toml::node* value = keys.find(key);
    if (!value)
        return std::nullopt;
    // The style applies to a bare string only; a table or array brings its own.
    return value->is_string() ? object(textStyle, *value, asText(*value)) : read(*value);
}

NodeReader::ColumnOptions NodeReader::columnOptions(const toml::array& entry)
{
    // `Keys` refers to tables instead of copying them, so these must outlive every column.
    static const toml::table left{{"align", "left"}}, centre{{"align", "center"}}, right{{"align", "right"}},
        grow{{"grow", 1}};
    static const std::map<QString, const toml::table*> shorthands{
        {"left", &left}, {"center", &centre}, {"right", &right}, {"grow", &grow}};

    ColumnOptions options;
    // The options table goes in first and so wins over the words. The caller has made sure that
    // the entry is not empty.
    if (entry.back().is_table())
        options.keys = keysOf(*entry.back().as_table());
    const QString words = entry.size() > 2 && !entry[2].is_table() ? asText(entry[2]) : QString();
    // A word is tried as a format before it is tried as a style. Of several styles, the earlier
    // wins.
    for (const QString& word : words.split(' ', Qt::SkipEmptyParts)) {
        if (word == "sum")
            options.sum = true;
        else if (word == "optional")
            options.hideWhenBlank = true;
        else if (shorthands.contains(word))
            options.keys.append(*shorthands.at(word));
        else if (definition("formats", word))
            options.format = ':' + word;
        else if (const toml::node* style = definition("styles", word))
            options.keys.append(keysOf(asTable(*style)));
        else
            refuse(entry, "neznámá volba sloupce " + word);
    }
    return options;
}

TableColumn NodeReader::column(const toml::array& entry, const Keys& table)
{
    if (entry.size() < 2)
        refuse(entry, "očekává se [údaj, nadpis]");
    const QString what = asText(entry[0]);
    const ColumnOptions options = columnOptions(entry);
    const Keys cellStyle = houseStyle("cell", table);
    // A bare name becomes a placeholder with its format: `price` with `money` gives
    // `{price:money}`. Text that has a brace is used unchanged, without the format.
    const QString text = what.isEmpty() || what.contains('{') ? what : '{' + what + options.format + '}';

    TableColumn column{.heading = object(cellStyle, entry, asText(entry[1])),
                       .cell = object(joined(options.keys, cellStyle), entry, text),
                       .hideWhenBlank = options.hideWhenBlank};
    column.heading.box.valign = Align::End;
    // The conditions move to the column, so they decide about the column instead of each cell.
    column.conditions = std::exchange(column.cell.conditions, {});
    if (options.sum || options.keys.find("total")) {
        // The first placeholder becomes its sum.
        static const QRegularExpression first(R"(^([^{]*)\{(\w+))");
        // `{price:money}` becomes `{sum(price):money}`; later placeholders stay as they are.
        const QString sum = QString(text).replace(first, R"(\1{sum(\2))");
        column.total = object(cellStyle, entry, options.keys.text("total").value_or(sum));
        // User data makes the listener hooks apply to the total as to the cell.
        column.total->userData = column.cell.userData;
    }
    return column;
}

Group NodeReader::group(const toml::table& entry, const Keys& table, bool hasSums)
{
    checkKeys(entry, "by head total foot newpage");
    const Keys keys(entry);
    if (!keys.find("by"))
        refuse(entry, "skupině chybí klíč by");
    return {.by = keys.text("by")->toLower().split(' ', Qt::SkipEmptyParts),
            .head = band(keys, "head", houseStyle("grouphead", table)),
            .totals = hasSums ? totalLine(keys, table, "grouptotal", entry) : std::nullopt,
            .foot = band(keys, "foot"),
            .newPage = keys.flag("newpage").value_or(false)};
}

std::optional<TotalLine> NodeReader::totalLine(const Keys& keys, const Keys& table, const QString& style,
                                               const toml::node& place)
{
    const toml::node* label = keys.find("total");
    // Only an explicit `total = false` suppresses the line; for a text, `value<bool>()` is empty
    // and the comparison fails.
    if (label && label->value<bool>() == false)
        return std::nullopt;
    return TotalLine{object(houseStyle(style, table), place),
                     object(houseStyle("cell", table), place, label ? asText(*label) : "Celkem")};
}

} // namespace zepo::report
