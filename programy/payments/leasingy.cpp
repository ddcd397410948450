/*
 * Shows the leasing contracts as a list and lets unpaid ones be deleted. A description built from
 * the context gives the columns of contracts and of their rows, and a view that works out the paid
 * amount. The list class hands it to its base and adds a page of payments.
 */
#include "programy/documents/deletion.h"
#include "programy/documents/document_list.h"
#include "programy/documents/payments_page.h"
#include "programy/framework/form_registry.h"
#include "programy/payments/debt_forms.h"

namespace zepo {
namespace {

// Must match the alias in `.view`, which works the value out: a total of 12 000 with a balance of
// 9 000 gives 3 000 paid.
constexpr Field<Money> uhrazenocz{"uhrazenocz"};

DocumentListDescription contracts(const Context& context)
{
    const DocumentColumns c(context, kinds::leasing);
    // Hides only the base and the VAT amount in the rows; the rate and the total stay.
    const bool noVat = !context.isVatPayer();
    return {
        .kind = kinds::leasing,
        .objectName = "LEASINGY",
        .caption = "Splátky",
        .helpId = 198,
        .pageTip = "Deník leasingů podle výběru",
        .view = documentView(kinds::leasing, {}, {"m.celkemcz - m.zustatekcz AS uhrazenocz"}),
        .columns = {markColumn(), c.date("Pořízeno", "Datum pořízení"),
                    col(f::doklad, "Dok.", 4).tip("Číselná řada (druh dokladu)"),
                    c.headAccount().hidden(false), c.cislo(), c.partner("Dodavatel"),
                    col(f::text, "Text", 15), col(f::variabilni, "Variabilní", 11).tip("Variabilní symbol"),
                    c.celkemcz().hidden(false), c.converted(uhrazenocz, "Uhrazeno"),
                    c.zustatekcz().hidden(false), col(f::stredisko, "Stř.", 4).tip("Středisko"),
                    col(f::zakazka, "Zakázka", 8), col(f::umisteni, "Umístění", 8), c.poznamka()},
        .rowColumns = {c.splatnost(), col(f::text, "Text", 20).stretch(), c.celkemcz().hidden(false),
                       c.zakladcz().hidden(noVat), c.ucet(), c.dph_proc().hidden(false),
                       c.dphcz().hidden(noVat), c.account(f::ucet_dph, "Účet DPH", "Účet DPH"),
                       c.variabilni(), c.zustatekcz().hidden(false), c.zaplaceno()},
    };
}

class Leasingy : public DocumentList {
public:
    // The context comes from `opening`, since the base class is not built yet when its own
    // argument is worked out.
    explicit Leasingy(const Opening& opening) : DocumentList(opening, contracts(opening.workspace.context()))
    {
        addPaymentsPage(
            *this, {.label = "Úhrada splátky:  ", .notice = "Hledám doklady, kterými je doklad uhrazen."});
    }

private:
    /// Of any year, but not once it is paid: the next contract with its number would inherit the payments.
    bool remove(const Record& head) override
    {
        // The calls run left to right and stop at the first false: a contract that may not go
        // raises no question, and a declined question removes nothing.
        return mayDeleteUnpaid(context(), kinds::leasing, head)
               && confirmDeletion(context(), head, Buttons::AnoNe)
               && removeUnlessPaid(context(), kinds::leasing, head);
    }
};

} // namespace

void registerContractList(FormRegistry& registry)
{
    registry.add<Leasingy>("leasingy");
}

} // namespace zepo
