#pragma once

#include "platform/report/column_widths.h"
#include "platform/report/composer.h"

namespace zepo::report {

/// Sets the lines of a table in columns that are as wide as their contents ask.
class TableSetter {
public:
    /// A line that the table will hold: a row of the query, or totals.
    struct Line {
        Scope scope;
        const TotalLine* totals = nullptr;
    };

    /// `setting` has the scope of the whole table.
    TableSetter(const Repeat& table, const Setting& setting, const std::vector<Line>& lines);

    /// Nothing when no column has a caption.
    [[nodiscard]] Flow heading() const;
    [[nodiscard]] Flow line(const Line& line) const;

private:
    struct Column {
        const TableColumn* source = nullptr;
        Align align = Align::Start;
        double left = 0;
        double width = 0;
    };

    [[nodiscard]] const Node& frameOf(const Line& line) const;
    [[nodiscard]] Setting settingOf(const Node& frame, const Scope& scope) const;
    [[nodiscard]] std::optional<ColumnNeed> measure(const Column& column,
                                                    const std::vector<Line>& lines) const;
    void place(std::vector<ColumnNeed> needs);
    [[nodiscard]] std::vector<Cell> cells(const Setting& setting,
                                          const std::function<const Node*(const TableColumn&)>& nodeOf) const;

    const Repeat& m_table;
    Setting m_setting;
    std::vector<Column> m_columns;
};

} // namespace zepo::report
