/*
 * Exercises the code list windows through their forms: adding, editing, choosing and deleting
 * entries, and the messages that stop a bad one. Input is typed into fields, a save is attempted,
 * and the test then looks at the message, the focused field or the entry the list stands on. After
 * a save the list is expected to stand on the saved entry, which the later steps of several tests
 * rely on.
 */
#include "tests/programy/codelists/code_list_window.h"

namespace zepo {
namespace {

using enum Command;

TEST(SimpleCodeLists, RefuseAnEmptyOrRepeatedCodeAndAnEmptyName)
{
    // One row describes one list: its form name, its two field names, a code already present, a
    // free one, the message for a missing name and the code as displayed. Taken codes such as "cz"
    // and "a" are in lower case on purpose, as the duplicate check must see them as CZ and A.
    const struct {
        QString list, code, name, taken, fresh, noName, shown;
        AnyField key;
    } cases[] = {
        {"staty", "kod_zeme", "nazev_zeme", "cz", "qq", "Není zadán popis.", "QQ", f::kod_zeme},
        {"konst_symbol", "kod", "popis", "8", "77", "Není zadán popis.", "77", f::kod_cislo},
        {"kod_banky", "kod", "popis", "100", "77", "Není zadán název banky.", "77", f::kod_cislo},
        {"strediska", "kod", "nazev", "a", "b1", "Není zadán popis.", "B1", f::kod},
        {"zakazky", "kod", "nazev", "a", "b1", "Není zadán popis.", "B1", f::kod},
    };
    CodeListWindow w;
    // These two lists get their taken code here; the other three rely on entries the firm already
    // has.
    w.add(t::strediska, "kod=A|nazev=Dílna");
    w.add(t::zakazky, "kod=A|nazev=Most");
    for (const auto& [list, code, name, taken, fresh, noName, shown, key] : cases) {
        SCOPED_TRACE(list.toStdString());
        w.user.open(list);
        w.user.snapshot(list);
        w.command(tcmdnew);
        EXPECT_EQ(w.refusal(), "Není zadán kód.");
        w.user.fill(code, taken);
        // The taken code is already typed, yet the missing name is reported: duplicates are looked
        // for last.
        EXPECT_EQ(w.refusal(), noName);
        w.user.fill(name, "Nová položka");
        w.user.snapshot(list + "_edit");
        EXPECT_EQ(w.refusal(), "Kód v číselníku již existuje !");
        EXPECT_EQ(w.user.focused(), code);
        w.user.fill(code, fresh);
        w.user.click("Uložit");
        EXPECT_EQ(w.user.formName(), list);
        EXPECT_EQ(w.current(key), shown);

        w.command(tcmdedit);
        w.user.press("Esc");
        EXPECT_EQ(w.current(key), shown);
        // The first Esc left the edit form, this one closes the list before the next case opens
        // its own.
        w.user.press("Esc");
    }
}

TEST(SimpleCodeLists, AnEntryCanBeAddedInAPickListAndThenChosen)
{
    CodeListWindow w;
    w.user.call("kod_banky", {300});
    EXPECT_EQ(w.current(f::kod_cislo), "300");
    w.user.press("Esc");
    // Leaving the pick list without a choice returns 0, not the entry it stood on.
    EXPECT_EQ(w.user.result(), Value(0));

    w.user.call("kod_banky", {3});
    EXPECT_EQ(w.current(f::kod_cislo), "100");
    w.command(tcmdnew);
    w.user.fill("Kód", "9990");
    w.user.fill("Název", "Záložna");
    w.user.click("Uložit");
    // No entry is selected here: Enter takes the one just saved.
    w.user.press("Enter");
    EXPECT_EQ(w.user.result(), Value(9990));
}

TEST(SimpleCodeLists, AUsedCountryCanBeRenamedButNotDeleted)
{
    CodeListWindow w;
    w.add(t::adresar, "firma=Alfa|stat=DE");
    w.user.open("staty");
    EXPECT_FALSE(w.isEnabled(tcmdprint));
    EXPECT_TRUE(w.isEnabled(tcmdexcel));
    w.standOn(f::kod_zeme, "DE");
    w.command(tcmdedit);
    w.user.fill("Kód", "qq");
    w.user.click("Uložit");
    // Renaming carries the new code into the address book, so QQ is still in use and the deletion
    // below fails even after it is confirmed.
    EXPECT_THAT(w.stored(t::adresar, {f::stat}), ElementsAre("QQ"));

    w.command(tcmddelete);
    EXPECT_EQ(w.answer(Button::Ano), "Opravdu vymazat položku z číselníku ?");
    EXPECT_EQ(w.answer(), "Nepodařilo se smazat položku!");
    EXPECT_EQ(w.current(f::kod_zeme), "QQ");
}

TEST(VatRates, ZeroIsARateAndAUsedRateCannotChange)
{
    CodeListWindow w;
    w.firm.db().exec("DELETE FROM sablony_m");
    // Zero must be missing at first, so that adding it below is no duplicate.
    w.firm.db().exec("DELETE FROM sazby_dph WHERE sazba = 0");
    // Goods at 21 make that rate a used one; 23 stays unused and can be deleted.
    w.add(t::zbozi, "cislo=A|dph_proc=21");
    w.user.open("sazby_dph");
    w.user.snapshot("sazby_dph");
    w.standOn(f::sazba, 21);
    EXPECT_EQ(w.current(f::popis), "Základní");

    w.command(tcmdedit);
    w.user.snapshot("sazby_dph_edit");
    w.user.fill("Sazba", "25");
    EXPECT_EQ(w.refusal(), "Nepodařilo se změnit položku!");
    // After a refusal the form stays open with the typed value.
    EXPECT_EQ(w.user.text("Sazba").trimmed(), "25");
    w.user.press("Esc");

    w.command(tcmdnew);
    w.user.fill("Sazba", "-1");
    EXPECT_EQ(w.refusal(), "Sazba DPH nemůže být záporná.");
    w.user.fill("Sazba", "21");
    EXPECT_EQ(w.refusal(), "Sazba v číselníku již existuje !");
    // Zero is accepted as a value and not taken for an empty field.
    w.user.fill("Sazba", "0");
    w.user.click("Uložit");
    EXPECT_EQ(w.current(f::sazba), "0");

    w.standOn(f::sazba, 23);
    w.command(tcmddelete);
    EXPECT_EQ(w.user.message().footer, "23\nZákladní");
    w.user.answer(Button::Ano);
    EXPECT_EQ(w.current(f::sazba), "0");
    EXPECT_EQ(w.firm.count(t::sazby_dph, "sazba = 23"), 0);
}

} // namespace
} // namespace zepo
