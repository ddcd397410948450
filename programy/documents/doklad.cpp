/*
 * Connects a document's rules to the controls that edit it. Changes in the head and the grid go to
 * the `Document`, and a save comes back either as a refusal, which leaves the form open, or as
 * success, which closes it or loads the next document. Derived constructors must call `setPages`
 * before the form starts, because loading and saving use `m_pages` unchecked.
 */
#include "programy/documents/doklad.h"

#include "core/links.h"
#include "platform/lock_wait.h"
#include "programy/framework/edit_grid.h"
#include "programy/framework/grid_header.h"
#include "programy/framework/saving.h"
#include "programy/framework/workspace.h"

#include <QTabWidget>

namespace zepo {

// `m_ui` is built on the head of `m_document`, which must therefore stay declared before it; the
// parameter has been moved from by then.
Doklad::Doklad(const Opening& opening, std::unique_ptr<Document> document, const QString& title)
    : Editace(opening), m_document(std::move(document)), m_title(title), m_ui(*this, m_document->head)
{
    setWindowTitle(title);
    setNavratovykod(0);
    m_ui.onChange([this](const AnyField& field) { m_document->headChanged(field); });
    if (!m_document->isTemplate())
        offerLinks();
}

QWidget& Doklad::rowGrid(const GridColumns& columns, Appending appending)
{
    Document& edited = document();
    // `append` reads `m_grid` when it runs, not here, where the grid does not exist yet.
    RowRules rules{
        .mayEnter = [&](int row, const AnyField& field) { return edited.mayEnter(row, field); },
        .required = [&](int row,
                        const AnyField& field) { return edited.isRequired(edited.rows.at(row), field); },
        .changed = [&](int row, const AnyField& field, const Record&) { edited.rowChanged(row, field); },
        .append = [&] { edited.appendRow(m_grid->currentRow()); },
        .remove = [&](int row) { edited.removeRow(row); },
    };
    if (appending == Appending::No)
        rules.append = nullptr;
    m_grid = new EditGrid(*this, "Grid1", columns, edited.rows, rules);
    setWindowStyle({.characters = {168, 36}});
    return *m_grid;
}

void Doklad::setPages(std::vector<Page> sheets, const Items& beside)
{
    sheets.push_back({"Poz&námka", "Poznámka", m_ui.memo(f::poznamka).tip("Poznámka")});
    m_pages = &pages(sheets);
    if (m_document->isTemplate())
        setBody(column({row({"Název šablony", m_ui.text(f::menu).tip("Název šablony")}), *m_pages}), beside);
    else
        setBody(*m_pages, beside);
}

void Doklad::nacti()
{
    // Loading comes first: the caption, the view-only state and the links mark are all read from
    // the loaded document.
    m_document->nacti(openModeOf(param1()), param2().as<qint64>());
    setWindowTitle(m_title + " - " + m_document->activity());
    setViewOnly(m_document->isViewOnly());
    showLinksMark();
    refresh();
    if (m_grid)
        m_grid->nastfocus(m_grid->columns()[m_grid->header().shownColumns().front()].field, 0);
    m_pages->setCurrentIndex(0);
    // A template is known by its name, which stands first and must be filled.
    if (m_document->isTemplate())
        focusFirst();
    else
        focusStart();
}

void Doklad::focusStart()
{
    if (!focusField(f::doklad))
        focusFirst();
}

void Doklad::offerLinks()
{
    offer(Command::tcmdodkazy, [this] {
        workspace().call("odkazy", {m_document->kind.letter, m_document->key()});
    }).when([this] { return !m_document->head.isNew(); });
    // Checked again at each activation, as links may have changed while another window was in use.
    connect(this, &Pform::activated, this, &Doklad::showLinksMark);
}

void Doklad::showLinksMark()
{
    setEcmdodkazyactiv(!ownLinks(context(), m_document->kind.letter, m_document->key()).empty());
}

void Doklad::ulozit()
{
    m_pages->setCurrentIndex(0);
    std::optional<Refusal> refusal;
    std::optional<Message> failure;
    try {
        refusal = m_document->save();
    } catch (const Error& error) {
        // An empty refusal names no field, so `pointAt` moves nothing, but its presence keeps
        // `afterSave` from closing the form over unsaved data.
        refusal.emplace();
        if (LockWait::tellOnce(error))
            failure = failedWrite(error);
    }
    if (failure) {
        // The names that the form looks up come from the file, which may be out of reach for the same
        // reason as the save; they stay as they were, and the message says why.
        try {
            refresh();
        } catch (const Error&) {
        }
        messagebox(*failure);
    } else {
        // Needed after a refusal too, since checks may change the data: `checkLocation` empties
        // the location of a row without goods.
        refresh();
    }
    if (refusal)
        pointAt(*refusal);
    else
        afterSave();
}

void Doklad::pointAt(const Refusal& refusal)
{
    // A refusal that names a row must also name its field.
    if (refusal.row)
        m_grid->nastfocus(*refusal.field, *refusal.row);
    else if (refusal.field)
        focusField(*refusal.field);
}

void Doklad::afterSave()
{
    // The result is taken before `startNext`, which by default loads another document in place of
    // the saved one.
    setNavratovykod(result());
    workspace().aktualizujPrehledy();
    if (m_document->continuesAfterSave())
        startNext();
    else
        zavrit();
}

Value Doklad::result() const
{
    return m_document->key();
}

Page generalPage(QWidget& content)
{
    return {"&Obecné", "Obecné údaje", content};
}

} // namespace zepo
