#pragma once

#include "core/context.h"
#include "programy/documents/document_columns.h"
#include "programy/documents/document_view.h"
#include "programy/framework/list_form.h"
#include "programy/framework/workspace.h"

namespace zepo {

struct DocumentListDescription {
    const DocumentKind& kind;
    /// The name under which its printouts are catalogued.
    QString objectName;
    QString caption;
    int helpId = 100;
    /// Of the page "Deník".
    QString pageTip;
    View view;
    GridColumns columns;
    /// Of the lower grid; none for a list without one.
    GridColumns rowColumns;
};

/// A table of sums over the documents of a list. Printouts read it by its name.
struct StatisticsTable {
    QString name;
    QString title;
    GridColumns columns;
    std::function<Records(const Records& selection)> lines;
};

/// The page "Statistika".
struct Statistics {
    /// What the status bar says meanwhile.
    QString notice;
    /// The filter row whose value the page names as its period.
    QString periodRow;
    GridColumns columns;
    /// Sums the documents of the list; see series_sums.h.
    std::function<Records(const Records& selection)> lines;
    std::optional<StatisticsTable> beside = {};
    /// Hides that table while it does not hold.
    Condition besideWhen = {};
    /// In place of the heading that names `periodRow`.
    std::function<QString()> caption = {};
};

/// The list of an agenda's documents with the rows of the current one, standing on the last.
///
/// It offers "Nový", "Změna" and "Kopie" through the kind's editor, "Šablony" if the kind has templates,
/// "Vymazat", "Odkazy", "Tisk" and "Excel". Its filter is databaze/filtr/<the kind's list>.toml.
class DocumentList : public ListForm {
public:
    DocumentList(const Opening& opening, const DocumentListDescription& description);

    const DocumentKind& documentKind() const { return m_kind; }
    /// With a page "Statistika", its lines are the table `statistika` and its heading is `soucty`.
    PrintData printData() override;

protected:
    /// Shades the documents of another year or closing-period mode, which can only be looked at.
    void shadeOtherPeriods();
    QWidget& addStatisticsPage(Statistics statistics);
    /// A command that opens another agenda's editor on the current document, as "Vytvoř fakturu" does.
    void offerConversion(Command command, const DocumentKind& target, const QString& mode);

    /// "Vymazat": refuses or asks, deletes, and tells whether it did. By default `deleteDocument`; an agenda
    /// with other guards combines the steps of deletion.h. A write that throws is reported to the user.
    virtual bool remove(const Record& head);

private:
    void offerCommands();

    const DocumentKind& m_kind;
    Statistics m_statistics;
};

/// Rows of several currencies are each in their own: a grid that holds one in another currency than the
/// firm's shows which, and beside each amount shown its worth in the firm's currency.
void showCurrenciesOfRows(Grid& rows);

/// Shows a notice in the status bar while `work` runs.
void withNotice(const Context& context, const QString& notice, const Action& work);

} // namespace zepo
