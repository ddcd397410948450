/*
 * Describes the list of internal documents and registers it under "interni". The description has
 * one set of columns for the heads and another for their rows. The form passes it to DocumentList
 * and adds nothing but the shading of other periods.
 */
#include "programy/documents/deletion.h"
#include "programy/documents/document_list.h"
#include "programy/documents/document_view.h"
#include "programy/framework/workspace.h"
#include "programy/journals/journal_columns.h"
#include "programy/journals/journal_forms.h"

namespace zepo {
namespace {

DocumentListDescription internalDocuments(const Context& context)
{
    const DocumentColumns c(context, kinds::interni);
    // The row columns are joined from three groups, so that debitAndCredit can put the accounts
    // and their cost centres in the same order as in the general journal and the editors.
    return {
        .kind = kinds::interni,
        .objectName = "INTERNI",
        .caption = "Interní doklady",
        .helpId = 124,
        .pageTip = "Deník interních dokladů podle výběru",
        .view = documentView(kinds::interni),
        .columns = {markColumn(), c.date(), c.doklad(), c.cislo(), c.text(), c.poznamka()},
        .rowColumns = joined({
            {c.paidDocument(), c.predkontac().hidden(), lineText(), c.mena(), c.amount(f::castka, "Částka"),
             c.converted(f::castkacz, "Částka")},
            debitAndCredit(c),
            {c.dph_radek(), c.variabilni(), c.zakazka()},
        }),
    };
}

class Interni : public DocumentList {
public:
    explicit Interni(const Opening& opening)
        : DocumentList(opening, internalDocuments(opening.workspace.context()))
    {
        shadeOtherPeriods();
    }
};

} // namespace

void registerInternalDocumentList(FormRegistry& registry)
{
    registry.add<Interni>("interni");
}

} // namespace zepo
