#pragma once

#include "core/print_data.h"
#include "programy/framework/filter.h"
#include "programy/framework/grid.h"
#include "programy/framework/layout.h"
#include "programy/framework/list_fields.h"
#include "programy/framework/pform.h"
#include "programy/framework/view.h"

class QSplitter;
class QTabWidget;

namespace zepo {

class FilterGrid;

struct ListDescription {
    /// The form's object name, under which its printouts are catalogued; the registered name by default.
    QString objectName;
    QString caption;
    int helpId = 100;
    View view;
    /// What editors are called with and what a pick list returns.
    AnyField key;
    GridColumns columns;
    /// With rows here the list has the page "Filtr": `shippedFilter("fa_prijate")`.
    FilterRows filter;
    QString page = "&Deník";
    QString pageTip;
    /// Where the list stands when it has no row to return to. Documents are read from the end.
    Grid::Step start = Grid::Step::First;
    Grid::Step afterDeletingLast = Grid::Step::Last;
};

/// A page after "Filtr". Commands of its own are offered `.within(page)`.
struct ListPage {
    QString caption;
    QString tip;
    QWidget& content;
    /// Fills the page whenever it is turned to, and again after data were saved. The list is current by then.
    Action show;
    /// The page is about the list's current row, so it can be reached only from the list and when there is
    /// one.
    bool needsRow = false;
};

/// An agenda's list: the rows of a view, optionally with a lower grid, a filter page and further pages.
///
/// It reads its view when it opens, and again when it is looked at after the filter was changed or data were
/// saved. Rows with `uzavreno` are shaded, `lodkazy` reaches the menu, and "Excel" is offered. Called with an
/// argument it is a pick list, which stands on that key and returns the chosen one, or the empty value.
class ListForm : public Pform, public Printable {
    Q_OBJECT

public:
    using RowsOf = std::function<Records(const Record& head)>;

    ListForm(const Opening& opening, ListDescription description);

    Grid& grid() const { return *m_grid; }
    bool hasFilter() const { return m_filter != nullptr; }
    /// Only for a list that has a filter.
    FilterGrid& filter() const { return *m_filter; }
    QWidget& listPage() const;
    bool isPickList() const { return isModalForm() && !arguments().empty(); }
    bool hasRows() const { return m_grid->hasRows(); }
    /// Copies, since the list may be read again while a command is working with them.
    Record current() const { return m_grid->current(); }
    Value currentKey() const;

    /// Puts a grid under the list that shows the rows of its current document.
    Grid& addRowsGrid(const GridColumns& columns, RowsOf rowsOf);
    /// Puts a line of sums or switches under the list.
    void addFooter(QWidget& footer);
    /// Returns the page. When it holds a grid, it offers that to "Excel".
    QWidget& addPage(const ListPage& page);
    void showListPage();
    void showFilterPage();

    // Commands of the list page

    CommandOffer& offerOnList(Command command, Action action);
    /// Enabled while the list has a row.
    CommandOffer& offerOnRow(Command command, Action action);
    /// "Nový" and "Změna" through the editor, called with "N" or "E" and the key.
    void offerEditor(const QString& editor);
    /// "Kopie": the editor in mode "K".
    void offerCopy(const QString& editor);
    /// "Šablony": the template chooser of the module, then the editor in mode "S".
    void offerTemplates(const QString& editor, const QString& modul);
    /// "Odkazy" of the current row.
    void offerLinks(const QString& modul);
    /// "Vymazat". The action asks, deletes and tells whether it did; the list then stays at that place.
    void offerDelete(std::function<bool(const Record&)> remove);
    /// "Tisk" of the list.
    void offerListPrint();

    /// Calls an editor and stands on the record that it saved.
    void callEditor(const QString& editor, const Arguments& arguments);
    /// Reads the view through the filter and stands on the row with the key, by default the current one's. An
    /// invalid filter is reported, its page is shown and the result is false.
    bool nactivyber(const Value& key = {});

    PrintData printData() override;

Q_SIGNALS:
    /// The list holds new rows.
    void listRead();

protected:
    /// Override it to give the view parameters or to work out columns. Nothing means that the filter will not
    /// do, and that the user has been told.
    virtual std::optional<Records> readRows(const ListCondition& condition);
    /// Positions a pick list after its first reading.
    virtual void standOnTyped(const Value& typed);
    /// What a pick list is chosen from by typing; by default the key, as it is shown.
    virtual QString choiceText(const Record& row) const;
    virtual void tcmdvybrat();
    void started() override;

    const ListDescription& description() const { return m_description; }
    /// Brings the page that is shown up to date.
    void catchUp();

private:
    struct FurtherPage {
        QWidget* widget;
        Action show;
        bool needsRow;
    };

    QWidget& appendPage(const Page& page);
    void turnedPage();
    void catchUpSoon();
    void followRow();
    void enablePages();
    bool isOnFilterPage() const;

    ListDescription m_description;
    QTabWidget* m_pages;
    QSplitter* m_split;
    Grid* m_grid;
    Grid* m_rowsGrid = nullptr;
    RowsOf m_rowsOf;
    FilterGrid* m_filter = nullptr;
    std::vector<FurtherPage> m_furtherPages;
    bool m_started = false;
    /// The last reading threw. Trying again by itself would show the error for ever.
    bool m_readingFailed = false;
};

} // namespace zepo
