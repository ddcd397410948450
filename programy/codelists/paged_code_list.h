#pragma once

#include "core/print_data.h"
#include "programy/framework/grid.h"
#include "programy/framework/pform.h"

class QTabWidget;

namespace zepo {

struct CodeListPage {
    /// What the entries of this page hold in the list's `pageField`.
    QString value;
    QString caption;
    QString tip;
    GridColumns columns;
};

struct PagedList {
    /// Under which its printouts are catalogued; the registered name by default.
    QString objectName;
    QString caption;
    int helpId = 100;
    const Table& table;
    Field<QString> key;
    Field<QString> pageField;
    /// What follows the code in the question before a delete.
    Field<QString> title;
    /// Called with the mode, the key and the page's value.
    QString editor;
    std::vector<CodeListPage> pages;
};

/// A code list whose entries are divided among pages, such as a page for each module.
///
/// Called with an argument it is a pick list, which opens on the page that holds that key. Its printouts get
/// the entries of all pages, each with its page's caption in `strana`.
class PagedCodeList : public Pform, public Printable {
public:
    PagedCodeList(const Opening& opening, PagedList list);

    /// Of the page that is shown.
    Grid& grid() const;
    bool isPickList() const { return isModalForm() && !arguments().empty(); }

    PrintData printData() override;

protected:
    QTabWidget& pageFrame() const { return *m_frame; }
    const CodeListPage& page() const;
    /// The entry whose key a pick list was called with, if it is on one of the pages.
    std::optional<Record> typedEntry() const;
    /// Does nothing when no page has the value.
    void showPage(const QString& value);

    /// In the order of their keys.
    virtual Records readPage(const QString& value) const;
    /// Asks the question before a delete.
    virtual bool mayDelete(const Record& row);
    /// Runs inside the delete's transaction.
    virtual void remove(const Record& row);
    void started() override;

private:
    void offerCommands();
    int indexOfPage(const QString& value) const;
    QString currentKey() const;
    void read(const QString& key);
    void callEditor(const QString& mode, const QString& key);
    void tcmddelete();

    PagedList m_list;
    QTabWidget* m_frame;
    std::vector<Grid*> m_grids;
};

} // namespace zepo
