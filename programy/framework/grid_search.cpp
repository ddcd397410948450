/*
 * Searches a grid for what the user typed. The text is read once as a text, a number and a date,
 * and each visible cell is then compared in the way its column's type calls for. The search ends
 * at the last row and does not go round to the first.
 */
#include "programy/framework/grid_search.h"

#include "platform/date.h"
#include "programy/framework/grid.h"
#include "programy/framework/list_fields.h"

namespace zepo {
namespace {

/// What the user typed, read in every way it can be.
class Sought {
public:
    // m_dateText is made from m_date, so the members must stay declared in this order.
    explicit Sought(const QString& text)
        : m_text(text),
          m_number(Decimal::parse(text).value_or(0)),
          m_date(parseDate(text).value_or(QDate())),
          m_dateText(formatDate(m_date))
    {}

    bool isIn(const ColumnTraits& column, const Record& row) const
    {
        const Value value = column.valueOf(row);
        if (value.isEmpty())
            return false;
        switch (column.type()) {
        case FieldType::Text:
            return value.as<QString>().contains(m_text, Qt::CaseInsensitive)
                   || (m_date.isValid() && column.field == f::udatum
                       && value.as<QString>().contains(m_dateText));
        case FieldType::Integer:
            // Without the first test, 2.5 would find the whole number 2.
            return m_number == m_number.rounded(0) && value.as<qint64>() == m_number.whole();
        case FieldType::Decimal:
            return value.as<Decimal>() == m_number;
        case FieldType::Date:
            return value.as<QDate>() == m_date;
        case FieldType::DateTime:
            // Only the day is compared; the time of the cell does not matter.
            return value.as<QDateTime>().date() == m_date;
        default:
            return false;
        }
    }

private:
    QString m_text;
    Decimal m_number;
    QDate m_date;
    QString m_dateText;
};

} // namespace

std::optional<Cell> findCell(const Grid& grid, const QString& text, Cell start)
{
    const Sought sought(text);
    for (int row = std::max(start.row, 0); row < std::ssize(grid.rows()); ++row) {
        // From {2, 3} the search tests row 2 from column 3, then row 3 from column 0. The start
        // itself is tested too, so a caller that wants the next match has to pass the cell after
        // the last one.
        for (int column = row == start.row ? start.column : 0; column < std::ssize(grid.columns());
             ++column) {
            if (!grid.isColumnHidden(column) && sought.isIn(grid.columns()[column], grid.rows()[row]))
                return Cell{row, column};
        }
    }
    return std::nullopt;
}

} // namespace zepo
