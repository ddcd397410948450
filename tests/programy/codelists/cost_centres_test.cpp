/*
 * Drives the cost centre window over books that already hold documents without a centre. Adding
 * the first centre writes its code into stored rows and the journal, and deleting the last one
 * empties it again. The documents must therefore be saved before the first centre is added.
 */
#include "core/rebuild.h"
#include "tests/programy/codelists/code_list_window.h"

namespace zepo {
namespace {

using enum Command;

// The code is typed in lower case, and the tests then expect it in capitals: "a" is stored as "A".
void addCentre(CodeListWindow& w, const QString& code)
{
    w.command(tcmdnew);
    w.user.fill("Kód", code);
    w.user.fill("Popis", "Dílna na kraji města");
    w.user.click("Uložit");
}

// One row on a result account, one on a balance account and one of text only, so that a single
// document shows which rows take a centre.
void keepBooks(CodeListWindow& w)
{
    w.save(kinds::fa_prijate, "doklad=FP|prijato=2026-03-01|ucet=321010",
           {"ucet=501010|zaklad=100|zakladcz=100", "ucet=314010|zaklad=50|zakladcz=50", "text=Poznámka"});
    w.save(kinds::ost_zavazky, "doklad=OZ|splatnost=2026-03-01");
}

TEST(CostCentres, TheFirstIsStampedOnResultAccountsAndTheLastIsCleared)
{
    CodeListWindow w;
    keepBooks(w);
    w.user.open("strediska");
    EXPECT_FALSE(w.isEnabled(tcmddelete));
    addCentre(w, "a");
    addCentre(w, "b");
    // The stored name lacks the last word of what addCentre typed.
    EXPECT_EQ(w.current(f::nazev), "Dílna na kraji");
    EXPECT_THAT(w.stored(t::fa_prijate_r, {f::stredisko}), ElementsAre("A", "", ""));
    EXPECT_THAT(w.stored(t::denik, {f::madati, f::str_madati, f::str_dal}),
                testing::UnorderedElementsAre("501010|A|", "314010||"));
    EXPECT_THAT(w.stored(t::ost_zavazky, {f::stredisko}), ElementsAre("A"));

    // A is carried by the rows and B is still listed, so the deletion is refused even after Ano.
    // B, which no row carries, goes with the plain question.
    w.standOn(f::kod, "A");
    w.command(tcmddelete);
    w.user.answer(Button::Ano);
    EXPECT_EQ(w.answer(), "Nepodařilo se smazat položku!");
    w.standOn(f::kod, "B");
    w.command(tcmddelete);
    EXPECT_EQ(w.answer(Button::Ano), "Opravdu vymazat položku z číselníku ?");

    // Put in directly, so that the clearing is also checked in a table that keepBooks does not
    // fill.
    w.add(t::sestavy, "stredisko=A");
    w.command(tcmddelete);
    EXPECT_EQ(w.answer(Button::Ano), "Opravdu vymazat středisko ?");
    EXPECT_FALSE(w.grid().hasRows());
    EXPECT_EQ(w.firm.count(t::denik, "str_madati <> ''"), 0);
    for (const Table* table : {&t::fa_prijate_r, &t::ost_zavazky, &t::sestavy})
        EXPECT_EQ(w.firm.count(*table, "stredisko <> ''"), 0) << table->name().toStdString();
}

TEST(CostCentres, AMoneyRowWhoseExchangeDifferenceAsksForACentreCarriesIt)
{
    CodeListWindow w;
    w.save(kinds::banka, "doklad=B|k_d=K|ucet=221010|datum=2026-03-03",
           {"ucet=311010|zakladcz=500|rozdilkurz=-7|ucet_kurz=663010", "ucet=311010|zakladcz=50",
            "ucet=602010|zakladcz=20"});
    w.user.open("strediska");
    addCentre(w, "a");
    // The first row's own account 311010 takes no centre, but its difference of -7 goes to 663010,
    // which does. The second has no difference, and the third is itself on a result account,
    // 602010.
    EXPECT_THAT(w.stored(t::banka_r, {f::stredisko}), ElementsAre("A", "", "A"));
    const QStringList journal =
        w.stored(t::denik, {f::madati, f::dal, f::castkacz, f::str_madati, f::str_dal});
    EXPECT_THAT(journal, testing::UnorderedElementsAre("221010|311010|500||", "663010|311010|-7|A|",
                                                       "221010|311010|50||", "221010|602010|20||A"));
    // Rebuilding the journal from the documents must give the same centres, or the stamp would be
    // lost at the next rebuild.
    aktDenik(w.firm.context);
    EXPECT_THAT(w.stored(t::denik, {f::madati, f::dal, f::castkacz, f::str_madati, f::str_dal}),
                testing::UnorderedElementsAreArray(journal));
}

TEST(CostCentres, TaxRecordsAreStampedByAmount)
{
    CodeListWindow w(TestFirm::TaxRecords);
    keepBooks(w);
    w.user.open("strediska");
    addCentre(w, "a");
    // Here 314010 is stamped too, because its row has an amount; only the text row stays empty.
    EXPECT_THAT(w.stored(t::fa_prijate_r, {f::stredisko}), ElementsAre("A", "A", ""));
}

TEST(CostCentres, NothingIsClearedWhenAnotherCentreAppearsDuringTheQuestion)
{
    CodeListWindow w;
    keepBooks(w);
    w.user.open("strediska");
    addCentre(w, "a");
    w.command(tcmddelete);
    // Stored while the question is still open: A was the last centre when it was asked, but no
    // longer is when Ano is pressed.
    w.add(t::strediska, "kod=B");
    w.user.answer(Button::Ano);
    EXPECT_EQ(w.answer(), "Nepodařilo se smazat položku!");
    EXPECT_THAT(w.stored(t::ost_zavazky, {f::stredisko}), ElementsAre("A"));
}

} // namespace
} // namespace zepo
