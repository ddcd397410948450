/*
 * Composes the lines of labels and controls for the partner's data in the head, and the pages that
 * show them. The line functions return plain `Lines`, so a caller can append to them or combine
 * several before `fields()` makes a panel of them. Lines for fields that some heads lack are added
 * after asking for the field.
 */
#include "programy/documents/partner_panel.h"

#include "core/bank_account.h"
#include "programy/framework/lookups.h"

namespace zepo {

Lines addressLines(Doklad& form, const QString& nameLabel)
{
    const Binder& ui = form.ui();
    // An entry without a label, like that of `firma2`, continues the line above it.
    Lines lines{
        {nameLabel, ui.text(f::firma1).wide().tip("Název firmy")},
        {ui.text(f::firma2).wide().tip("Název firmy")},
        {"Ulice a č.p.", ui.text(f::adresa).wide().tip(
                             form.document().agenda.partner == f::dodavatel ? "Adresa firmy" : "Adresa")},
        {"PSČ Město", ui.text(f::psc).picture("######").tip("PSČ"),
         ui.text(f::mesto).chars(20).wide().tip("Město")},
    };
    if (form.document().agenda.head->has(f::stat)) {
        // The code is what the user picks; the name beside it is shown from the lookup's entry for
        // that code.
        lines.push_back(
            {"Stát", ui.pick(f::stat, lookups::staty).limit(2).chars(2).tip("Zkratka státu"),
             ui.sayEntry(f::stat, lookups::staty, f::nazev_zeme).chars(20).wide().tip("Název státu")});
    }
    lines.push_back({"IČO", ui.text(f::ico).tip("Identifikační číslo organizace")});
    lines.push_back({"DIČ", ui.text(f::dic).tip("Daňové identifikační číslo")});
    return lines;
}

Lines deliveryLines(Doklad& form)
{
    Lines lines;
    // Two fields share one label. The second line has none, so the tip repeats it there.
    const auto addPair = [&](const QString& label, const AnyField& first, const AnyField& second) {
        lines.push_back({label, form.ui().text(first).tip(label)});
        lines.push_back({form.ui().text(second).tip(label)});
    };
    addPair("Příjemce", f::prijemce1, f::prijemce2);
    addPair("Konečný příjemce", f::kon_prij1, f::kon_prij2);
    addPair("Způsob dopravy", f::doprava1, f::doprava2);
    return lines;
}

Lines bankLines(Doklad& form, const BankTips& tips)
{
    const Binder& ui = form.ui();
    // Adapts `kontCislaUctu`, which takes text, to a validator that receives a `Value`.
    const auto isAccountNumber = [&form](const Value& typed) {
        return kontCislaUctu(form.context(), typed.as<QString>());
    };
    Lines lines{
        {"Číslo účtu", ui.text(f::cis_uctu).validate(isAccountNumber).tip(tips.account), "/",
         ui.pick(f::kod_banky, lookups::banky).tip(tips.code)},
        {"Peněžní ústav", ui.sayEntry(f::kod_banky, lookups::banky, f::popis).wide().tip(tips.bank)},
        {"Spec.s.", ui.text(f::specificky).tip(tips.symbol)},
    };
    // `iban` is tested for both lines, so a head that has it must have `swift` too.
    if (form.document().head.has(f::iban)) {
        lines.push_back({"IBAN", ui.text(f::iban).upper().tip("Mezinárodní číslo účtu")});
        lines.push_back({"BIC/SWIFT", ui.text(f::swift).upper().tip("Mezinárodní kód banky")});
    }
    return lines;
}

Items discountLine(Doklad& form)
{
    return {"Sleva na zboží %", form.ui().number(f::sleva).picture("@Z 99.99").tip("Sleva na zboží")};
}

// Each element becomes one panel, in the order given.
Page billingPage(const std::vector<Lines>& panels)
{
    Items items;
    for (const Lines& lines : panels)
        items.push_back(fields(lines));
    return {"&Fakturace", "Fakturační údaje", panelRow(items)};
}

// The discount is appended as the last line of the address panel, and `kinds::denik` gets a title
// of its own.
Page partnerPage(Doklad& form)
{
    Lines lines = addressLines(form, "Firma");
    lines.push_back(discountLine(form));
    return {"&Firma", form.document().agenda == kinds::denik ? "Firemní informace" : "Fakturační údaje",
            panelRow({fields(lines)})};
}

} // namespace zepo
