/*
 * Decides which columns a table shows and how wide they are, then sets its heading and lines as
 * flows. The constructor drops columns whose conditions fail or that are blank and may hide,
 * measures the texts of the given lines and shares out the width. `heading` and `line` then read
 * the finished columns and the font scale that the sharing left in m_setting. The columns point
 * into the `Repeat`, which must outlive the setter.
 */
#include "platform/report/table_setter.h"

#include "platform/report/text_setter.h"

#include <QRegularExpression>

namespace zepo::report {

namespace {

/// A text up to this long is a code or a date, which is better not wrapped.
constexpr double shortText = 28 * millimetre;

struct TextWidths {
    double line = 0;
    double word = 0;
};

TextWidths widthsOf(const Node& node, const Setting& setting)
{
    const auto* text = std::get_if<TextNode>(&node.content);
    // Contents other than text have no letters to measure and count as a short text.
    if (!text)
        return {shortText, shortText};
    const Font font = setting.with(node.look).font;
    const QString content = atNode(node, [&] { return fieldText(*text, setting.scope); });
    if (text->rotation != 0)
        return {font.lineHeight(), font.lineHeight()};
    TextWidths widths;
    for (const QStringView line : QStringView(content).tokenize(u'\n')) {
        widths.line = std::max(widths.line, font.width(line));
        for (const QStringView word : line.tokenize(u' '))
            widths.word = std::max(widths.word, font.width(word));
    }
    return widths;
}

// Null stands for an empty cell, which still keeps its column's place in the line.
const Node* nodeIn(const TableColumn& column, const TableSetter::Line& line)
{
    if (line.totals)
        return column.total ? &*column.total : nullptr;
    return shownNode(column.cell, line.scope);
}

// An alignment given in the layout wins. Otherwise numbers and columns with a total go to the end,
// for which `measure` asks the full width.
Align alignmentOf(const TableColumn& column, const Scope& scope)
{
    const auto* text = std::get_if<TextNode>(&column.cell.content);
    const bool isNumber = text && atNode(column.cell, [&] { return scope.isNumber(text->text); });
    return column.cell.look.align.value_or(isNumber || column.total ? Align::End : Align::Start);
}

double paddingOf(const TableColumn& column)
{
    return column.cell.box.padding.left() + column.cell.box.padding.right();
}

} // namespace

TableSetter::TableSetter(const Repeat& table, const Setting& setting, const std::vector<Line>& lines)
    : m_table(table), m_setting(setting)
{
    std::vector<ColumnNeed> needs;
    for (const TableColumn& source : table.columns) {
        if (!atNode(source.cell, [&] { return setting.scope.holds(source.conditions); }))
            continue;
        const Column column{&source, alignmentOf(source, setting.scope)};
        if (const std::optional<ColumnNeed> need = measure(column, lines)) {
            // Both lists grow together, since `place` matches them by index.
            m_columns.push_back(column);
            needs.push_back(*need);
        }
    }
    place(std::move(needs));
}

const Node& TableSetter::frameOf(const Line& line) const
{
    if (line.totals)
        return line.totals->frame;
    const Node* shown = shownNode(m_table.detailFrame, line.scope);
    return shown ? *shown : m_table.detailFrame;
}

Setting TableSetter::settingOf(const Node& frame, const Scope& scope) const
{
    // Carries the font scale of m_setting, so texts are measured before `place` has changed it and
    // set afterwards with the shared one.
    Setting setting = m_setting.with(frame.look);
    setting.scope = scope;
    return setting;
}

std::optional<ColumnNeed> TableSetter::measure(const Column& column, const std::vector<Line>& lines) const
{
    const TableColumn& source = *column.source;
    TextWidths widest;
    for (const Line& line : lines) {
        const Node* node = nodeIn(source, line);
        // A total alone must not keep a blank column alive, so in a column that may hide, totals
        // count only after a line that showed something.
        if (!node || (line.totals && source.hideWhenBlank && widest.line == 0))
            continue;
        const TextWidths widths = widthsOf(*node, settingOf(frameOf(line), line.scope));
        widest = {std::max(widest.line, widths.line), std::max(widest.word, widths.word)};
    }
    if (source.hideWhenBlank && widest.line == 0)
        return std::nullopt;

    const TextWidths heading = widthsOf(source.heading, settingOf(m_table.headingFrame, m_setting.scope));
    // Other texts than those aligned to the end ask for 28 mm at most: a date of 20 mm stays
    // whole, while a name of 90 mm may have to wrap. A heading breaks only between words, so its
    // longest word sets the least width.
    const double unbroken = column.align == Align::End ? widest.line : std::min(widest.line, shortText);
    return ColumnNeed{std::max(unbroken, heading.word), widest.line, heading.line,
                      source.cell.box.grow.value_or(0)};
}

void TableSetter::place(std::vector<ColumnNeed> needs)
{
    // Columns of a given width stay out of the sharing.
    double room = m_setting.width;
    std::vector<ColumnNeed> free;
    std::optional<size_t> widestText;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const std::optional<double> fixed = m_columns[i].source->cell.box.width;
        // A given width includes the padding, while the other columns share what is left after
        // theirs: of 500, with one column fixed at 100 and two padded by 4, they share 392.
        room -= fixed.value_or(paddingOf(*m_columns[i].source));
        if (fixed)
            continue;
        // This is an index into `free`, not into m_columns; of equally wide texts the last is
        // taken.
        if (m_columns[i].align == Align::Start && (!widestText || needs[i].cells >= free[*widestText].cells))
            widestText = free.size();
        free.push_back(needs[i]);
    }
    // When no column asks to grow, the widest text does.
    if (widestText && std::ranges::none_of(free, &ColumnNeed::grow))
        free[*widestText].grow = 1;

    const ColumnWidths shared = free.empty() ? ColumnWidths() : shareWidth(free, room);
    m_setting.fontScale *= shared.fontScale;
    double left = m_setting.left;
    // Shared widths exist just for the free columns, so the iterator moves on only at those.
    for (auto width = shared.widths.begin(); Column & column : m_columns) {
        const std::optional<double> fixed = column.source->cell.box.width;
        column.left = left;
        column.width = fixed ? *fixed : *width++ + paddingOf(*column.source);
        left += column.width;
    }
}

std::vector<Cell> TableSetter::cells(const Setting& setting,
                                     const std::function<const Node*(const TableColumn&)>& nodeOf) const
{
    std::vector<Cell> cells;
    for (const Column& column : m_columns) {
        Cell& cell = cells.emplace_back(Cell{nodeOf(*column.source), setting});
        cell.setting.left = column.left;
        cell.setting.width = column.width;
        cell.setting.align = column.align;
    }
    return cells;
}

Flow TableSetter::heading() const
{
    const Setting setting = settingOf(m_table.headingFrame, m_setting.scope);
    const auto hasCaption = [&](const Column& column) {
        return widthsOf(column.source->heading, setting).line > 0;
    };
    // Also true when no column is left; no frame is set then either.
    if (std::ranges::none_of(m_columns, hasCaption))
        return {};
    return framed(m_table.headingFrame, setting,
                  {sideBySide(cells(setting, [](const TableColumn& column) { return &column.heading; }))});
}

Flow TableSetter::line(const Line& line) const
{
    const Node& frame = frameOf(line);
    const Setting setting = settingOf(frame, line.scope);
    std::vector<Cell> row = cells(setting, [&](const TableColumn& column) { return nodeIn(column, line); });

    // The label of the totals runs over the columns before the first of them.
    const auto firstTotal = std::ranges::find_if(row, &Cell::node);
    // With columns at 0, 60 and 200 and the first total in the third, the label is 200 wide. A
    // total in the first column leaves it no place, and without any total it keeps the full width.
    if (line.totals && firstTotal != row.begin()) {
        Cell label{&line.totals->label, setting};
        label.setting.align = Align::Start;
        if (firstTotal != row.end())
            label.setting.width = firstTotal->setting.left - setting.left;
        row.insert(row.begin(), label);
    }
    Flow content;
    content.push_back(sideBySide(row));
    // Lets the header and footer of the page read the data of this line.
    content.back().scope = line.scope;
    return framed(frame, setting, std::move(content));
}

} // namespace zepo::report
