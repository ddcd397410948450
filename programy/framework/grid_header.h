#pragma once

#include "programy/framework/grid_column.h"

#include <QHeaderView>

namespace zepo {

class Settings;

/// A grid's column headers, and with them its layout: the order, widths and visibility of the columns.
///
/// Only what differs from the design is stored. A column that is hidden by default just while the firm has no
/// cost centres therefore appears with the first one.
class GridHeader : public QHeaderView {
public:
    GridHeader(const std::vector<ColumnTraits>& columns, QWidget* grid);

    /// Puts every column at its designed place and width and gives it its designed visibility.
    void applyDesign();
    void getgrid(const Settings& oreg, const QString& key);
    /// Stores nothing unless the layout has changed since getgrid().
    void setgrid(Settings& oreg, const QString& key) const;

    void setColumnShown(int column, bool shown);
    /// The visible columns from left to right.
    std::vector<int> shownColumns() const;
    /// Of all visible columns together, without stretching.
    int naturalWidth() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int designWidth(int column) const;
    int naturalWidth(int column) const;
    QString idOf(int column) const;
    QString layoutText() const;
    void applyWidths();

    const std::vector<ColumnTraits>& m_columns;
    std::map<int, int> m_userWidths;
    QString m_restored;
    bool m_applyingWidths = false;
};

} // namespace zepo
