/*
 * Leads from a row that names a document to its editor or its links. openDocument() finds the kind
 * of document and makes sure that the key has an owner before it calls an editor. offerDrillDown()
 * binds both ways to a grid as commands of its form.
 */
#include "programy/framework/drill_down.h"

#include "core/context.h"
#include "core/document_kind.h"
#include "core/links.h"
#include "programy/framework/grid.h"
#include "programy/framework/list_fields.h"
#include "programy/framework/pform.h"
#include "programy/framework/workspace.h"

namespace zepo {

Message documentNotFound()
{
    return {
        .instruction = "Doklad nebyl nalezen",
        .text = "Pokus o otevření zdrojového dokladu selhal.",
        .expanded =
            "Buď jste vybrali neexistující doklad, nebo došlo k narušení vnitřních vazeb mezi doklady. Proveďte optimalizaci dat, program se pokusí opravit vnitřní vazby mezi daty.",
        .buttons = Buttons::Storno,
        .icon = MessageIcon::Error};
}

Message yearEndNotEditable()
{
    return {.instruction = "Nelze editovat",
            .text = "Systémem generovaný doklad při uzávěrce roku nelze editovat.",
            .icon = MessageIcon::Information};
}

Value openDocument(Workspace& workspace, const QString& modul, qint64 key)
{
    const Context& context = workspace.context();
    // The kind is found by the filing letter, the owner of the key by the module letter as it
    // came.
    const DocumentKind* kind = findKind(filingLetter(context, modul));
    if (!kind || !findLinkOwner(context, modul, key)) {
        context.messagebox(documentNotFound());
        return {};
    }
    // The next save of a trip would overwrite whatever was typed into its entry.
    if (const auto trip =
            *kind == kinds::denik ? context.db().find(t::jizdy, "spojeni = ?", key) : std::nullopt)
        return workspace.call(kinds::jizdy.editor, {"E", (*trip)[f::citac]});
    // Reached by documents of other kinds, and by a journal entry whose key no trip has as its
    // spojeni.
    return workspace.call(kind->editor, {"E", key});
}

void openLinks(Workspace& workspace, const QString& modul, qint64 key)
{
    workspace.call("odkazy", {filingLetter(workspace.context(), modul), key});
}

void offerDrillDown(Grid& grid, QWidget& scope)
{
    Pform& form = grid.form();
    // The function to open is taken by value and copied into the command, which runs long after
    // this helper has returned.
    const auto offer = [&](Command command, auto open) {
        // The row is read when the command runs, so it is the one that is current then.
        const auto onCurrentRow = [&grid, open] {
            open(grid.form().workspace(), grid.current()[f::modul], grid.current()[f::spojeni]);
        };
        // Without rows there is no current record to read, so the commands are disabled.
        form.offer(command, onCurrentRow).within(scope).when([&grid] { return grid.hasRows(); });
    };
    offer(Command::tcmdedit, openDocument);
    offer(Command::tcmdodkazy, openLinks);
    // The menu's flag belongs to one row and has to be set again at each change of row.
    QObject::connect(&grid, &Grid::currentRowChanged, &form, [&grid] {
        grid.form().setEcmdodkazyactiv(grid.hasRows() && grid.current().orEmpty(f::lodkazy));
    });
}

} // namespace zepo
