/*
 * Shows a form for a single payment order and hands it to the print dialog or to the file export.
 * One record, m_order, carries the data: the constructor fills in its defaults, the bound controls
 * edit it and both outputs read it. Either way out passes through isComplete() first, which leaves
 * the current control before it looks at the record. The export and the currency check work on
 * lists of items, so item() turns the order into a list's one row.
 */
#include "core/bank_account.h"
#include "core/checks.h"
#include "core/context.h"
#include "core/print_data.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/layout.h"
#include "programy/framework/lookups.h"
#include "programy/framework/pform.h"
#include "programy/framework/workspace.h"
#include "programy/payments/bank_controls.h"
#include "programy/payments/banking_forms.h"
#include "programy/payments/order_file.h"
#include "schema/fields.h"

namespace zepo {
namespace {

constexpr Field<QDate> splatno{"splatno"};
constexpr Field<QString> dispozice{"dispozice"}, udaje{"udaje"}, banka{"banka"};

const Table& orderTable()
{
    // clang-format off
    static const Table table{"prikaz", {
        {splatno}, {f::firma}, {f::castka}, {f::variabilni, 10}, {dispozice, 6}, {f::konst_symb},
        {f::specificky, 10}, {udaje, 35}, {f::vystaveno}, {banka, 3}, {f::mena, 3}, {f::cis_uctu, 22},
        {f::kod_banky}, {f::iban, 30}, {f::swift, 11},
    }};
    // clang-format on
    return table;
}

/// One payment order that no document stands for. It is printed or exported, and never stored.
class Prikaz : public Pform, public Printable {
public:
    explicit Prikaz(const Opening& opening) : Pform(opening, Kind::Floating)
    {
        setObjectName("Prikaz_j");
        setWindowTitle("Příkaz k úhradě");
        setHelpId(157);
        // The due date starts one day after the issue date: a form opened on 31 December offers 1
        // January.
        m_order.set(f::vystaveno, context().today())
            .set(splatno, context().today().addDays(1))
            .set(banka, activeBankSeries(db()));

        setContent(column({orderFields(), row({stretch(), exportButton(*this, [this] { tcmddavka(); })})}));
        // The currency is checked only once the order is complete. The form has two bases, and the
        // cast hands over its Pform side.
        offer(Command::tcmdprint, [this] {
            if (isComplete() && requireFirmCurrency(*this, {item()}))
                workspace().call("tisk", Arguments{objectName()}.with(static_cast<Pform*>(this)));
        });
    }

    // The order is the only row of the list, so the current one is index 0.
    PrintData printData() override { return {.list = {m_order}, .current = 0, .fields = {splatno}}; }

private:
    QWidget& orderFields()
    {
        const Binder ui(*this, m_order);
        const auto isAccountNumber = [this](const Value& typed) {
            return kontCislaUctu(context(), typed.as<QString>());
        };
        return fields({
            {"Dodavatel", ui.pick(f::firma, lookups::adresar.with("Dodavatel"))
                              .wide()
                              .tip("Komu se posílá platba")
                              .onChange([this] { takePartner(); })},
            {"Číslo účtu", ui.text(f::cis_uctu).validate(isAccountNumber).tip("Číslo bankovního účtu"), "/",
             ui.pick(f::kod_banky, lookups::banky).tip("Směrový kód banky")},
            {"IBAN / SWIFT", ui.text(f::iban).upper().tip("IBAN bankovního účtu"),
             ui.text(f::swift).upper().tip("BIC / SWIFT kód banky")},
            {"Částka", ui.number(f::castka).picture("999 999 999.99").tip("Částka platebního příkazu"),
             ui.pick(f::mena, lookups::meny).tip("Měna příkazu k úhradě")},
            {"Variabilní symbol", ui.text(f::variabilni).tip("Variabilní symbol")},
            {"Konst.symbol", ui.pick(f::konst_symb, lookups::symbol).tip("Konstantní symbol")},
            {"Specif.symbol", ui.text(f::specificky).tip("Specifický symbol")},
            {"Zvl.dispozice", ui.text(dispozice).tip("Zvláštní dispozice")},
            {"Údaje příkazce", ui.text(udaje).tip("Doplňující údaje")},
            {"Bankovní účet", bankSeriesBox(*this, {m_order, banka})},
            {"Splatný dne", row({ui.date(splatno).tip("Datum splatnosti platebního příkazu"), "Vystaveno dne",
                                 ui.date(f::vystaveno).tip("Datum vystavení")})},
        });
    }

    // Runs when the supplier changes and overwrites the four bank fields with the partner's,
    // including what was typed there by hand. The amount and the symbols stay. Where the directory
    // has no such firm, nothing is copied and the fields keep what they held.
    void takePartner()
    {
        if (const std::optional<Record> partner = lookups::adresar.find(db(), m_order[f::firma]))
            m_order.copy(*partner, {f::cis_uctu, f::kod_banky, f::iban, f::swift});
    }

    // Leaving the control comes first, as the checks after it read m_order and not the screen. A
    // supplier of 0 means that none was entered. The bank series is checked last, so the user gets
    // one message at a time.
    bool isComplete()
    {
        if (!leaveControl())
            return false;
        if (m_order[f::firma] == 0) {
            messagebox(missingValue("Není zadán Dodavatel."));
            return false;
        }
        return requireBankSeries(*this, m_order[banka]);
    }

    /// The order as the one item of a payment order.
    Record item() const
    {
        // The record starts without a table, so each value is put in together with its field. The
        // amount changes its name on the way, from castka to uhradit; the other fields keep
        // theirs.
        Record item;
        item.put(f::uhradit, m_order[f::castka]);
        for (const AnyField& field : std::vector<AnyField>{f::variabilni, f::konst_symb, f::specificky,
                                                           f::cis_uctu, f::kod_banky, f::iban, f::mena})
            item.putValue(field, m_order.value(field));
        return item;
    }

    // Unlike printing, this asks nothing about the firm's currency. The result of exportOrder() is
    // dropped, as a single order has no row to mark as done.
    void tcmddavka()
    {
        if (isComplete())
            exportOrder(*this, m_order[banka], m_order[splatno], m_order[f::vystaveno], {item()});
    }

    Record m_order{orderTable()};
};

} // namespace

void registerPrikaz(FormRegistry& registry)
{
    // The key under which the form is registered differs from its object name, Prikaz_j, which is
    // what the print dialog is given.
    registry.add<Prikaz>("prikaz");
}

} // namespace zepo
