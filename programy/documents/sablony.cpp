/*
 * A list form for the document templates of one agenda, whose letter is the first opening
 * argument. The letter selects the rows, the columns and the editor for new and changed templates.
 * Deleting goes through a question and a guarded save.
 */
#include "programy/documents/sablony.h"

#include "core/document_store.h"
#include "programy/documents/document_columns.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/list_form.h"
#include "programy/framework/saving.h"

namespace zepo {
namespace {

QString entryKind(const Record& row)
{
    // Letters other than P and B fall through to internal documents.
    return row[f::modul] == u"P" ? "Pokladna" : row[f::modul] == u"B" ? "Banka" : "Interní";
}

QString direction(const Record& row)
{
    return row[f::p_v] == u"P" ? "Příjem" : row[f::p_v] == u"V" ? "Výdej" : "";
}

ListDescription templateList(const QString& druh)
{
    // Templates of the cash journal can belong to different modules and directions, so only there
    // are both columns present.
    const bool ofCashJournal = druh == kinds::denik.letter;
    return {.objectName = "SABLONY",
            .caption = "Šablony",
            .helpId = 164,
            .view = {"psablony_m", "SELECT * FROM sablony_m WHERE druh = :pdruh",
                     "modul, p_v, menu COLLATE czech"},
            .key = f::spojeni,
            .columns = {col(f::modul, "Druh", 10).tip("Druh dokladu").text(entryKind).onlyIf(ofCashJournal),
                        col(f::p_v, "Př/Výd", 8).tip("Příjem / Výdej").text(direction).onlyIf(ofCashJournal),
                        col(f::menu, "Název šablony", 40).stretch()}};
}

class Sablony : public ListForm {
public:
    // The description is needed to construct the base class, so the letter comes straight from
    // `opening`; druh() reads the same argument later. The form cannot be opened without it.
    explicit Sablony(const Opening& opening)
        : ListForm(opening, templateList(opening.arguments[0].as<QString>()))
    {
        setWindowStyle({.characters = {70, 18}});
        grid().tintRows(moduleTint);
        // An agenda without a template editor still answers the New command, but only with a
        // message.
        if (const DocumentKind* kind = findKind(druh()); kind && kind->templateEditor)
            offerEditor(kind->templateEditor);
        else
            offerOnList(Command::tcmdnew, [this] { messagebox(inputError("Šablona není definována.")); });
        offerDelete([this](const Record& row) { return remove(row); });
        // Another workstation may have changed the templates meanwhile.
        connect(this, &Pform::activated, this, [this] { setZmenenVyber(false); });
    }

private:
    QString druh() const { return arguments()[0].as<QString>(); }

    // The list condition is ignored: the letter is the sole restriction, so the result is the full
    // set of the agenda's templates.
    std::optional<Records> readRows(const ListCondition&) override
    {
        return description().view.read(db(), {}, Bindings().set("pdruh", druh()));
    }

    void standOnTyped(const Value&) override {}

    bool remove(const Record& row)
    {
        Message message =
            question("Vymazat z číselníku", "Opravdu vymazat šablonu ?", {}, row[f::menu].trimmed());
        message.icon = MessageIcon::Delete;
        // The removal runs inside ulozittabulky and only after the user has agreed. A refusal ends
        // the expression early, so the database is not touched and the result is false.
        return context().confirm(message) && ulozittabulky(context(), [&] {
                   removeDocument(context(), kinds::sablony, row[f::spojeni]);
               });
    }
};

} // namespace

void registerTemplateChooser(FormRegistry& registry)
{
    registry.add<Sablony>("sablony");
}

} // namespace zepo
