/*
 * Edits a template as a document of the kind `sablony` under its agenda's optional rules, and adds
 * one check of its own, that the name is filled.
 */
#include "programy/documents/document_template.h"

namespace zepo {

DocumentTemplate::DocumentTemplate(Context& context, const DocumentKind& agenda, Rules addRules)
    : Document(context, kinds::sablony, agenda)
{
    if (addRules)
        addRules(*this);
}

QString DocumentTemplate::activity() const
{
    return mode() == OpenMode::Edit ? "Změna šablony" : "Nová šablona";
}

void DocumentTemplate::prepare(OpenMode /*mode*/, qint64 /*key*/)
{
    // The letter ties the template to its agenda in whichever mode it is opened.
    head.set(f::druh, agenda.letter);
}

void DocumentTemplate::check()
{
    if (head[f::menu].isEmpty()) {
        object(inputError("Není zadán název šablony.",
                          "Název šablony zadejte tak, aby při používání vyjadřoval účel použití."),
               f::menu);
    }
}

} // namespace zepo
