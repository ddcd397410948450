/*
 * Tests the lists of units, groups and locations through their windows: codes are checked on
 * entry, protected while in use, and carried into the records that use them. Locations go further,
 * because creating the first one and deleting the last one rewrites the stock already stored.
 */
#include "core/modules.h"
#include "tests/programy/stock/goods_window.h"

namespace zepo {
namespace {

class StockCodeLists : public GoodsWindow {
protected:
    // Adds an entry to the list that is open and expects no refusal; the new entry becomes the
    // current row.
    void enter(const QString& kod)
    {
        user.press("Ctrl+N");
        user.fill("kod", kod);
        user.fill("popis", "Popis");
        user.click("Uložit");
    }
};

TEST_F(StockCodeLists, CheckTheirEntriesAndKeepThoseInUse)
{
    // The card refers to codes that do not exist yet. It makes X count as used as soon as the list
    // holds it.
    add(t::zbozi, "cislo=A|skupina=X|jednotka=X");
    for (const QString list : {"jednotky", "zbozi_sk"}) {
        user.open(list);
        enter("x");
        EXPECT_EQ(current(f::kod), "X");
        user.press("Ctrl+N");
        EXPECT_EQ(refusal(), "Není zadán kód.");
        // Compared in upper case, "x" clashes with the stored X.
        user.fill("kod", "x");
        EXPECT_EQ(refusal(), "Není zadán popis.");
        user.fill("popis", "Jiný");
        EXPECT_EQ(refusal(), "Kód v číselníku již existuje !");
        user.press("Esc");

        command(Command::tcmddelete);
        user.answer(Button::Ano);
        EXPECT_EQ(user.answer(Button::Storno).text, "Nepodařilo se smazat položku!");
        // Unlike deletion, renaming a used code is allowed, and the card follows it from X to Y.
        user.press("Ctrl+E");
        user.fill("kod", "y");
        user.click("Uložit");
    }
    EXPECT_THAT(stored(t::zbozi, {f::skupina, f::jednotka}), ElementsAre("Y|Y"));
}

TEST_F(StockCodeLists, TheFirstLocationTakesTheStockAndTheLastGivesItBack)
{
    // The second row is plain text without goods. It must stay without a location when the first
    // row gets one.
    save(kinds::fa_vydane, "doklad=FV|vystaveno=2026-03-01", {"zbozi=A|mnozstvi=2", "text=Doprava"});
    save(kinds::objednavky, "doklad=OBV|vystaveno=2026-03-01", {"zbozi=A"});
    user.open("lokace");
    enter("hl");
    enter("p");
    // Only HL, created first, takes over the goods; P, created second, changes nothing. Rows of
    // orders keep their empty location, as they move no stock.
    EXPECT_THAT(stored(t::fa_vydane_r, {f::lokace}), ElementsAre("HL", ""));
    EXPECT_THAT(stored(t::zbozi_polozky, {f::lokace}), ElementsAre("HL"));
    EXPECT_THAT(stored(t::objednavky_r, {f::lokace}), ElementsAre(""));
    // The current row is P. While another location remains, the usual question of a code list is
    // asked.
    command(Command::tcmddelete);
    EXPECT_EQ(user.answer(Button::Ano).text, "Opravdu vymazat položku z číselníku ?");

    // One order now uses HL, which is enough to block its deletion.
    db().exec("UPDATE objednavky_r SET lokace = 'HL'");
    command(Command::tcmddelete);
    EXPECT_EQ(user.answer(Button::Ano).text, "Opravdu vymazat lokaci ?");
    EXPECT_EQ(user.answer(Button::Storno).text, "Nepodařilo se smazat položku!");
    // The refused deletion must not have emptied the location of the movements.
    EXPECT_THAT(stored(t::zbozi_polozky, {f::lokace}), ElementsAre("HL"));

    db().exec("UPDATE objednavky_r SET lokace = ''");
    command(Command::tcmddelete);
    user.answer(Button::Ano);
    EXPECT_THAT(stored(t::fa_vydane_r, {f::lokace}), ElementsAre("", ""));
    EXPECT_THAT(stored(t::zbozi_polozky, {f::lokace}), ElementsAre(""));
    // One entry, though two deletions of HL were tried: the refused one is not logged.
    EXPECT_EQ(firm.count(t::event, "typ = 'D' AND popis = 'HL'"), 1);
    // The event viewer names the module by its letter.
    EXPECT_EQ(moduleName(db().scalar<QString>("SELECT modul FROM event WHERE popis = 'HL'")),
              "Skladová lokace");
}

} // namespace
} // namespace zepo
