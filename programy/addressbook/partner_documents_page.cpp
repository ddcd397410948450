/*
 * Shows the documents of the address book's current partner on a page of their own, with switches
 * for the kinds and a table of totals. The constructor builds the grid and the totals, whose
 * controls are bound to the members, and hands show to the list as the page's callback. show
 * fetches the documents and sums the rows that it put into the grid. m_jinafirma links the parts:
 * it tells show whether the partner is the same as last time, and the switches and leaving the
 * page reset it.
 */
#include "programy/addressbook/partner_documents_page.h"

#include "core/context.h"
#include "core/dialogue.h"
#include "programy/documents/document_columns.h"
#include "programy/framework/binder.h"
#include "programy/framework/drill_down.h"
#include "programy/framework/grid_header.h"
#include "programy/framework/layout_table.h"
#include "programy/framework/list_fields.h"
#include "programy/framework/list_form.h"
#include "schema/fields.h"

#include <QTabWidget>

namespace zepo {
namespace {

GridColumns documentColumns()
{
    return {
        col(f::typ, "Typ", 18).tip("Typ zaúčtovaného dokladu"),
        col(f::druhtxt, "Druh", 10).tip("Druh dokladu"),
        col(f::udatum, "Datum", 11).tip("Datum dokladu").sorted(),
        col(f::splatnost, "Splatnost", 10).tip("Datum splatnosti"),
        col(f::doklad, "Dokl.", 4).tip("Číselná řada (druh dokladu)"),
        col(f::cislo, "Číslo", 9).tip("Číslo dokladu").picture("999 99999"),
        col(f::mena, "Měna", 4).tip("Měna dokladu").hidden(),
        col(f::celkem, "Celkem", 14).tip("Celková částka dokladu"),
        col(f::celkemcz, "Celkem CZK", 14).tip("Celková částka dokladu ve vztažné měně").hidden(),
        col(f::zustatek, "Zůstatek", 14).tip("Neuhrazená částka dokladu"),
        col(f::zustatekcz, "Zůstatek CZK", 14).tip("Neuhrazená částka dokladu ve vztažné měně").hidden(),
    };
}

// Asks for a sort only if the header does not already show the date column in ascending order.
void sortByDate(Grid& grid)
{
    const int date = grid.sloupec(f::udatum);
    const GridHeader& header = grid.header();
    if (header.sortIndicatorSection() != date || header.sortIndicatorOrder() != Qt::AscendingOrder)
        grid.seradit(date);
}

} // namespace

// The callbacks keep this object's address and the controls refer to its members, so it has to
// live at least as long as they can be used, and must not be moved.
PartnerDocumentsPage::PartnerDocumentsPage(ListForm& list)
    : m_list(list), m_grid(new Grid(list, "GridPolozky", documentColumns()))
{
    m_grid->setAccessibleName("Doklady odběratele/dodavatele");
    m_grid->setPreferredRows(4);
    m_grid->tintRows(moduleTint);
    // Singles out documents from another calendar year or with another period flag than the one
    // now set in the context. The context is captured by reference, so a later change of period
    // counts.
    m_grid->shadeRows([&context = list.context()](const Record& document) {
        return document[f::datum].year() != context.obdobirok || document[f::ultimo] != context.ultimodatum;
    });

    m_page = &list.addPage({"P&oložky", "Účtované položky pro vybraného odběratele/dodavatele",
                            column({*m_grid, totals()}), [this] { show(); }});
    offerDrillDown(*m_grid, *m_page);
    list.offerPrint().within(*m_page).when([this] { return m_grid->hasRows(); });

    // Has to come after addPage, so that the tab widget is there to be found.
    auto* pages = list.findChild<QTabWidget*>();
    // The caption is captured now, while it is still the list's own; show later replaces it with
    // the partner's name. Leaving the page puts it back and sets the links command again by the
    // list's current row.
    QObject::connect(pages, &QTabWidget::currentChanged, &list, [this, pages, caption = list.windowTitle()] {
        if (pages->currentWidget() == m_page)
            return;
        m_jinafirma = 0;
        m_list.setWindowTitle(caption);
        m_list.setEcmdodkazyactiv(m_list.hasRows() && m_list.current()[f::lodkazy]);
    });
}

// Reads the database anew at each call. An empty list has no current partner to ask for, so it
// gives no documents.
Records PartnerDocumentsPage::documents() const
{
    return m_list.hasRows() ? partnerDocuments(m_list.context(), m_list.current()[f::cislo], m_switches)
                            : Records();
}

// The box writes straight into value, which must therefore be a member that lasts. Resetting
// m_jinafirma makes show go to the first row and sort by date, as the old row number means nothing
// in a different selection.
Item PartnerDocumentsPage::toggle(bool& value, const QString& name, const QString& letter, const QString& tip)
{
    Pcheckbox& box = Binder(m_list).check(value, letter).named(name).tip(tip).onChange([this] {
        m_jinafirma = 0;
        show();
    });
    box.setAccessibleName(tip);
    return box;
}

/// Each line of totals has beside it the switches of the documents that it sums.
QWidget& PartnerDocumentsPage::totals()
{
    const auto amount = [this](Money& value, const QString& tip) -> Item {
        return Binder(m_list).say(value).picture("@Z 999 999 999.99").tip(tip).named(tip);
    };
    // The sums are bound by reference, so show only has to assign the totals. A line without
    // openTip, as for payments, gets an empty last cell, since payments have nothing left unpaid.
    const auto line = [&](const QString& name, const Items& switches, DocumentTotals& sums,
                          const QString& openTip = {}) -> Items {
        return {name,
                row(switches),
                amount(sums.lastYear, name + " za předcházející účetní rok"),
                amount(sums.thisYear, name + " za účetní rok"),
                amount(sums.all, name + " celkem"),
                openTip.isEmpty() ? Item("") : amount(sums.open, openTip)};
    };
    return layoutTable({
        {"", "", "Minulý rok", "Účetní rok", "Celkem", "Zůstatek"},
        line("Pohledávky",
             {toggle(m_switches.favyd, "FaVyd", "F", "Faktury vydané"),
              toggle(m_switches.ostpoh, "OstPoh", "O", "Ostatní pohledávky")},
             m_receivables, "Neuhrazené pohledávky"),
        line("Závazky",
             {toggle(m_switches.fapri, "FaPri", "F", "Faktury přijaté"),
              toggle(m_switches.ostzav, "OstZav", "O", "Ostatní závazky")},
             m_liabilities, "Neuhrazené závazky"),
        line("Úhrady",
             {toggle(m_switches.pokl, "Pokl", "P", "Pokladna"), toggle(m_switches.bank, "Bank", "B", "Banka"),
              toggle(m_switches.interni, "Inter", "I", "Interní doklady")},
             m_payments),
    });
}

void PartnerDocumentsPage::show()
{
    Context& context = m_list.context();
    const WorkNotice notice(context.dialogue(), "Načítám položky.");

    const qint64 partner = m_list.currentKey().as<qint64>();
    if (m_list.hasRows())
        m_list.setWindowTitle(m_list.current()[f::firma_nazev]);
    // After a document was saved from here, the user goes on from the same row.
    const bool afresh = std::exchange(m_jinafirma, partner) != partner;
    // Read before setRows replaces the rows, and set again after it.
    const int place = afresh ? 0 : m_grid->currentRow();
    if (afresh)
        sortByDate(*m_grid);
    m_grid->setRows(documents());
    m_grid->setCurrentRow(place);
    // The amounts of a document in another currency are in it: the user is told which.
    if (std::ranges::any_of(m_grid->rows(),
                            [](const Record& row) { return !row[f::mena].trimmed().isEmpty(); }))
        m_grid->header().setColumnShown(m_grid->sloupec(f::mena), true);
    // Summed from the rows on show, so a kind that is switched off adds nothing. The letters pick
    // the kinds for each line, and the period's year from the context decides which year counts as
    // the current one.
    m_receivables = totalsOf(m_grid->rows(), "YO", context.obdobirok);
    m_liabilities = totalsOf(m_grid->rows(), "FZ", context.obdobirok);
    m_payments = totalsOf(m_grid->rows(), "PBI", context.obdobirok);
}

} // namespace zepo
