/*
 * Describes the agenda of received invoices as data and registers its form. On opening, the
 * context of the opening's workspace goes into receivedInvoices(), and InvoiceList gets the
 * finished description with three texts; the derived class adds no behaviour. The column factory,
 * the description and the view are each given the same kind, so they have to be changed together.
 */
#include "programy/framework/form_registry.h"
#include "programy/invoices/invoice_list.h"

namespace zepo {
namespace {

DocumentListDescription receivedInvoices(const Context& context)
{
    const DocumentColumns c(context, kinds::fa_prijate);
    // Designated initializers must follow the order in which DocumentListDescription declares its
    // members, so moving an entry here alone stops the code from compiling. `hidden(false)` on
    // `dph` settles the column's visibility here instead of leaving it to the factory.
    return {
        .kind = kinds::fa_prijate,
        .objectName = "FakturyPrijate",
        .caption = "Faktury přijaté",
        .helpId = 114,
        .pageTip = "Deník faktur přijatých podle výběru",
        .view = invoiceView(kinds::fa_prijate),
        .columns = {markColumn(),
                    c.date("Přijato", "Datum přijetí"),
                    c.doklad(),
                    c.headAccount(),
                    c.cislo(),
                    invoiceKindColumn(),
                    c.partner("Dodavatel"),
                    c.variabilni(),
                    c.mena(),
                    c.celkem(),
                    c.celkemcz(),
                    col(f::povinost, "Zdan.plnění", 11).tip("Datum zdanitelného plnění").hidden(),
                    c.splatnost(),
                    c.zaplaceno(),
                    c.zustatek(),
                    c.zustatekcz(),
                    c.zaklad(),
                    c.zakladcz(),
                    c.dph().hidden(false),
                    c.dphcz(),
                    col(f::objednavka, "Objednávka", 12).hidden(),
                    col(f::dodaci, "Dodací list", 12).hidden(),
                    c.kurz(),
                    c.vytisten(),
                    c.poznamka()},
        .rowColumns = {c.zbozi(), c.lokace(), c.predkontac().hidden(), c.text(), c.mnozstvi(), c.kusova(),
                       c.celkem(), c.celkemcz(), c.dph_proc(), c.dph_radek(), c.forPayers(c.zaklad()),
                       c.zakladcz(), c.ucet(), c.dph(), c.dphcz(), c.ucet_dph(), c.stredisko(), c.zakazka(),
                       col(f::typ, "Typ", 4).tip("Typ řádku")},
    };
}

class FakturyPrijate : public InvoiceList {
public:
    // The description is built before the base class exists, so it can draw on the opening but not
    // on the form.
    explicit FakturyPrijate(const Opening& opening)
        : InvoiceList(opening, receivedInvoices(opening.workspace.context()),
                      {.totals = "FAKTURY PŘIJATÉ celkem",
                       .summing = "Sečítám faktury přijaté.",
                       .periodRow = "Datum přijetí"})
    {}
};

} // namespace

void registerReceivedInvoiceList(FormRegistry& registry)
{
    // The string is spelled like the kind constant, but nothing here ties them: renaming one
    // leaves the other as it was.
    registry.add<FakturyPrijate>("fa_prijate");
}

} // namespace zepo
