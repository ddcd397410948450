/*
 * Edits one account and lets its number drive the other fields. When the number is left, typed or
 * picked from the standard chart, `followAccountNumber` adjusts the record and the form is
 * refreshed, which also shows or hides the fields that depend on the kind. Saving passes through
 * `check`, where a changed number of an existing account needs a separate consent, and ends in
 * `storeAccount`.
 */
#include "programy/codelists/ucetni_osnova_edit.h"

#include "core/chart.h"
#include "core/context.h"
#include "platform/shipped.h"
#include "programy/codelists/account.h"
#include "programy/framework/lookups.h"
#include "programy/framework/workspace.h"
#include "schema/fields.h"
#include "schema/tables.h"

#include <QTabWidget>

namespace zepo {
namespace {

/// Takes any number; the standard chart only makes suggestions.
class AccountNumberBox : public TextOptions<AccountNumberBox> {
public:
    // `left` runs each time the box is left successfully; it may change the record, as the box
    // refreshes the form afterwards.
    AccountNumberBox(Pform& form, Record& account, Action left)
        : TextOptions(form, Binding(account, f::ucet)), m_left(std::move(left))
    {
        setObjectName("ucet");
        setFormat(lookups::osnova.format(form.context()));
        addButton("nabidka", "Výběr z účtové osnovy (F6)", [this] { pick(); });
    }

    // The order matters. The base class has to accept the text first, then the action works with
    // the record, and the refresh comes last so that the fields show what the action has changed.
    bool leave() override
    {
        if (!TextBox::leave())
            return false;
        m_left();
        form().refresh();
        return true;
    }

private:
    // Opens the standard chart at the number typed so far; text that gives no value is passed as
    // an empty one.
    void pick()
    {
        const Value chosen = form().workspace().call(
            "ucetni_uctovka", Arguments{typedValue().value_or(Value())}.with(PickedFromField{}));
        if (chosen.isEmpty())
            return;
        choose(chosen);
        // A choice does not move the focus out of the box, so leaving is called by hand. Otherwise
        // the fields would not follow a picked number.
        leave();
    }

    Action m_left;
};

} // namespace

// `m_nonProfit` is set before the body is built, because `generalPage` reads it while creating the
// fields.
OsnovaEditace::OsnovaEditace(const Opening& opening)
    : RecordEditor(opening, t::osnova, f::ucet), m_nonProfit(isNonProfit(db()))
{
    setObjectName("OsnovaEditace");
    setWindowTitle(record.isNew() ? "Účetní osnova - nový účet" : "Účetní osnova - Změna dokladu");
    setHelpId(topic);
    // The last rows come and go with the kind of the account.
    setWindowStyle({.characters = {0, 21}});
    setBody(pages({
        {"&Obecné", "Obecné údaje", generalPage()},
        {"Poz&námka", "Poznámky", ui.memo(f::poznamka)},
    }));
}

const Choices& OsnovaEditace::kinds()
{
    // Read from the shipped table once and shared by the editor and the columns of the account
    // lists, with an empty choice added.
    static const Choices all =
        withEmpty(choicesOf(shippedTable("druh_uctu", {f::druh, f::popis}), f::druh, f::popis));
    return all;
}

Choices OsnovaEditace::activities()
{
    return withEmpty({{"H", "Hlavní"}, {"O", "Hospodářská"}});
}

QWidget& OsnovaEditace::generalPage()
{
    const Choices yesNo{{"A", "Ano"}, {"", "Ne"}};
    // Returns a condition that is evaluated later, at each refresh, and so reads the kind from the
    // record at that moment. The text and the flag are captured by value because they would be
    // gone by then. With the kind "V" the tax field shows in every firm, the activity only in a
    // non-profit one.
    const auto shownFor = [this](const QString& druh, bool inThisFirm) {
        return [this, druh, inThisFirm] { return inThisFirm && record[f::druh] == druh; };
    };
    return fields({
        {"Účet", new AccountNumberBox(*this, record, [this] { followAccountNumber(record, m_nonProfit); })},
        {"Popis", ui.text(f::popis).tip("Popis účtu")},
        {"Druh", ui.combo(f::druh, kinds()).tip("Druh účtu")},
        {"Sledovat saldo", ui.combo(f::saldo, yesNo).tip("Sledovat saldokontní vyrovnání")},
        {"Daňový",
         ui.combo(f::danovy, yesNo).tip("Ovlivňující daň z příjmů").visibleWhen(shownFor("V", true))},
        {"Činnost", ui.combo(f::cinnost, activities())
                        .tip("Druh činnosti pro výsledovku")
                        .visibleWhen(shownFor("V", m_nonProfit))},
        {"Oprávkový", ui.combo(f::opravkovy, {{true, "Ano"}, {false, "Ne"}})
                          .tip("Oprávkový účet")
                          .visibleWhen(shownFor("R", !m_nonProfit))},
        {ui.check(f::uzavreno, "Uzavřeno").tip("Filtr uzavřeno")},
    });
}

// Tests run from the cheapest to the one that asks the user, so the question about renumbering
// appears only when all else is in order.
bool OsnovaEditace::check()
{
    if (record[f::ucet].isEmpty())
        return refuse(f::ucet, inputError("Není zadáno číslo účtu."));
    if (!require(f::popis, "Není zadán popis."))
        return false;
    if (isTaken(f::ucet))
        return refuse(
            f::ucet, inputError("Účet již existuje.",
                                "Číslo účtu musí být unikátní, nemůže se opakovat. Zvolte jiné číslo účtu."));
    // A new account and an unchanged number pass at once; only an existing account with another
    // number needs the consent.
    return record.isNew() || !record.changed(f::ucet) || confirmNewNumber();
}

bool OsnovaEditace::confirmNewNumber()
{
    if (context().confirm(
            question("Změna čísla účtu", "Změnili jste číslo účtu. Opravdu chcete změnit číslo účtu ?",
                     "Účet bude přečíslován ve všech dokladech. Přečíslování může trvat delší dobu.")))
        return true;
    // After a refusal the focus returns to the number, which still holds the new value, and the
    // false result stops the save.
    focusField(f::ucet);
    return false;
}

void OsnovaEditace::write(Record& account)
{
    storeAccount(context(), account);
}

} // namespace zepo
