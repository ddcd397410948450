/*
 * Lists the payments proposed for a collective order, lets the user mark them, and turns the
 * marked ones into a printout or a bank file. The marks live in the rows of m_proposal, from which
 * the grid, the print data and the export all work. Both outputs end in finishOrder(), which marks
 * the chosen rows as done after a success and stores the proposal either way. The proposal is also
 * stored before a document is opened for editing and when the form closes.
 */
#include "core/context.h"
#include "programy/documents/document_columns.h"
#include "programy/framework/drill_down.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/workspace.h"
#include "programy/payments/bank_controls.h"
#include "programy/payments/banking_forms.h"
#include "programy/payments/order_file.h"
#include "programy/payments/order_proposal.h"
#include "programy/payments/row_mark.h"
#include "programy/payments/work_list.h"

namespace zepo {
namespace {

/// The print dialog's result after a real output, as against a preview or a cancelled dialog.
constexpr int printed = 1;
/// The bank series box is never narrower than this.
constexpr int minimumBankChars = 8;

// Mixes the document columns shared through DocumentColumns with columns defined here. The one
// field named to editableOnly() is uhradit, the amount to pay, although its column is declared
// hidden.
GridColumns proposalColumns(const Context& context)
{
    const DocumentColumns c(context, kinds::fa_prijate);
    return editableOnly(
        f::uhradit,
        {
            stateColumn("Příkaz", "TISKNOUT", "Vytištěn").tip("Mezerníkem označte řádky k tisku"),
            documentColumn(),
            col(f::firma_nazev, "Firma", 18).tip("Název firmy").stretch(),
            c.splatnost().sorted(),
            c.mena().hidden(false),
            c.amount(f::uhradit, "Uhradit").tip("Částka k úhradě").hidden(),
            c.zustatek(),
            c.zustatekcz(),
            c.celkem().hidden(),
            c.celkemcz(),
            c.variabilni(),
            col(f::bank_ucet, "Bank. účet", 18).tip("Bankovní účet"),
            col(f::konst_symb, "Konstantní", 10).tip("Konstantní symbol").picture("@LZ 9999").hidden(),
            col(f::specificky, "Specifický", 11).tip("Specifický symbol").hidden(),
            col(f::iban, "IBAN", 26).hidden(),
            col(f::swift, "Bic/Swift", 12).hidden(),
        });
}

/// The proposal of a collective payment order.
class HrPrikaz : public WorkList {
public:
    explicit HrPrikaz(const Opening& opening) : WorkList(opening, "HrPrikaz", "Hromadný příkaz", 121)
    {
        setRightClickMenu("rightprikaz");
        Psaybox& total = ui.say([this] { return m_proposal.total(); }).picture("@Z 999 999 999.99").strong();
        Pcombobox& bank = bankSeriesBox(*this, m_banka);
        // On a narrow screen the series' name gives way, not the total and the export button after it.
        bank.setMinimumWidth(bank.fontMetrics().horizontalAdvance(u'X') * minimumBankChars);
        setBody({row({"Vystaveno", ui.date(m_vystaveno).tip("Datum vystavení"), "Splatnost",
                      ui.date(m_splatnost).tip("Datum splatnosti"), "Banka", bank, stretch(), "Celkem",
                      total.named("celkem").tip("Celková částka příkazu"),
                      exportButton(*this, [this] { tcmdavka(); })})},
                *new MarkingGrid(*this, proposalColumns(context()), m_proposal.rows));

        // The print and export commands depend on this flag, so it is worked out again at each
        // refresh.
        onRefresh([this] { m_ecmdprint = m_proposal.anyChosen(); });
        const Condition anythingToPay = [this] { return m_ecmdprint; };
        offer(Command::tcmdprint, [this] { tcmdprint(); }).when(anythingToPay);
        offer(Command::tcmddavka, [this] { tcmdavka(); }).when(anythingToPay);
        offer(Command::tcmdedit, [this] { tcmdedit(); });
        offer(Command::tcmdodkazy, [this] {
            openLinks(workspace(), grid().current()[f::typ], grid().current()[f::spojeni]);
        }).when([this] { return hasRows(); });
        offerExcel();
        connect(this, &Pform::closing, this, [this] { uloz(); });
    }

    // Gives only the rows still marked as chosen, so it must run before finishOrder() turns them
    // to done. A position in the grid would not fit this shorter list, hence no current row is
    // carried over.
    PrintData printData() override
    {
        PrintData data = WorkList::printData();
        data.list = chosenRows(m_proposal.rows);
        data.current = -1;
        return data.set(f::vystaveno, m_vystaveno).set(splatno, m_splatnost).set(banka, m_banka);
    }

private:
    static constexpr Field<QDate> splatno{"splatno"};
    static constexpr Field<QString> banka{"banka"};

    // The overviews are brought up to date even when storing fails. Only tcmdedit() heeds the
    // result, and stops there on a failure.
    bool uloz()
    {
        const bool stored = m_proposal.uloz();
        workspace().aktualizujPrehledy();
        return stored;
    }

    // Each check runs only when the one before it passed, and finishOrder() is reached only after
    // all three. A preview or a cancelled dialog does not return 1, so the marks stay as they are,
    // yet the proposal is still stored.
    void tcmdprint()
    {
        if (leaveControl() && requireBankSeries(*this, m_banka)
            && requireFirmCurrency(*this, chosenRows(m_proposal.rows)))
            finishOrder(workspace().call("tisk", Arguments{objectName()}.with(static_cast<Pform*>(this)))
                        == printed);
    }

    void tcmdavka()
    {
        if (!leaveControl())
            return;
        // The export button calls this method directly, without the condition attached to the
        // command, so an empty choice has to be caught here.
        if (!m_ecmdprint) {
            focusOn(grid());
            messagebox(exportError("Není vybrána žádná položka k exportu do příkazu k úhradě."));
        } else if (requireBankSeries(*this, m_banka)) {
            finishOrder(exportOrder(*this, m_banka, m_splatnost, m_vystaveno, chosenRows(m_proposal.rows)));
        }
    }

    // With marks 1, 0, 1 and a made order, the rows become 2, 0, 2; otherwise they keep their
    // marks. The refresh comes after the marking, so that m_ecmdprint follows the new state and a
    // second order needs a new choice.
    void finishOrder(bool made)
    {
        if (made)
            markChosenDone(m_proposal.rows);
        uloz();
        refresh();
        focusOn(grid());
    }

    void tcmdedit()
    {
        if (!hasRows()) {
            messagebox(documentNotFound());
            return;
        }
        // Stored first, the marks follow even an instalment whose date or symbol the editor changes.
        if (!leaveControl() || !uloz())
            return;
        // A copy, as its type and key are still needed to find the document after reread() has
        // changed the proposal.
        const Record row = grid().current();
        // An empty answer from the editor ends the action, and the list is not read again.
        if (openDocument(workspace(), row[f::typ], row[f::spojeni]).isEmpty())
            return;
        m_proposal.reread(row[f::typ], row[f::spojeni]);
        refresh();
        grid().locate([&row](const Record& other) {
            return other[f::typ] == row[f::typ] && other[f::spojeni] == row[f::spojeni];
        });
        focusOn(grid());
    }

    OrderProposal m_proposal{context()};
    QDate m_vystaveno = context().today();
    // Derived from m_vystaveno, so it must be declared after it: 30 April gives 1 May. Later
    // changes of the issue date do not move it.
    QDate m_splatnost = m_vystaveno.addDays(1);
    QString m_banka = activeBankSeries(db());
    bool m_ecmdprint = false;
};

} // namespace

void registerPrikazHromadny(FormRegistry& registry)
{
    registry.add<HrPrikaz>("prikaz_hromadny");
}

} // namespace zepo
