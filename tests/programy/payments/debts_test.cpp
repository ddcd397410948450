/*
 * Checks other receivables and liabilities, two kinds of document handled by one class. The first
 * fixture works on the objects: it enters values, tries to save, and compares the field that
 * stopped the save or the stored balances. Payments come in as bank documents whose pairing text
 * names the debt, so a debt has to be saved before its payment. Statistics are computed from
 * selected rows, and the last fixture goes through the forms, from a template to a deletion.
 */
#include "core/document_store.h"
#include "programy/framework/grid.h"
#include "programy/payments/debt.h"
#include "tests/support/books.h"
#include "tests/support/program.h"

namespace zepo {
namespace {

const QString receipt = "doklad=B|k_d=K|datum=2026-06-10|ucet=221010";
// The pairing text is the kind O, the series padded to three characters and the number, so it hits
// the first receivable saved in the series OP.
const QString partPayment = "id=1|parovano=OOP 12600001|ucet=648010|celkem=4000|celkemcz=4000";

// Takes the document itself, so that entering a value and trying to save fit one expression; a
// refusal leaves the entered values in place for the next try.
QString stopOf(Document& document)
{
    const std::optional<Refusal> refusal = document.save();
    return refusal ? refusal->field.value().name() : "saved";
}

struct Debts : testing::Test, Books {
    void saveReceivable()
    {
        receivable.nacti(OpenMode::New);
        receivable.enter(f::odberatel, 1).enter(f::text, "Náhrada škody").enter(f::celkem, 10'000);
        // A failed ASSERT leaves this helper but not the calling test, which would then go on with
        // an unsaved receivable.
        ASSERT_EQ(stopOf(receivable.enter(f::splatnost, QDate(2026, 6, 30))), "saved");
        receivable.nacti(OpenMode::Edit, receivable.key());
    }

    Debt receivable{context, kinds::ost_pohledavky};
    Debt liability{context, kinds::ost_zavazky};
};

TEST_F(Debts, ALiabilityIsCheckedInOrderAndNeverPosted)
{
    liability.nacti(OpenMode::New);
    EXPECT_EQ(stopOf(liability), "dodavatel");
    EXPECT_EQ(stopOf(liability.enter(f::dodavatel, 2)), "variabilni");
    EXPECT_EQ(stopOf(liability.enter(f::variabilni, "77")), "konst_symb");
    EXPECT_EQ(stopOf(liability.enter(f::konst_symb, 308)), "splatnost");
    // A due date in the next year is refused just like an empty one, while 05.07.2026 passes.
    EXPECT_EQ(stopOf(liability.enter(f::splatnost, QDate(2027, 1, 5))), "splatnost");
    EXPECT_EQ(stopOf(liability.enter(f::splatnost, QDate(2026, 7, 5))), "text");
    EXPECT_EQ(stopOf(liability.enter(f::text, "Nájem").enter(f::stredisko, "XX")), "stredisko");
    EXPECT_EQ(stopOf(liability.enter(f::stredisko, "").enter(f::zakazka, "XX")), "zakazka");
    EXPECT_EQ(stopOf(liability.enter(f::zakazka, "").enter(f::celkem, 500)), "saved");

    EXPECT_THAT(list(t::ost_zavazky, {f::doklad, f::cislo, f::celkemcz, f::zustatek, f::zustatekcz}),
                ElementsAre("OZ|12600001|500|500|500"));
    EXPECT_THAT(journal(), IsEmpty());
}

TEST_F(Debts, APaidOneKeepsItsPaymentThroughANewAmountAndSeriesButNotANewCurrency)
{
    saveReceivable();
    save(kinds::banka, receipt, {partPayment});
    // With a rate on file, the refusal cannot come from a missing rate.
    add(t::kurzy, "mena=EUR|datum=2026-06-01|jednotka=1|kurz=25");
    EXPECT_EQ(stopOf(receivable.enter(f::mena, "EUR")), "mena");
    EXPECT_EQ(dialogue.last().text, "Nelze měnit měnu.");

    add(t::druhdokladu, "modul=O|kod=OP2|cislovat_p=1");
    // The amount may fall below what was paid: 3000 - 4000 = -1000.
    receivable.enter(f::mena, "").enter(f::celkem, 3000).enter(f::doklad, "OP2");
    // Declining the question stops the save at the series and keeps the edits, so the second try
    // needs just the other answer.
    dialogue.answer(Button::Ne);
    EXPECT_EQ(stopOf(receivable), "doklad");
    dialogue.answer(Button::Ano);
    EXPECT_EQ(stopOf(receivable), "saved");
    EXPECT_THAT(list(t::ost_pohledavky, {f::zustatek, f::zustatekcz}), ElementsAre("-1000|-1000"));
    EXPECT_THAT(list(t::banka_r, {f::parovano}), ElementsAre("OOP212600001"));
}

TEST_F(Debts, TheDueDateGivesTheRateAndACopyHasNone)
{
    add(t::kurzy, "mena=EUR|datum=2026-06-01|jednotka=1|kurz=25");
    add(t::kurzy, "mena=EUR|datum=2026-06-20|jednotka=1|kurz=24.125");
    saveReceivable();
    // The due date 30.06. takes the rate of 20.06.: 100.10 × 24.125 = 2414.9125, rounded to
    // 2414.91.
    EXPECT_EQ(stopOf(receivable.enter(f::celkem, 100.10_d).enter(f::mena, "EUR")), "saved");
    EXPECT_EQ(receivable.head[f::celkemcz], 2414.91_d);

    dialogue.answer(Button::Ano);
    receivable.nacti(OpenMode::Copy, receivable.key());
    // Without a due date the copy is valued at the earlier rate, 100.10 × 25 = 2502.5, and its
    // balance starts at 0.
    EXPECT_EQ(show(receivable.head, {f::cislo, f::text, f::celkemcz, f::zustatek}),
              "0|Náhrada škody|2502.5|0");
    EXPECT_EQ(stopOf(receivable), "splatnost");
}

TEST_F(Debts, StatisticsHaveTotalsAsSoonAsTheModuleHasTwoSeries)
{
    saveReceivable();
    save(kinds::banka, receipt, {partPayment});
    const auto lines = [&] {
        return show(debtStatistics(db(), kinds::ost_pohledavky, db().select(t::ost_pohledavky, "1"), "VŠE"),
                    {f::popis, f::celkem});
    };
    const QStringList figures{"        počet dokladů|1", "        uhrazeno|4000", "        zůstatek|6000"};
    // The + binds tighter than <<, so the closing rule is added to the new list and figures stays
    // as it was for use below.
    const QStringList series = QStringList{"OP -Ostatní pohledávky|0"} + figures << QString(40, u'-') + "|0";
    EXPECT_EQ(lines(), series);
    // The second series has no documents and gets no block of its own, yet its existence alone
    // brings the totals.
    add(t::druhdokladu, "modul=O|kod=OP2|cislovat_p=1");
    EXPECT_EQ(lines(), QStringList{"VŠE|0"} << figures << QString(20, u'=') + "|0" << series);
}

TEST_F(Debts, StatisticsSumDocumentsOfSeveralCurrenciesOnlyInCrowns)
{
    add(t::ost_pohledavky, "doklad=OP|cislo=1|celkem=1000|celkemcz=1000|zustatek=400|zustatekcz=400");
    add(t::ost_pohledavky,
        "doklad=OP|cislo=2|mena=EUR|celkem=100|celkemcz=2500|zustatek=100|zustatekcz=2500");
    const auto lines = [&](const QString& where) {
        return show(debtStatistics(db(), kinds::ost_pohledavky, db().select(t::ost_pohledavky, where), "VŠE"),
                    {f::popis, f::mena, f::celkem, f::celkemcz});
    };
    // 1 000 crowns and 100 euros are neither 1 100 crowns nor 1 100 euros.
    EXPECT_EQ(lines("1").mid(1, 3), (QStringList{"        počet dokladů||2|0", "        uhrazeno||0|600",
                                                 "        zůstatek||0|2900"}));
    EXPECT_EQ(lines("mena = 'EUR'").mid(1, 3),
              (QStringList{"        počet dokladů|EUR|1|0", "        uhrazeno|EUR|0|0",
                           "        zůstatek|EUR|100|2500"}));
}

struct DebtForms : testing::Test, Program {
    DebtForms()
    {
        db().insert(make(t::adresar, "cislo=1|firma=Alfa"));
        context.oschook.dalsinovy = 0;
        user.resize(1366, 720);
    }

    void run(Command command)
    {
        user.run([&] { user.form().tcmd(command); });
    }
    void store(const QString& head)
    {
        storeDocument(context, kinds::ost_pohledavky, make(kinds::ost_pohledavky, head));
    }
};

TEST_F(DebtForms, ALiabilityIsMadeFromATemplate)
{
    user.call("ost_zavazky_sablony", {"N"});
    user.fill("menu", "Nájem");
    user.fill("doklad", "OZ");
    user.fill("firma", "Alfa");
    user.fill("konst_symb", "308");
    user.fill("text", "Nájem dvora");
    user.fill("cena", "4500");
    user.snapshot("ost_zavazky_sablony");
    user.press("Alt+U");

    user.open("ost_zavazky");
    run(Command::tcmdsablony);
    user.press("Enter");
    ASSERT_EQ(user.form().windowTitle(), "Ostatní závazky - Nový doklad podle šablony");
    user.fill("variabilni", "202607");
    EXPECT_EQ(user.control("variabilni").toolTip(), "Variabilní symbol platby");
    user.fill("splatnost", "15.7.");
    user.snapshot("ost_zavazky_edit");
    user.click("Statistika");
    user.snapshot("ost_zavazky_edit_statistika");
    user.press("Alt+U");

    ASSERT_EQ(user.formName(), "ost_zavazky");
    EXPECT_EQ(show(user.grid().current(), {f::cislo, f::firma_nazev, f::text, f::variabilni, f::konst_symb,
                                           f::zustatekcz, f::dph_proc}),
              "12600001|Alfa|Nájem dvora|202607|308|4500|0");
    user.snapshot("ost_zavazky");
}

TEST_F(DebtForms, OnlyAnUnpaidOneIsDeletedAndNotItsNamesake)
{
    // Stored first and without a number, so it gets 12600001, the number that the payment is
    // paired with.
    store("doklad=OP|odberatel=1|splatnost=2026-05-01|celkem=9000|celkemcz=9000");
    storeDocument(context, kinds::banka, make(kinds::banka, receipt, {partPayment}));
    store("doklad=OP|cislo=7|odberatel=1|splatnost=2026-06-01|text=stays");
    // Series and number are the same as above, so a deletion by these two would take both; the row
    // has to be found by something that tells them apart.
    store("doklad=OP|cislo=7|odberatel=1|splatnost=2026-07-01|text=goes");
    user.open("ost_pohledavky");
    // The list opens on its last row, the one due latest.
    run(Command::tcmddelete);
    user.answer(Button::Ano);
    EXPECT_THAT(show(user.grid().rows(), {f::text}), ElementsAre("", "stays"));

    user.press("Up");
    run(Command::tcmddelete);
    const Message refusal = user.answer(Button::Storno);
    EXPECT_EQ(refusal.text, "Musíte zrušit úhradu v Bance.");
    EXPECT_EQ(refusal.footer, "OP 126 00001");
    user.click("Úhrada");
    EXPECT_THAT(show(user.grid().rows(), {f::druh, f::celkem}), ElementsAre("Banka|4000"));
}

} // namespace
} // namespace zepo
