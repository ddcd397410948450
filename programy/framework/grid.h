#pragma once

#include "programy/framework/command.h"
#include "programy/framework/control.h"
#include "programy/framework/grid_model.h"

#include <QTableView>

namespace zepo {

class GridHeader;
class Pform;

/// The read-only grid of every list; EditGrid is the editable one.
///
/// It offers its form the search, the column chooser and, with a markColumn(), the marking commands. Enter
/// and a double click pick or edit the row as far as the form offers that. The layout is kept under the
/// form's name and the grid's.
class Grid : public QTableView, public Control {
    Q_OBJECT

public:
    enum class Step { First, Previous, Next, Last };

    Grid(Pform& form, const QString& name, const GridColumns& columns);

    Pform& form() const { return m_form; }
    GridHeader& header() const { return *m_header; }
    const std::vector<ColumnTraits>& columns() const { return m_model->columns(); }
    /// The first column of the field, or -1.
    int sloupec(const AnyField& field) const;

    /// Gives these rows the background of closed entries.
    void shadeRows(RowTest test);
    void tintRows(std::function<Tint(const Record&)> tint);
    /// The height that the grid asks for.
    void setPreferredRows(int count);

    // Rows

    /// Takes the rows, orders them as the user last did, and stands on the first.
    void setRows(Records rows);
    /// In the order shown, with their marks.
    const Records& rows() const { return m_model->rows(); }
    Records markedRows() const;
    bool hasRows() const { return !rows().empty(); }
    /// Replaces one row and leaves it in its place.
    void setRow(int row, Record record);

    // Position

    /// -1 without rows.
    int currentRow() const;
    int currentColumn() const { return m_column; }
    /// Throws `std::out_of_range` without rows.
    const Record& current() const { return rows().at(currentRow()); }
    /// Stands on the row, or on the nearest one that exists.
    void setCurrentRow(int row);
    /// Stands on the first such row. False leaves the position as it is.
    bool locate(const RowTest& test);
    bool locate(const AnyField& field, const Value& value);
    /// Stands on the first row whose text shares the longest beginning with this one, in any letter case.
    bool locateBeginning(const Field<QString>& field, const QString& text);
    /// The text of a row that typing chooses by.
    using RowText = std::function<QString(const Record&)>;
    /// Makes the grid of a pick list take what is typed into it, where a list would start the search in the
    /// menu's search box: a fast typist's keys after a code that was not found are the rest of that code.
    /// Every printable key lengthens `typed`, which begins as the text that the list was called with, and
    /// the grid stands on the first row whose text begins with it, or with as much of it as some row's
    /// does. Another key or a click begins the text afresh.
    void chooseByTyping(RowText text, QString typed = {});
    /// Shows the field's column even if it is hidden, and focuses its cell in the row (by default the current
    /// one).
    void nastfocus(const AnyField& field, int row = -1);
    /// What the menu's navigation block does.
    void navigate(Step step);

    // Commands

    /// Sorts by the column, downwards and upwards in turn. The same row stays current, on the same line.
    void seradit(int column);
    /// Offers the marking commands in a wider part of the form than the grid itself.
    void offerMarking(QWidget& scope);

    void refresh() override;
    QSize sizeHint() const override;

Q_SIGNALS:
    /// Another row is current, or the rows were replaced.
    void currentRowChanged();
    void marksChanged();

protected:
    GridModel& gridModel() const { return *m_model; }
    void setCurrentCell(int row, int column);
    /// The user asks for another cell.
    virtual void moveTo(int row, int column) { setCurrentCell(row, column); }
    virtual bool canToggle(int column) const { return columns()[column].isMark(); }
    /// Turns the check box of the current cell.
    virtual void toggle() { toggleMark(); }
    /// Another cell is current, or the grid has got the focus.
    virtual void cellEntered() {}

    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Order {
        int column = -1;
        bool descending = false;
    };
    /// A right button that went down on a check box toggles the rows that it is dragged over.
    struct Drag {
        int column = -1;
        int actrow = -1;
    };

    void setUpView();
    void setUpHeader();
    void offerCommands();
    void showOrder();
    void tcmdfind();
    void sloupce();
    void toggleMark();
    void changeMarks(const std::function<bool(bool)>& change);
    bool runIfEnabled(Command command);
    void chooseTyped(const QString& typed);

    Pform& m_form;
    GridModel* m_model;
    GridHeader* m_header;
    int m_column = 0;
    int m_preferredRows = 8;
    Order m_order;
    Drag m_drag;
    bool m_sortedByUser = false;
    bool m_ecmdfindnext = false;
    bool m_replacingRows = false;
    RowText m_choiceText;
    /// What has been typed to choose a row.
    QString m_typed;
};

} // namespace zepo
