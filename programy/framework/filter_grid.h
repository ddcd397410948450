#pragma once

#include "programy/framework/edit_grid.h"
#include "programy/framework/filter_condition.h"

namespace zepo {

/// The rows of the filter grid. A base of its own, so that they exist before the grid that shows them.
struct TempFiltr {
    FilterRows definitions;
    Records values;
};

/// The grid of a list's page "Filtr". Rows are named by their labels, in any letter case.
class FilterGrid : private TempFiltr, public EditGrid {
public:
    /// Takes the rows that apply to the open firm.
    FilterGrid(Pform& form, const FilterRows& rows);

    /// Empty when there is no such row.
    QString value(const QString& pole) const;
    void setValue(const QString& pole, const QString& value);
    /// The two dates of a row that holds "from..to"; nothing unless both are dates and in order.
    std::optional<std::pair<QDate, QDate>> period(const QString& pole) const;
    /// "Součty dle výběru", with the period of this row when it has one.
    QString sumsCaption(const QString& pole) const;

    /// Nothing when a value is invalid, and then the user has been told.
    std::optional<ListCondition> condition() const;

private:
    QString listTip() const override;
    static GridColumns columnsOf(FilterGrid* grid);
    int rowOf(const QString& pole) const;
    void pick(int row);
};

} // namespace zepo
