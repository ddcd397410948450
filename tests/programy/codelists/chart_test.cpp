/*
 * Checks the chart of accounts, single accounts and posting rules against a journal that is either
 * written line by line or taken from the sample firm. Most tests go through the windows: the chart
 * shows balances for a period, Alt+H switches to the movements of the current account, and edits
 * are followed into the tables that refer to the account or rule. Balances are signed, debit minus
 * credit, which is the convention behind the expected amounts.
 */
#include "programy/codelists/account.h"
#include "programy/codelists/ledger.h"
#include "programy/framework/filter_grid.h"
#include "programy/framework/list_form.h"
#include "tests/programy/codelists/code_list_window.h"
#include "tests/support/program.h"
#include "tools/sample/sample_firms.h"

namespace zepo {
namespace {

using enum Command;
using namespace ledger;

/// The cash account earns 100 in 2025, is closed and opened, and then moves by 30, -7 and 5 before it is
/// closed again.
void keepBooks(CodeListWindow& w)
{
    // The lines are deliberately stored out of order: on 2026-01-01 the opening comes after a
    // receipt, and on 2026-12-31 the closing comes before the last movement. The list for the
    // whole year must still begin with the opening 100 and end with the closing 0.
    for (const char* line : {
             "datum=2025-05-01|madati=211010|dal=602010|castkacz=100|modul=P|doklad=P",
             "datum=2025-12-31|madati=702010|dal=211010|castkacz=100|modul=_|doklad=_",
             "datum=2026-01-01|madati=211010|dal=602010|castkacz=30|modul=P|doklad=P",
             "datum=2026-01-01|madati=211010|dal=701010|castkacz=100|modul=_|doklad=_",
             "datum=2026-06-01|madati=501010|dal=211010|castkacz=7|modul=P|doklad=P",
             "datum=2026-06-02|madati=211010|dal=211010|castkacz=1|modul=I|doklad=ID",
             "datum=2026-12-31|madati=702010|dal=211010|castkacz=128|modul=_|doklad=_",
             "datum=2026-12-31|madati=211010|dal=602010|castkacz=5|modul=P|doklad=P|ultimo=1",
         })
        w.add(t::denik, line);
}

void setPeriod(CodeListWindow& w, const QString& period)
{
    w.user.click("Filtr");
    w.user.form<ListForm>().filter().setValue("Účetní období", period);
    w.user.click("Účetní osnova");
}

TEST(Chart, BalancesAndMovementsKeepTheYearEndClosingApart)
{
    struct Case {
        const char* period;
        const char* amounts;
        QStringList balances;
    };
    // The amounts are opening balance, debit, credit, turnover and closing balance. For 2026 the
    // debits are 30 + 1 + 5 = 36 and the credits 7 + 1 = 8, so 100 + 28 = 128; the opening 100 and
    // closing 128 stay out of the turnover. The line posted from 211010 to itself adds 1 to both
    // sides and leaves the running balance at 123.
    const Case cases[] = {
        {"1.1.2026..31.12.2026", "100|36|8|28|128", {"100", "130", "123", "123", "128", "0"}},
        {"1,1,26 .. 1,1,26", "100|30|0|30|130", {"100", "130"}},
        {"1.2.2026..30.6.2026", "130|1|8|-7|123", {"130", "123", "123"}},
        {"31.12.2026..31.12.2026", "123|5|0|5|128", {"123", "-5", "0"}},
        {"1.6.2025..31.12.2025", "100|0|0|0|100", {"100", "0"}},
        {"1.3.2026..31.3.2026", "130|0|0|0|130", {"130"}},
    };
    CodeListWindow w;
    keepBooks(w);
    w.user.open("ucetni_osnova");
    w.standOn(f::ucet, "211010");
    // The cursor is placed on 211010 only once, so each new period must also bring the list back
    // to that account.
    for (const Case& c : cases) {
        setPeriod(w, c.period);
        EXPECT_EQ(show(w.grid().current(), {pocatek, md, dal, obrat, stav}), c.amounts) << c.period;
        w.user.press("Alt+H");
        EXPECT_EQ(show(w.grid().rows(), {stav}), c.balances) << c.period;
    }
    // The journal lines were added without their documents, so there is nothing to open.
    w.command(tcmdedit);
    EXPECT_EQ(w.answer(), "Pokus o otevření zdrojového dokladu selhal.");

    // An empty period is accepted and runs to the end of 2050, whereas a range without its end is
    // refused.
    setPeriod(w, "");
    EXPECT_EQ(w.grid().columns()[w.grid().sloupec(stav)].caption, "Stav k 31.12.2050");
    setPeriod(w, "1.1.2026..");
    EXPECT_EQ(w.answer(), "Chyba výpočtu.");
}

TEST(Chart, AgreesWithTheJournalOfAYearToTheHeller)
{
    CodeListWindow w;
    fillSample(w.firm.context, 20);
    // A missing key starts at zero, so accounts without postings are expected to have a zero
    // balance. Earlier years are included because the closing balance carries them.
    std::map<QString, Money> expected;
    const Records journal = w.firm.db().select(t::denik, "datum <= '2026-12-31'");
    ASSERT_FALSE(journal.empty());
    for (const Record& line : journal) {
        expected[line[f::madati]] += line[f::castkacz];
        expected[line[f::dal]] -= line[f::castkacz];
    }
    w.user.open("ucetni_osnova");
    for (const Record& account : w.grid().rows()) {
        EXPECT_EQ(account[stav], expected[account[f::ucet]]) << account[f::ucet].toStdString();
        EXPECT_EQ(account[stav], account[pocatek] + account[md] - account[dal]);
    }
    // Every journal line adds to one account what it takes from another, so the whole chart must
    // cancel out.
    EXPECT_EQ(sum(w.grid().rows(), stav), 0);
    w.standOn(f::ucet, "311010");
    w.user.snapshot("ucetni_osnova");
    w.user.press("Alt+H");
    w.user.snapshot("ucetni_osnova_pohyby");
    EXPECT_EQ(w.grid().rows().back()[stav], expected["311010"]);
}

TEST(Chart, AMovementLeadsToItsDocumentAndFollowsItsChange)
{
    Program program;
    fillSample(program.context, 20);
    User& user = program.user;
    user.open("ucetni_osnova");
    ASSERT_TRUE(user.grid().locate(f::ucet, "602010"));
    user.press("Alt+H");
    ASSERT_TRUE(user.grid().locate(f::modul, "Y"));
    const Record line = user.grid().current();
    user.run([&] { user.form().tcmd(tcmdedit); });
    ASSERT_EQ(user.formName(), "fa_vydane_edit");
    // The new date moves the line within the list. The cursor has to follow the document,
    // recognised by spojeni, rather than stay at the old position.
    user.fill("vystaveno", "30.12.2026");
    user.fill("splatnost", "31.12.2026");
    user.click("Uložit");
    ASSERT_EQ(user.formName(), "ucetni_osnova");
    EXPECT_EQ(user.grid().current()[f::spojeni], line[f::spojeni]);
    EXPECT_EQ(user.grid().current()[f::datum], QDate(2026, 12, 30));
}

TEST(Chart, ThePickListIsNarrowedAndStandsOnWhatWasTyped)
{
    CodeListWindow w;
    // The second argument limits the list to accounts starting with 343, and the incomplete number
    // 34302 places the cursor on 343020. Balances are not shown when picking.
    w.user.call("ucetni_osnova", {"34302", 343});
    EXPECT_THAT(
        show(w.grid().rows(), {f::ucet}),
        testing::Each(testing::ResultOf([](const QString& ucet) { return ucet.left(3); }, QString("343"))));
    EXPECT_EQ(w.grid().sloupec(stav), -1);
    w.user.press("Enter");
    EXPECT_EQ(w.user.result(), Value("343020"));
}

TEST(Chart, OnlyAnUnusedAccountCanBeDeleted)
{
    CodeListWindow w;
    w.add(t::denik, "datum=2020-01-01|madati=501010|dal=602010|castkacz=1");
    w.add(t::osnova, "ucet=999000|popis=Zbytečný");
    w.user.open("ucetni_osnova");
    // Account 602010 is held by the journal line above, 211010 by document kind P, which the
    // footer of the refusal names.
    for (const QString used : {"211010", "602010"}) {
        w.standOn(f::ucet, used);
        w.command(tcmddelete);
        const Message refusal = w.user.answer(Button::Storno);
        EXPECT_EQ(refusal.text, "Účet nelze vymazat, je na něj účtováno.");
        EXPECT_EQ(refusal.footer.startsWith("Kód dokladu P\n"), used == u"211010");
    }
    w.standOn(f::ucet, "999000");
    w.command(tcmddelete);
    w.answer(Button::Ano);
    EXPECT_EQ(w.firm.count(t::osnova, "ucet = '999000'"), 0);
    EXPECT_EQ(w.firm.count(t::event, "modul = 'N' AND typ = 'D'"), 1);
}

TEST(Account, ItsKindFollowsFromItsNumber)
{
    // Each string holds three digits, then the kind expected with false and the kind expected with
    // true. So 912NR means N in the first case and R in the second.
    for (const QString c :
         {"011RR", "499RR", "501VV", "699VV", "701ZN", "751PN", "801NN", "912NR", "961NZ", "971NP"}) {
        const QString ucet = completedAccount(c.left(3));
        EXPECT_EQ(c.left(3) + kindOfAccount(ucet, false) + kindOfAccount(ucet, true), c);
    }
}

TEST(Account, ANewOneIsCompletedFromTheStandardChart)
{
    CodeListWindow w;
    w.user.call("ucetni_osnova_edit", {"N", ""});
    EXPECT_EQ(w.refusal(), "Není zadáno číslo účtu.");
    // The number is filled up with zeros to six digits before the check, which makes it the
    // existing 501010.
    w.user.fill("ucet", "50101");
    EXPECT_EQ(w.refusal(), "Účet již existuje.");
    w.user.press("F6");
    w.standOn(f::ucet, "502");
    w.user.press("Enter");
    w.user.snapshot("ucetni_osnova_edit");
    EXPECT_FALSE(w.user.sees("opravkovy"));
    w.user.click("Uložit");
    EXPECT_EQ(w.user.result(), Value("502000"));
    EXPECT_THAT(w.stored(t::osnova, {f::popis, f::druh, f::danovy}, "ucet = '502000'"),
                ElementsAre("Spotřeba energie|V|A"));
}

TEST(Account, ANewNumberAndOpenItemsReachTheJournal)
{
    CodeListWindow w;
    w.add(t::denik, "datum=2020-01-01|madati=501010|dal=602010|castkacz=1");
    w.add(t::denik, "datum=2026-01-01|madati=602010|dal=501010|castkacz=1");
    w.user.call("ucetni_osnova_edit", {"E", "501010"});
    w.user.fill("ucet", "50177");
    w.user.fill("saldo", "Ano");
    w.user.click("Uložit");
    EXPECT_EQ(w.answer(Button::Ano), "Změnili jste číslo účtu. Opravdu chcete změnit číslo účtu ?");
    // The new number replaces the old one on both sides and in both years. The open-item mark goes
    // only to the side that holds the account: saldom for the debit, saldod for the credit.
    EXPECT_THAT(w.stored(t::denik, {f::madati, f::saldom, f::dal, f::saldod}),
                ElementsAre("501770|A|602010|", "602010||501770|A"));
    EXPECT_THAT(w.stored(t::event, {f::popis}, "modul = 'N'"), ElementsAre("501 01 -> 501 77"));
}

TEST(PostingRules, AreRenamedAndDeletedWithinTheirModule)
{
    CodeListWindow w;
    // The same rule name exists for bank and cash, so a change made to one must leave the other
    // alone.
    w.add(t::banka_r, "predkontac=UHRFV|ucet=311010");
    w.add(t::pokladna_r, "predkontac=UHRFV");
    w.user.open("predkontace");
    w.standOn(f::predpis, "UHRFV");
    w.user.click("Banka");
    EXPECT_EQ(w.current(f::predpis), "UHRFV");
    w.command(tcmdedit);
    w.user.snapshot("predkontace_edit");
    w.user.fill("predpis", "u");
    EXPECT_EQ(w.refusal(), "Zkratka předkontace musí mít délku nejméně dva znaky.");
    // Lower case is turned into capitals before the comparison, so this clashes with UHRFP and
    // "fakt" below is stored as FAKT.
    w.user.fill("predpis", "uhrfp");
    EXPECT_EQ(w.refusal(), "Zkratka v číselníku již existuje !");
    w.user.fill("predpis", "fakt");
    w.user.click("Uložit");
    EXPECT_THAT(w.stored(t::banka_r, {f::predkontac}), ElementsAre("FAKT"));

    w.command(tcmddelete);
    w.answer(Button::Ano);
    // Deleting a rule clears its name in the bank rows but keeps the rows and their account.
    EXPECT_THAT(w.stored(t::banka_r, {f::predkontac, f::ucet}), ElementsAre("|311010"));
    EXPECT_THAT(w.stored(t::pokladna_r, {f::predkontac}), ElementsAre("UHRFV"));
    EXPECT_THAT(w.stored(t::predkontace, {f::modul}, "predpis IN ('UHRFV', 'FAKT')"), ElementsAre("P"));

    w.user.call("predkontace", {"SLUZBY", "F"});
    EXPECT_EQ(w.user.form().windowTitle(), "Předkontace:  Faktury přijaté");
    EXPECT_EQ(w.current(f::modul), "F");
    w.user.press("Enter");
    EXPECT_EQ(w.user.result(), Value("SLUZBY"));
}

} // namespace
} // namespace zepo
