/*
 * Shows the list of delivery notes together with their rows. A description built for the current
 * context names the view and the columns of both levels, and the shared document list does the
 * rest. The form itself adds only the shading of other periods and the conversion to an invoice.
 */
#include "programy/documents/document_columns.h"
#include "programy/documents/document_list.h"
#include "programy/documents/document_view.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/workspace.h"
#include "programy/trade/trade_forms.h"

namespace zepo {
namespace {

DocumentListDescription deliveryNotes(const Context& context)
{
    const DocumentColumns c(context, kinds::dodaci);
    // The base fields are named both for the view and in the two "Celkem" columns, so change them
    // together.
    return {
        .kind = kinds::dodaci,
        .objectName = "DODACI",
        .caption = "Dodací listy",
        .helpId = 109,
        .pageTip = "Deník dodacích listů podle výběru",
        .view = documentView(kinds::dodaci, {f::zaklad, f::zakladcz}),
        .columns = {markColumn(), c.date("Vystaveno", "Datum vystavení"), c.doklad(), c.cislo(), c.mena(),
                    c.amount(f::zaklad, "Celkem"), c.converted(f::zakladcz, "Celkem"), c.partner("Odběratel"),
                    col(f::objednavka, "Objednávka", 22), c.kurz(), c.poznamka()},
        .rowColumns = {c.zbozi(), c.lokace(), c.text(), c.mnozstvi().picture("999 999.99"), c.kusova(),
                       c.sleva().hidden(false), c.zaklad(), c.zakladcz(), c.stredisko(), c.zakazka()},
    };
}

class Dodaci : public DocumentList {
public:
    // The context comes from the opening, because the base class that holds the form's own is not
    // constructed yet.
    explicit Dodaci(const Opening& opening)
        : DocumentList(opening, deliveryNotes(opening.workspace.context()))
    {
        shadeOtherPeriods();
        // The letter is the mode for the invoice's editor; the order agendas carry "T" and "O" for
        // theirs.
        offerConversion(Command::tcmdfaktura, kinds::fa_vydane, "D");
    }
};

} // namespace

void registerDeliveryNoteList(FormRegistry& registry)
{
    registry.add<Dodaci>("dodaci");
}

} // namespace zepo
