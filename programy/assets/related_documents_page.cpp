/*
 * Builds the card page that lists the documents related to an asset. The grid works directly on
 * card.related: a row is added empty, then filled in by the form that its last column's button
 * calls. After that form, and after a document has been opened, the card's fdoklady() runs before
 * the grid is refreshed, so that the grid shows the outcome.
 */
#include "programy/assets/related_documents_page.h"

#include "core/links.h"
#include "core/modules.h"
#include "programy/assets/asset_card.h"
#include "programy/framework/drill_down.h"
#include "programy/framework/edit_grid.h"
#include "programy/framework/pform.h"
#include "programy/framework/workspace.h"

#include <QMouseEvent>

namespace zepo {
namespace {

const QString chooseTip = "Zadání souvisejícího dokladu";

GridColumns relatedColumns(Pform& form, AssetCard& card)
{
    const auto typ = [](const Record& link) { return moduleName(link[f::dmodul]); };
    const auto choose = [&form, &card](int row) {
        // The called form receives the address of the row itself, so card.related must not grow or
        // shrink until it returns.
        form.workspace().call("souvisejici", Arguments().with(&card.related.at(row)));
        card.fdoklady();
    };
    return {
        col(f::dmodul, "Typ", 20).tip("Typ zaúčtovaného dokladu").text(typ).readOnly(),
        col(f::doklad, "Dokl", 4).tip("Číselná řada (druh dokladu)").readOnly(),
        col(f::cislo, "Číslo", 10).tip("Číslo dokladu").picture("@Z 999 99999").readOnly(),
        col(f::popis, "Poznámka", 30).stretch().readOnly(),
        col(f::dspojeni, "", 5).tip(chooseTip).text([](const Record&) { return "..."; }).button(choose),
    };
}

/// Its rows are changed only through the button of the last column, on which the cursor therefore stays.
class RelatedGrid : public EditGrid {
public:
    RelatedGrid(Pform& form, AssetCard& card)
        : EditGrid(form, "GridDoklady", relatedColumns(form, card), card.related), m_card(card)
    {
        setAccessibleName("Související doklady");
        setCurrentCell(0, sloupec(f::dspojeni));
        form.offer(Command::tcmdnew, [this] { add(); }).within(*this);
        form.offer(Command::tcmddelete, [this] { remove(); }).within(*this);
        form.offer(Command::tcmdedit, [this] { open(); }).within(*this);
        // Asked anew each time: a card that has not been saved yet offers no links, and does so
        // once it is no longer new.
        form.offer(Command::tcmdodkazy, [this] { showLinks(); }).within(*this).when([&card] {
            return !card.head.isNew();
        });
    }

private:
    QString listTip() const override { return chooseTip; }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        EditGrid::mouseReleaseEvent(event);
        // A release outside the cells gives column -1, which is not the button's column, so
        // nothing is called.
        const QModelIndex cell = indexAt(event->pos());
        if (event->button() == Qt::LeftButton && cell.column() == sloupec(f::dspojeni)) {
            columns()[cell.column()].button(cell.row());
            // The button changes the card's data behind the grid's back.
            refresh();
        }
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && indexAt(event->pos()).isValid())
            form().tcmd(Command::tcmdedit);
    }

    void add()
    {
        m_card.addRelated();
        // The grid has to learn of the new row before the cursor can move to it.
        refresh();
        navigate(Step::Last);
    }

    void remove()
    {
        m_card.removeRelated(currentRow());
        refresh();
    }

    /// Empty for a document that this kind of books does not have.
    QString letter() const
    {
        const QString dmodul = current()[f::dmodul];
        // The module counts only if the books file it under its own letter. open() passes an empty
        // result on, while showLinks() stops at it.
        return filingLetter(m_card.context, dmodul) == dmodul ? dmodul : QString();
    }

    void open()
    {
        openDocument(form().workspace(), letter(), current()[f::dspojeni]);
        // The user may have changed the document while it was open, so the card's data is brought
        // up to date before the refresh.
        m_card.fdoklady();
        refresh();
    }

    void showLinks()
    {
        if (!letter().isEmpty())
            openLinks(form().workspace(), letter(), current()[f::dspojeni]);
    }

    // Not owned; the column's button refers to the same card, which has to outlive the grid.
    AssetCard& m_card;
};

} // namespace

Page relatedDocumentsPage(Pform& form, AssetCard& card)
{
    return {"&Doklady", "Související doklady", new RelatedGrid(form, card)};
}

} // namespace zepo
