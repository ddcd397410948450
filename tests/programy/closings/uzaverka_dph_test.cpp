/*
 * Checks the VAT return forms uzaverka_dph_2009 and uzaverka_dph_2004 through simulated input. The
 * forms compute their figures from stored documents and let the user type over them, and much of
 * what is tested is which of the two wins: a recalculation replaces typed figures, so it happens
 * unasked only in some cases. The other tests cover the firm's fields, the list of documents and
 * moving through the pages.
 */
#include "programy/framework/grid.h"
#include "programy/framework/workspace.h"
#include "tests/support/books.h"
#include "tests/support/program.h"
#include "tools/sample/sample_firms.h"

#include <QLabel>

namespace zepo {
namespace {

class UzaverkaDphForm : public testing::Test, public Program {
protected:
    void sell(const QString& row)
    {
        storeDocument(context, kinds::pokladna,
                      make(kinds::pokladna, "doklad=P|p_v=P|datum=2026-06-04", {row}));
    }

    // The page has to be shown before its control can be filled. Filling also leaves the field, so
    // the focus is on the next one afterwards.
    void fillOn(const QString& page, const QString& control, const QString& text)
    {
        user.click(page);
        user.fill(control, text);
    }

    bool enabled(Command command) { return user.form().ecmd(command); }
};

TEST_F(UzaverkaDphForm, TypedValuesSurviveOnlyRoundingAndCoefficients)
{
    sell("dph_proc=21|zakladcz=1000|dphcz=210");
    user.open("uzaverka_dph_2009");
    EXPECT_EQ(user.text("OBDOBI1"), "Červen");
    EXPECT_EQ(user.text("D65"), "210,00");

    user.press("Ctrl+Tab");
    user.type("5\t");
    EXPECT_EQ(user.text("Z1"), "5,00");
    fillOn("IV.Nárok", "K41", "100,40");
    EXPECT_EQ(user.text("K41"), "100,00");
    EXPECT_EQ(user.focused(), "Z42");
    fillOn("V.Krácení", "koef_zal", "1,01");
    EXPECT_EQ(user.answer(Button::Storno).expanded, "Koeficient nemůže být větší než 1.");
    EXPECT_EQ(user.focused(), "koef_zal");
    user.fill("koef_zal", "0,5");
    // The deduction of 100 is cut by the coefficient 0,5 to 50, and 210 - 50 = 160. Without
    // rounding the typed 100,40 comes back, and half of it is 50,20.
    EXPECT_EQ(user.text("D65"), "160,00");
    user.click("Výpočet");
    user.click("Zaokrouhlit");
    EXPECT_EQ(user.text("K41"), "100,40");
    EXPECT_EQ(user.text("Zaokrouhleni"), "-50,20");
    EXPECT_EQ(user.text("ZakladniVystup"), "210,00");

    // This choice computes the return again from the documents, which drops the typed K41 and with
    // it the deduction from D65.
    user.click("Banka");
    EXPECT_EQ(user.text("K41"), "");
    EXPECT_EQ(user.text("D65"), "210,00");
}

TEST_F(UzaverkaDphForm, DocumentsSavedMeanwhileCountOrTheReturnSaysThatItIsOutdated)
{
    sell("dph_proc=21|zakladcz=1000|dphcz=210");
    user.open("uzaverka_dph_2009");
    EXPECT_EQ(user.text("D65"), "210,00");
    EXPECT_FALSE(user.sees("neaktualni"));
    // Another agenda saves a document while the return stays open behind it; then it is brought forward.
    user.open("pokladna");
    const auto sellElsewhere = [&] {
        // The cash desk is made active first, so the return is in the background when the document
        // is stored and learns of it through the refresh and its own activation.
        user.run([&] { workspace.activate(*workspace.findForm("pokladna")); });
        sell("dph_proc=21|zakladcz=1000|dphcz=210");
        user.run([&] {
            workspace.aktualizujPrehledy();
            workspace.activate(*workspace.findForm("uzaverka_dph_2009"));
        });
        EXPECT_EQ(user.formName(), "uzaverka_dph_2009");
        EXPECT_EQ(workspace.forms().size(), 2);
    };
    // Nothing has been typed yet, so the return is computed again without a question: 2 × 210 =
    // 420.
    sellElsewhere();
    EXPECT_EQ(user.text("D65"), "420,00");
    EXPECT_FALSE(user.sees("neaktualni"));

    // What the user typed is not thrown away unasked: the return says that it is outdated, and the print
    // asks.
    user.press("Ctrl+Tab");
    user.type("5\t");
    sellElsewhere();
    EXPECT_EQ(user.text("Z1"), "5,00");
    EXPECT_EQ(user.text("D65"), "420,00");
    EXPECT_TRUE(user.control<QLabel>("neaktualni").isVisible()) << "on the page of the typed figure too";
    user.click("Výpočet");
    EXPECT_TRUE(user.sees("neaktualni"));
    user.snapshot("uzaverka_dph_neaktualni");
    user.press("Ctrl+P");
    EXPECT_EQ(
        user.answer(Button::Ne).text,
        "Od výpočtu přiznání byly uloženy doklady, které v něm nejsou.\nPřepočítat přiznání před tiskem?");
    EXPECT_EQ(user.formName(), "tisk");
    user.press("Esc");
    EXPECT_EQ(user.text("D65"), "420,00");
    // Ne printed the old figures and kept them. Ano computes first: three documents give 630 of
    // tax, and their base of 3 000 replaces the typed 5.
    user.press("Ctrl+P");
    user.answer(Button::Ano);
    EXPECT_EQ(user.formName(), "tisk");
    user.press("Esc");
    EXPECT_EQ(user.text("D65"), "630,00");
    EXPECT_EQ(user.text("Z1"), "3 000,00");
    EXPECT_FALSE(user.sees("neaktualni"));
}

TEST_F(UzaverkaDphForm, FieldsOfTheFirmAreSaved)
{
    user.open("uzaverka_dph_2009");
    EXPECT_FALSE(user.sees("kod_dph"));
    user.fill("OBDOBI1", "Prosinec");
    user.fill("kod_dph", "M10");
    fillOn("V.Krácení", "koef_vyp", "0,8");
    user.click("Nacionále");
    EXPECT_TRUE(user.sees("postaveni"));
    user.snapshot("uzaverka_dph_nacionale");
    user.click("Fyzická osoba");
    EXPECT_FALSE(user.sees("postaveni"));
    // The text is typed without leaving the field before Esc, so closing the form must also take
    // in the value still being edited.
    user.focus("urad");
    user.type("Jihlava");
    user.press("Esc");
    EXPECT_EQ(user.formName(), "");
    EXPECT_THAT(show(db().select(t::firma, "1"), {f::kod_dph, f::koef_vyp, f::fyz_prav, f::urad}),
                ElementsAre("M10|0.8|1|Jihlava"));
}

TEST_F(UzaverkaDphForm, UnknownKindNamesItsDocumentAndStaysOut)
{
    sell("dph_radek=QQ|dph_proc=21|zakladcz=100|dphcz=21");
    user.open("uzaverka_dph_2009");
    EXPECT_EQ(user.answer(Button::Storno).footer, "P  126 00001");
    user.click("Opis dokladů");
    EXPECT_FALSE(user.grid().hasRows());
    EXPECT_FALSE(enabled(Command::tcmdedit));
}

TEST_F(UzaverkaDphForm, ListedDocumentOpensAndTheReturnIsComputedAgain)
{
    fillSample(context, 40);
    user.open("uzaverka_dph_2009");
    user.fill("OBDOBI1", "Březen");
    user.fill("D60", "5");
    EXPECT_FALSE(enabled(Command::tcmdedit));
    EXPECT_TRUE(enabled(Command::tcmdexcel));
    for (int page = 1; page < 7; ++page) {
        user.snapshot(QString("uzaverka_dph_%1").arg(page));
        user.press("Ctrl+Tab");
    }
    user.snapshot("uzaverka_dph_opis");
    EXPECT_TRUE(enabled(Command::tcmdodkazy));
    EXPECT_FALSE(enabled(Command::tcmdvybrat));

    // Read before the editor opens, since the kind of the first listed document depends on the
    // sample data.
    const QString editor = findKind(user.grid().current()[f::modul])->editor;
    user.press("Ctrl+E");
    EXPECT_EQ(user.formName(), editor);
    user.press("Esc");
    // The return is computed again after the editor closes, even though Esc saved nothing there,
    // so the typed 5 is gone and the print asks no question.
    EXPECT_EQ(user.text("D60"), "");
    user.press("Ctrl+P");
    EXPECT_EQ(user.formName(), "tisk");
}

TEST_F(UzaverkaDphForm, LayoutOf2004TotalsTypedRowsAndFitsASmallWindow)
{
    context.obdobirok = 2008;
    user.resize(790, 500);
    user.open("uzaverka_dph_2004");
    user.snapshot("uzaverka_dph_2004_1");
    fillOn("II.Povinnost", "Z210", "100");
    user.type("19\t");
    user.focus("Z275");
    user.snapshot("uzaverka_dph_2004_2");
    EXPECT_FALSE(user.control("Z275").visibleRegion().isEmpty());
    fillOn("IV.Uskutečněná", "Z440", "30");
    // The focus skips Z510, which is a total: 100 typed in Z210 and 30 in Z440 make 130.
    EXPECT_EQ(user.focused(), "Z520");
    EXPECT_EQ(user.text("Z510"), "130,00");
    EXPECT_EQ(user.text("D753"), "19,00");
}

} // namespace
} // namespace zepo
