/*
 * Edits one leasing contract: its head, the schedule of instalments, billing details, sums and
 * postings. The form hands a `Contract` to its base as the document, and leaves repeating an
 * instalment and updating the balances to it; afterwards it refreshes itself and places the focus.
 * The page with the schedule must stay first, as the repeat button depends on its index.
 */
#include "programy/documents/head_controls.h"
#include "programy/documents/partner_panel.h"
#include "programy/documents/row_columns.h"
#include "programy/documents/row_vat.h"
#include "programy/documents/summary_pages.h"
#include "programy/framework/edit_grid.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/lookups.h"
#include "programy/framework/small_dialogs.h"
#include "programy/framework/workspace.h"
#include "programy/payments/contract.h"
#include "programy/payments/debt_forms.h"

#include <QTabWidget>

namespace zepo {
namespace {

// Both the limit and the width of the field; the contract list gives the same text a column of 15.
constexpr int longestDescription = 15;

class LeasingyEdit : public Doklad {
public:
    // Needs at least one argument: "K" titles the form "Leasing", another value "Splátky".
    explicit LeasingyEdit(const Opening& opening)
        : Doklad(opening, std::make_unique<Contract>(opening.workspace.context()),
                 opening.arguments[0].as<QString>() == u"K" ? "Leasing" : "Splátky")
    {
        setObjectName("LeasingyEdit");
        setHelpId(199);
        // Kept by reference, as the button goes into the bar below and is then switched with the
        // pages.
        Pcommand& repeat = ui().button("Opako&vat", [this] { opakovat(); }).tip("Opakovat řádek splátky");
        setPages({generalPage(column({head(), schedule()})), billing(), statisticsPage(sums()),
                  postingPage(*this, {}, contractTurnovers)},
                 {"Celkem", totalBox(*this).tip("Celkem všechny splátky"), repeat,
                  ui().button("Aktua&lizovat", [this] { aktualizovat(); })
                      .tip("Seřadí podle data splátky a přepočte zůstatky podle úhrad")});
        // Repeating starts from the grid's current row, so a page change leaves the button enabled
        // only at index 0, where the grid is. With the button as receiver, Qt drops the connection
        // when the button is destroyed, and the captured reference is not used after that.
        connect(findChild<QTabWidget*>(), &QTabWidget::currentChanged, &repeat,
                [&repeat](int page) { repeat.setEnabled(page == 0); });
    }

private:
    // The cast is unchecked and holds because the constructor gives the base a `Contract`.
    Contract& contract() const { return static_cast<Contract&>(document()); }

    QWidget& head()
    {
        return panelRow({
            fields({
                {"Doklad", row({seriesBox(*this), accountBox(*this), "Číslo", numberBox(*this)})},
                {"Pořízeno", dateBox(*this).tip("Datum pořízení leasingu"), "Variabilní",
                 ui().text(f::variabilni).tip("Variabilní symbol je-li společný pro všechny splátky")},
                {"Dodavatel", partnerBox(*this)},
                {"Konst.symbol", constantSymbolBox(*this).tip("Konstantní symbol"), "Popis",
                 ui().text(f::text)
                     .limit(longestDescription)
                     .chars(longestDescription)
                     .tip("Popis leasingu")},
            }),
            fields({
                {"Středisko", ui().pick(f::stredisko, lookups::strediska).tip("Středisko")},
                {"Zakázka", ui().pick(f::zakazka, lookups::zakazky).tip("Zakázka")},
                {"Umístění", ui().pick(f::umisteni, lookups::umisteni).tip("Umístění")},
            }),
        });
    }

    QWidget& schedule()
    {
        // The base and the VAT amount are opened for typing here, while the day of payment is only
        // shown.
        const RowColumns c(document());
        return rowGrid({
            col(f::splatnost, "Splátka", 10).tip("Datum splátky"),
            c.text(),
            c.zakladcz().hidden(false).readOnly(false),
            c.ucet().tip("Účet pro částku základu"),
            c.dph_proc(),
            c.forPayers(c.dphcz().hidden(false).readOnly(false)),
            c.ucet_dph().tip("Účet pro DPH částku"),
            c.variabilni().tip("Variabilní symbol platby bude použit pro párování"),
            c.zustatekcz().hidden(false).tip("Neuhrazená částka splátky"),
            c.zaplaceno().readOnly().tip("Datum úhrady splátky"),
        });
    }

    Page billing()
    {
        return billingPage({addressLines(*this, "Dodavatel"),
                            bankLines(*this, {.account = "Číslo bankovního účtu",
                                              .code = "Směrový kód banky",
                                              .bank = "Název peněžního ústavu",
                                              .symbol = "Specifický symbol bankovního účtu"})});
    }

    QWidget& sums()
    {
        const auto line = [this](const QString& label, const QString& tip, const Figure& figure) -> Items {
            // Captures `figure` by value, since the function may be called after this method has
            // returned and its locals are gone.
            const auto value = [this, figure] { return figure(document()); };
            return {label, ui().say(value).picture("999 999 999.99").tip(tip)};
        };
        const Figure total = rowSum(f::celkemcz);
        const Figure open = balanceLine().amountcz;
        // Derived rather than summed: 60 000 in all with 45 000 open is 15 000 paid.
        const Figure paid = [=](const DocumentData& contract) { return total(contract) - open(contract); };
        return panelRow({
            fields({
                line("Základ", "Celkem základ", rowSum(f::zakladcz)),
                line("DPH základní", "Celkem DPH základní", standardVatSum().amountcz),
                line("DPH snížené", "Celkem DPH snížené", reducedVatSum().amountcz),
                line("DPH celkem", "Celkem DPH", rowSum(f::dphcz)),
            }),
            fields({
                line("Celkem", "Celkem všechny splátky", total),
                line("Uhrazeno", "Uhrazeno celkem", paid),
                line("Zůstatek", "Neuhrazený zůstatek", open),
            }),
        });
    }

    void opakovat()
    {
        const int pattern = grid()->currentRow();
        // A row that the contract will not repeat sends the user to the instalment's date, and no
        // dialog opens.
        if (!contract().mayRepeat(pattern))
            return grid()->nastfocus(f::splatnost);
        OpakujLeasing dialog(workspace());
        if (!dialog.ask())
            return;
        // `perioda` is cast from its plain value, so the dialog must number its periods as
        // `Repetition::Unit` does.
        contract().opakovat(pattern, {dialog.opakovani, dialog.pocet, Repetition::Unit(dialog.perioda)});
        refresh();
        // Every copy now needs a symbol of its own.
        const int count = int(document().rows.size());
        // Counts back from the end, where the copies stand: of 5 rows after 3 repetitions the
        // focus goes to index 2, the first copy. The `max` keeps 0 repetitions from pointing past
        // the last row.
        grid()->nastfocus(f::variabilni, count - std::max(dialog.opakovani, 1));
    }

    void aktualizovat()
    {
        contract().aktualizovat();
        refresh();
        // Sorting may have moved the instalment that was current, so the grid starts again from
        // the top.
        grid()->setCurrentRow(0);
        // The update button is not switched off on the other pages, where the grid is hidden and
        // should not take the focus.
        if (grid()->isVisible())
            focusOn(*grid());
    }
};

} // namespace

void registerContractEditor(FormRegistry& registry)
{
    registry.add<LeasingyEdit>("leasingy_edit");
}

} // namespace zepo
