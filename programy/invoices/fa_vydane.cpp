/*
 * Describes the agenda of issued invoices as data and registers its form. The description is made
 * from the opening's context and passed to InvoiceList with the texts for totals, progress and
 * period; the constructor then adds one conversion to another kind of document. The kind constant
 * appears in the column factory, the description and the view, which must agree.
 */
#include "programy/framework/form_registry.h"
#include "programy/invoices/invoice_list.h"

namespace zepo {
namespace {

// Unlike the list of received invoices, this one has no `variabilni` or `vytisten` column, and its
// rows add `sleva`, shown explicitly by `hidden(false)`. The visibility of `stredisko` is tied to
// the table `strediska` being empty instead of being fixed here.
DocumentListDescription issuedInvoices(const Context& context)
{
    const DocumentColumns c(context, kinds::fa_vydane);
    return {
        .kind = kinds::fa_vydane,
        .objectName = "FakturyVydane",
        .caption = "Faktury vydané",
        .helpId = 116,
        .pageTip = "Deník faktur vydaných podle výběru",
        .view = invoiceView(kinds::fa_vydane),
        .columns = {markColumn(),
                    c.date("Vystaveno", "Datum vystavení"),
                    c.doklad(),
                    c.headAccount(),
                    c.cislo(),
                    invoiceKindColumn(),
                    c.partner("Odběratel"),
                    c.mena(),
                    c.celkem(),
                    c.celkemcz(),
                    col(f::povinost, "Zdan. plnění", 11).tip("Datum zdanitelného plnění").hidden(),
                    c.splatnost(),
                    c.zaplaceno(),
                    c.zustatek(),
                    c.zustatekcz(),
                    c.forPayers(c.zaklad()),
                    c.zakladcz(),
                    c.dph(),
                    c.dphcz(),
                    col(f::objednavka, "Objednávka", 16).hidden(),
                    col(f::dodaci, "Dodací list", 12).hidden(),
                    c.kurz(),
                    c.poznamka()},
        .rowColumns = {c.zbozi(),
                       c.lokace(),
                       c.predkontac().hidden(),
                       c.text(),
                       c.mnozstvi(),
                       c.kusova(),
                       c.sleva().hidden(false),
                       c.celkem(),
                       c.celkemcz(),
                       c.dph_proc(),
                       c.dph_radek(),
                       c.forPayers(c.zaklad()),
                       c.zakladcz(),
                       c.ucet(),
                       c.dph(),
                       c.dphcz(),
                       c.ucet_dph().hidden(),
                       c.hiddenWhileEmpty(c.stredisko(), t::strediska),
                       c.zakazka(),
                       col(f::typ, "Typ", 4).tip("Typ řádku")},
    };
}

class FakturyVydane : public InvoiceList {
public:
    explicit FakturyVydane(const Opening& opening)
        : InvoiceList(opening, issuedInvoices(opening.workspace.context()),
                      {.totals = "FAKTURY VYDANÉ celkem",
                       .summing = "Sečítám salda vydaných faktur.",
                       .periodRow = "Datum vystavení"})
    {
        // Runs in the body because it calls a member of the base, which must be complete by then.
        // The command is tied to the target kind `dodaci`, so the two arguments have to be changed
        // as a pair.
        offerConversion(Command::tcmddodaci, kinds::dodaci, "D");
    }
};

} // namespace

void registerIssuedInvoiceList(FormRegistry& registry)
{
    // This registration is the way in from outside, since the class itself is local to this file.
    registry.add<FakturyVydane>("fa_vydane");
}

} // namespace zepo
