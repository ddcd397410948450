/*
 * Lays out the columns from their design, the user's changes and the room there is. m_userWidths
 * holds only widths that the user set or that were stored; applyWidths() combines them with the
 * designed ones and gives the spare room to a stretching column. applyDesign() has to run before
 * getgrid(), which changes only what the stored text mentions, and setgrid() compares the layout
 * with what getgrid() left.
 */
#include "programy/framework/grid_header.h"

#include "platform/settings.h"
#include "programy/framework/grid_painter.h"

#include <QScopedValueRollback>

namespace zepo {
namespace {

/// In characters.
constexpr int narrowestStretch = 20;

} // namespace

// Keeps a reference to the columns, so the vector must outlive the header.
GridHeader::GridHeader(const std::vector<ColumnTraits>& columns, QWidget* grid)
    : QHeaderView(Qt::Horizontal, grid), m_columns(columns)
{
    setSectionsMovable(true);
    setDefaultAlignment(Qt::AlignCenter);
    setTextElideMode(Qt::ElideRight);
    setMinimumSectionSize(fontMetrics().height());

    connect(this, &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (!m_applyingWidths)
            m_userWidths[column] = width;
    });
    // Keeps a leading mark column leftmost: dragging column 3 to place 0 gives 3, 0, 1, 2, and
    // this turns it into 0, 3, 1, 2. The nested signal ends there, as moving a section to its own
    // place emits nothing.
    connect(this, &QHeaderView::sectionMoved, this, [this] {
        if (m_columns.front().isMark())
            moveSection(visualIndex(0), 0);
    });
}

void GridHeader::applyDesign()
{
    m_userWidths.clear();
    for (int column = 0; column < count(); ++column) {
        // Places are filled from the left, so a later move never disturbs one already filled.
        moveSection(visualIndex(column), column);
        setColumnShown(column, !m_columns[column].hidden);
        if (m_columns[column].isMark())
            setSectionResizeMode(column, Fixed);
    }
}

// "id:width:visibility" for each column from left to right; the last two are empty where the design holds.
QString GridHeader::layoutText() const
{
    // A column x dragged to 120 pixels and hidden against its design gives "x:120:-", an untouched
    // one "x::".
    QStringList entries;
    for (int place = 0; place < count(); ++place) {
        const int column = logicalIndex(place);
        const bool hidden = isSectionHidden(column);
        entries << QStringList{idOf(column),
                               m_userWidths.contains(column) ? QString::number(m_userWidths.at(column)) : "",
                               hidden == m_columns[column].hidden ? ""
                               : hidden                           ? "-"
                                                                  : "+"}
                       .join(':');
    }
    return entries.join(' ');
}

void GridHeader::getgrid(const Settings& oreg, const QString& key)
{
    QHash<QString, int> columnById;
    for (int column = 0; column < count(); ++column)
        columnById[idOf(column)] = column;

    std::vector<int> order;
    for (const QString& entry : oreg.regvalue(key).split(' ')) {
        const QStringList parts = entry.split(':');
        if (parts.size() != 3 || !columnById.contains(parts[0]))
            continue;
        // Taking the id out makes a repeated entry be skipped, and leaves in the hash just the
        // columns that the text lacks.
        const int column = order.emplace_back(columnById.take(parts[0]));
        if (const int width = parts[1].toInt(); width > 0)
            m_userWidths[column] = width;
        if (!parts[2].isEmpty())
            setColumnShown(column, parts[2] == "+");
    }

    // A column that the stored layout lacks, such as one of the other bookkeeping mode, keeps its designed
    // place.
    for (int column = 0; column < count(); ++column) {
        // With the stored order 3, 0, 2, the missing column 1 goes to place 1: 3, 1, 0, 2. Without
        // a stored layout this builds the designed order.
        if (columnById.contains(idOf(column)))
            order.insert(order.begin() + std::min<qsizetype>(column, std::ssize(order)), column);
    }
    for (int place = 0; place < count(); ++place)
        moveSection(visualIndex(order[place]), place);
    applyWidths();
    // Taken from the header, not from the stored text, so entries skipped above do not count as a
    // change.
    m_restored = layoutText();
}

void GridHeader::setgrid(Settings& oreg, const QString& key) const
{
    if (const QString layout = layoutText(); layout != m_restored)
        oreg.regvalue(key, layout);
}

void GridHeader::setColumnShown(int column, bool shown)
{
    // Hiding a section also reports a resize, to 0, which would otherwise be kept as the user's
    // width.
    const QScopedValueRollback applying(m_applyingWidths, true);
    setSectionHidden(column, !shown);
    applyWidths();
}

std::vector<int> GridHeader::shownColumns() const
{
    std::vector<int> columns;
    for (int place = 0; place < count(); ++place) {
        if (!isSectionHidden(logicalIndex(place)))
            columns.push_back(logicalIndex(place));
    }
    return columns;
}

int GridHeader::naturalWidth() const
{
    int total = 0;
    for (const int column : shownColumns())
        total += naturalWidth(column);
    return total;
}

void GridHeader::resizeEvent(QResizeEvent* event)
{
    QHeaderView::resizeEvent(event);
    applyWidths();
}

int GridHeader::designWidth(int column) const
{
    const ColumnTraits& traits = m_columns[column];
    const QFontMetrics metrics = parentWidget()->fontMetrics();
    // Codes are in capitals, which are wider than digits.
    const bool code = traits.type() == FieldType::Text && traits.width <= 6;
    const int content = traits.width * metrics.horizontalAdvance(code ? 'D' : '0');
    const int arrow = traits.sorted ? metrics.height() : 0;
    // The caption is measured in the header's font, the content in the grid's. If the content
    // needs 98 pixels and the caption with arrow and margin 110, the 110 count.
    const int caption = fontMetrics().horizontalAdvance(traits.caption) + arrow + GridPainter::margin;
    return std::max(content, caption) + 2 * GridPainter::margin + 1;
}

int GridHeader::naturalWidth(int column) const
{
    return m_userWidths.contains(column) ? m_userWidths.at(column) : designWidth(column);
}

QString GridHeader::idOf(int column) const
{
    const AnyField& field = m_columns[column].field;
    // Columns of the same field are told apart by their designed order: x, x', x''.
    const auto twins = std::count_if(m_columns.begin(), m_columns.begin() + column,
                                     [&](const ColumnTraits& earlier) { return earlier.field == field; });
    return field.name() + QString(twins, '\'');
}

void GridHeader::applyWidths()
{
    const QScopedValueRollback applying(m_applyingWidths, true);
    const int narrowest = narrowestStretch * parentWidget()->fontMetrics().horizontalAdvance('0');
    // Negative when the columns need more than the header has.
    int spare = width() - naturalWidth();
    for (const int column : shownColumns()) {
        int size = naturalWidth(column);
        // The first stretching column from the left takes all the spare width, and later ones get
        // 0. With a narrowest width of 140, a column of 300 becomes 350 for a spare 50, 200 for
        // -100 and 140 for -200; one designed at 90 stays at 90.
        if (m_columns[column].stretches && !m_userWidths.contains(column))
            size = std::max(size + std::exchange(spare, 0), std::min(size, narrowest));
        resizeSection(column, size);
    }
}

} // namespace zepo
