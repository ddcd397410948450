/*
 * Exercises a cash, bank or internal journal entry from typing to the balance of the document it
 * pays. `begin` opens a fresh entry in a given series, direction and category; `payable` stores a
 * document to pay, `dopln` pairs the entry with it and fills the rows, and `remainder` reads what
 * is still owed after the save. The entry, the books and the scripted dialogue are shared by the
 * steps of a test, so an answer must be set before the call that asks. A result is "saved",
 * "refused" or the name of the field that stopped the save.
 */
#include "core/rebuild.h"
#include "programy/journals/cash_entry.h"
#include "tests/programy/journals/journals_fixture.h"

namespace zepo {
namespace {

using namespace journals;

// `Books` is a base, so it is built before the member `entry`, which needs its context. The euro
// is added before the first entry is opened, because the "BE" series keeps its amounts in that
// currency.
struct CashEntries : testing::Test, Books {
    CashEntries() : Books(TaxRecords)
    {
        addEuro(db());
        entry.nacti(OpenMode::New);
    }

    // Starts a new entry and fills what the save needs except the amount. The series is entered
    // after its module, and the module is the first letter of the series, except that "ID" belongs
    // to "I".
    void begin(const QString& series, const QString& p_v, const QString& analytika)
    {
        entry.nacti(OpenMode::New);
        entry.enter(f::modul, series == u"ID" ? "I" : series.left(1));
        // A new entry may already be in euros, since it opens in the series saved last. The answer
        // is therefore set only when choosing "BE" is about to change the currency.
        if (series == u"BE" && entry.head[f::mena].isEmpty())
            dialogue.answer(Button::Ano);
        entry.enter(f::doklad, series)
            .enter(f::p_v, p_v)
            .enter(f::text, "Test")
            .enter(0, f::analytika, analytika);
    }
    // An invoice of 12600 in three rows: 500 without tax, 4000 + 840 and 6000 + 1260. The two rows
    // at 21% come together as 10000 + 2100 when it is paid.
    PairingChoice issued()
    {
        return payable(
            context, kinds::fa_vydane,
            "doklad=FV|druh=F|vystaveno=2026-05-01|odberatel=1|firma1=Alfa a syn|celkem=12600|celkemcz=12600",
            {"zaklad=500", "zaklad=4000|dph_proc=21|dph=840", "zaklad=6000|dph_proc=21|dph=1260"});
    }
    QStringList rows() const { return show(entry.rows, {f::text, f::zaklad, f::dph_proc, f::dph}); }

    CashEntry entry{context};
};

TEST_F(CashEntries, CategoriesLimitVatSignAndDirection)
{
    // `field` is the expected outcome and `message` the last text shown. The two are independent:
    // an entry for assets is saved and still shows a reminder, and an unknown category passes when
    // its row has no amount.
    const struct {
        const char *p_v, *analytika;
        int total, rate;
        const char *field, *message;
    } cases[] = {
        {"V", "NEZNAMA", 100, 0, "analytika", "Chybná analytika."},
        {"V", "NEZNAMA", 0, 0, "saved", ""},
        {"V", "NACESTU", 121, 21, "analytika", "U peněz na cestě nelze účtovat DPH."},
        {"V", "NACESTU", -100, 0, "celkem", "U peněz na cestě musí být částka větší než 0."},
        {"V", "NACESTU", 100, 0, "saved", ""},
        {"P", "NACESTU", 100, 0, "analytika", "U příjmového dokladu musí být 'Průběžné položky výdej'."},
        {"V", "ZCESTY", 100, 0, "analytika", "U výdajového dokladu musí být 'Průběžné položky příjem'."},
        {"P", "VKLAD", 121, 21, "analytika",
         "U analytiky 'Příjem nezvyšující základ daně' nelze uplatňovat DPH."},
        {"P", "NPRIJEMDPH", 100, 0, "analytika",
         "U analytiky 'Příjem nezvyšující základ daně s plněním DPH' není zaúčtováno DPH."},
        {"P", "NPRIJEMDPH", 121, 21, "saved", ""},
        {"V", "OSOBNI", 121, 21, "analytika",
         "U analytiky 'Výdej nesnižující základ daně' nelze uplatňovat DPH."},
        {"V", "NVYDEJDPH", 100, 0, "analytika",
         "U analytiky 'Výdej nesnižující základ daně s odpočtem DPH' není zaúčtováno DPH."},
        {"V", "MAJETEK", 121, 21, "saved", "Nezapomeňte jej zaúčtovat do evidence Investičního majetku."},
        {"V", "VDROBNY", 121, 21, "saved", "Nezapomeňte jej zaúčtovat do evidence Drobného majetku."},
    };
    for (const auto& given : cases) {
        SCOPED_TRACE(given.analytika);
        begin("P", given.p_v, given.analytika);
        // Clears what opening the entry may have shown, so that an empty `message` really means
        // that the save said nothing.
        dialogue.messages.clear();
        // The total includes the tax, so 121 at 21% holds 21 of VAT, while 100 at rate 0 holds
        // none.
        entry.enter(0, f::celkem, given.total).enter(0, f::dph_proc, given.rate);
        EXPECT_EQ(outcome(entry), given.field);
        EXPECT_EQ(dialogue.last().text, given.message);
    }
}

/// Of several rows, the message names the one whose category is missing or unknown, and the save stops there.
TEST_F(CashEntries, AWrongCategoryIsNamedWithItsRow)
{
    for (const QString code : {"NEZNAMA", ""}) {
        SCOPED_TRACE(code.toStdString());
        // The first row gets a valid category, so the message has to pick out the second one,
        // index 1, shown to the user as row 2.
        begin("P", "V", "VPHM");
        entry.enter(0, f::celkem, 100);
        entry.enter(entry.appendRow(), f::celkem, 50).enter(1, f::analytika, code);
        EXPECT_EQ(outcome(entry), "analytika");
        EXPECT_EQ(dialogue.last().text, "Chybná analytika.");
        EXPECT_EQ(dialogue.last().footer,
                  code.isEmpty() ? "Řádek 2: kód analytiky není zadán" : "Řádek 2: NEZNAMA");
    }
}

TEST_F(CashEntries, ChangedDirectionRenumbersOnlyCash)
{
    // Cash numbers receipts and payments separately, so the second receipt turned into a payment
    // becomes number 1 of the payments, after a question. A bank series has one sequence for both
    // directions, so the entry keeps number 2 and no answer is prepared.
    for (const QString series : {"P", "B"}) {
        for (int count = 0; count < 2; ++count) {
            begin(series, "P", "POSTATNI");
            ASSERT_EQ(outcome(entry.enter(0, f::celkem, 100)), "saved");
        }
        entry.nacti(OpenMode::Edit, entry.key());
        if (series == u"P")
            dialogue.answer(Button::Ano);
        ASSERT_EQ(outcome(entry.enter(f::p_v, "V")), "saved");
        EXPECT_EQ(entry.head[f::cislo], series == u"P" ? 12600001 : 12600002);
    }
}

TEST_F(CashEntries, OnlyUnpairedCashTakesGoods)
{
    for (const QString series : {"B", "ID"}) {
        begin(series, "V", "VZBOZI");
        EXPECT_EQ(outcome(entry.enter(0, f::zbozi, "A")), "refused");
    }
    // Cash would take goods, but this entry pays an invoice, and the pairing alone is enough to
    // refuse them.
    begin("P", "P", "PZBOZI");
    entry.dopln(issued());
    EXPECT_EQ(outcome(entry.enter(0, f::zbozi, "A")), "refused");
    EXPECT_EQ(dialogue.last().text, "Dokladem je párována faktura, nemůžete zároveň účtovat o zboží.");
}

TEST_F(CashEntries, StockTestGivesBackOnlyTheRowsOwnIssue)
{
    // A location made just for this test starts without stock, so the five pieces bought and then
    // sold leave exactly none there.
    add(t::lokace, "kod=S1");
    begin("P", "V", "VZBOZI");
    entry.enter(0, f::zbozi, "A").enter(0, f::lokace, "S1").enter(0, f::mnozstvi, 5).enter(0, f::celkem, 500);
    ASSERT_EQ(outcome(entry), "saved");
    begin("P", "P", "PZBOZI");
    entry.enter(0, f::zbozi, "A").enter(0, f::lokace, "S1").enter(0, f::mnozstvi, 5).enter(0, f::celkem, 900);
    ASSERT_EQ(outcome(entry), "saved");

    // Saving the sale again needs five pieces where none are left; it passes because the row's own
    // earlier issue is counted back first.
    entry.nacti(OpenMode::Edit, entry.key());
    EXPECT_EQ(outcome(entry), "saved");
    dialogue.answer(Button::Ne);
    // The five pieces given back are of A and must not cover B, which was not bought here. The
    // shortage is asked about, and Ne stops the save at the goods.
    EXPECT_EQ(outcome(entry.enter(0, f::zbozi, "B").enter(0, f::celkem, 900)), "zbozi");
}

TEST_F(CashEntries, RoundingRowIsAllocatedLikeTheLargestRowOfItsRate)
{
    begin("P", "P", "PSLUZBY");
    entry.enter(0, f::celkem, 1234.56_d).enter(0, f::zakazka, "Z1");
    entry.enter(entry.appendRow(), f::celkem, 10).enter(1, f::zakazka, "Z2");
    entry.round(0.5_d);
    // 1234.56 + 10 = 1244.56 goes down to 1244.50, so the added row holds -0.06. It takes the job
    // of the 1234.56 row, not that of the row entered last.
    EXPECT_EQ(show(entry.rows.back(), {f::celkem, f::zakazka}), "-0.06|Z1");
    entry.round(1);
    EXPECT_EQ(entry.head[f::celkem], 1245);
    // Rounding to 0 removes the rounding row, and the two typed rows that remain show that the
    // second call did not pile another one on the first.
    entry.round(0);
    EXPECT_EQ(entry.rows.size(), 2u);
}

TEST_F(CashEntries, SeriesSetByTheProgramBringsItsCurrency)
{
    begin("BE", "P", "PSLUZBY");
    ASSERT_EQ(outcome(entry.enter(0, f::celkem, 100)), "saved");
    entry.nacti(OpenMode::New);
    // The new entry opens in "BE" without anyone choosing it, and must still convert: 100 euros at
    // 26 are 2600 crowns. Moving to module "P" drops the currency again, so the same 100 counts as
    // crowns.
    EXPECT_EQ(entry.enter(0, f::celkem, 100).head[f::celkemcz], 2600);
    EXPECT_EQ(show(entry.enter(f::modul, "P").head, {f::doklad, f::mena, f::celkemcz}), "P||100");

    // Statement items hold an amount, a text, a symbol and a pairing. The rate comes from the
    // statement's date: 10 + 20 = 30 euros make 750 crowns, that is 25 per euro and not the 26
    // above.
    CashEntry imported(context, {QDate(2026, 3, 1), "V", "BE", 7, {{10, "a", "", ""}, {20, "b", "", ""}}});
    imported.nacti(OpenMode::FromStatement);
    EXPECT_EQ(show(imported.head, {f::modul, f::vypis, f::celkem, f::celkemcz}), "B|7|30|750");
}

TEST_F(CashEntries, InvoiceIsSplitByItsVatUntilItIsPartlyPaid)
{
    const PairingChoice invoice = issued();
    begin("B", "P", "PSLUZBY");
    // `dopln` writes its own header text only where there is none. It is cleared here to see that
    // text, and left as "Test" in the second payment below, where it must survive.
    entry.enter(f::text, "");
    entry.dopln(invoice);
    EXPECT_THAT(rows(), ElementsAre("úhrada vydané faktury|10000|21|2100", "úhrada vydané faktury|500|0|0"));
    EXPECT_EQ(entry.head[f::text], "úhrada VF Alfa a syn");
    // The first row drops from 12100 to 2100 and the second stays at 500, so 2600 is paid and
    // 12600 - 2600 = 10000 remains.
    ASSERT_EQ(outcome(entry.enter(0, f::celkem, 2100)), "saved");
    EXPECT_EQ(remainder(db(), invoice), "10000|10000");

    begin("B", "P", "PSLUZBY");
    entry.dopln(invoice);
    EXPECT_EQ(dialogue.last().text, "Doklad již byl částečně uhrazen!");
    EXPECT_TRUE(dialogue.last().expanded.startsWith("Jste-li plátci DPH, nezapomeňte správně přiřadit"));
    // Once a part is paid, the rest comes as one row without VAT, because the invoice's split by
    // rates no longer matches the amount owed; the user is told to assign the tax.
    EXPECT_THAT(rows(), ElementsAre("částečná úhrada-doplatek|10000|0|0"));
    EXPECT_EQ(entry.head[f::text], "Test");
    ASSERT_EQ(outcome(entry), "saved");
    EXPECT_EQ(remainder(db(), invoice), "0|0");

    // A copy that kept the pairing would pay the same invoice a second time.
    entry.nacti(OpenMode::Copy, entry.key());
    EXPECT_FALSE(entry.isPaired());
}

TEST_F(CashEntries, AStoredEntryPairedAgainIsOfferedWhatItPaidAndAnOverpaymentIsAskedAbout)
{
    // 12 600 paid by 2 100 and 500 leave 10 000; the entry opened again and paired with the same invoice pays
    // the whole of it again, split by its VAT, as its 2 600 go back at the save.
    const PairingChoice invoice = issued();
    begin("B", "P", "PSLUZBY");
    entry.dopln(invoice);
    ASSERT_EQ(outcome(entry.enter(0, f::celkem, 2100)), "saved");
    EXPECT_EQ(remainder(db(), invoice), "10000|10000");
    entry.nacti(OpenMode::Edit, entry.key());
    entry.dopln(invoice);
    EXPECT_THAT(rows(), ElementsAre("úhrada vydané faktury|10000|21|2100", "úhrada vydané faktury|500|0|0"));

    // 12 100 and 900 would overpay it by 400.
    entry.enter(1, f::celkem, 900);
    // Ne must leave the stored balance at 10000: giving back the entry's earlier 2600 is part of
    // the save and may not survive a save that was called off.
    dialogue.answer(Button::Ne);
    EXPECT_EQ(outcome(entry), "parovano");
    EXPECT_EQ(dialogue.last().text,
              "Úhrada převyšuje neuhrazený zůstatek dokladu.\nPřesto chcete doklad uložit?");
    EXPECT_EQ(dialogue.last().expanded, "Po uložení bude doklad přeplacen o 400,00 CZK.");
    EXPECT_EQ(remainder(db(), invoice), "10000|10000");
    dialogue.answer(Button::Ano);
    ASSERT_EQ(outcome(entry), "saved");
    EXPECT_EQ(remainder(db(), invoice), "-400|-400");
}

TEST_F(CashEntries, SelfAssessedVatIsNotPaid)
{
    begin("B", "V", "VSLUZBY");
    entry.dopln(payable(context, kinds::fa_prijate,
                        "doklad=FP|druh=F|prijato=2026-05-01|dodavatel=1|celkem=1000|celkemcz=1000",
                        {"zaklad=1000|dph_proc=21|dph=210|dph_radek=EU|eu_dph=1"}));
    // The invoice's total is 1000, as its VAT of 210 is accounted for by the buyer and not paid to
    // the supplier. The payment is therefore one row without tax.
    EXPECT_THAT(rows(), ElementsAre("úhrada přijaté faktury|1000|0|0"));
}

TEST_F(CashEntries, NonPayerBooksTheWholeInvoiceAsBase)
{
    // With this setting the tax is not split off: the 10000 + 2100 of the taxed rows is booked as
    // a base of 12100. It has to be set before the pairing and the save.
    context.oschook.platcedph = 1;
    begin("B", "P", "PSLUZBY");
    entry.dopln(issued());
    ASSERT_EQ(outcome(entry), "saved");
    EXPECT_THAT(list(t::denik_r, {f::zakladcz, f::dphcz}), ElementsAre("12100|0", "500|0"));
}

TEST_F(CashEntries, InstalmentsAndOtherReceivablesAreConvertedAndSigned)
{
    begin("BE", "V", "VLEASING");
    // Instalments are kept in crowns and the entry is in euros, so 2600 and 546 are divided by the
    // rate of 26 into 100 and 21. The pairing pays the first instalment and leaves the second
    // alone.
    entry.dopln(
        payable(context, kinds::leasing, "doklad=SPL|porizeno=2026-01-01|dodavatel=1",
                {"splatnost=2026-06-01|variabilni=77|zakladcz=2600|dph_proc=21|dphcz=546|celkemcz=3146",
                 "splatnost=2026-07-01|variabilni=78|zakladcz=100|celkemcz=100"}));
    EXPECT_THAT(rows(), ElementsAre("úhrada splátky|100|21|21"));

    begin("P", "V", "VOSTATNI");
    entry.dopln(payable(context, kinds::ost_pohledavky,
                        "doklad=OP|splatnost=2026-05-01|odberatel=2|text=Půjčka|celkem=300|celkemcz=300"));
    // A receivable is settled by a receipt; on a payment its 300 turns negative.
    EXPECT_THAT(rows(), ElementsAre("Půjčka|-300|0|0"));
    EXPECT_EQ(entry.head[f::firma1], "Beta");
}

TEST_F(CashEntries, ExchangeDifferenceFollowsThePairingAndTheRates)
{
    const PairingChoice invoice = payable(
        context, kinds::fa_vydane,
        "doklad=FV|druh=F|vystaveno=2026-05-01|odberatel=1|mena=EUR|kurz=25|kurzcz=1|celkem=100|celkemcz=2500",
        {"zaklad=100"});
    begin("BE", "P", "PSLUZBY");
    entry.enter(0, f::celkem, 100);
    entry.dopln(invoice);
    // The invoice was booked at 25 and is paid at 26, so the difference is 2500 - 2600 = -100.
    // Adding it to the payment brings the balance to zero in crowns as well as in euros.
    EXPECT_EQ(entry.head[f::rozdilkurz], -100);
    ASSERT_EQ(outcome(entry), "saved");
    EXPECT_EQ(remainder(db(), invoice), "0|0");

    // Within the invoice's own currency the difference is that of the rates, whatever is typed.
    ASSERT_EQ(outcome(entry.enter(f::rozdilkurz, -99)), "saved");
    // A second object reads the entry back from the database, so the -100 checked is the stored
    // one and not what the first object still holds in memory.
    CashEntry reopened(context);
    reopened.nacti(OpenMode::Edit, entry.key());
    EXPECT_EQ(reopened.head[f::rozdilkurz], -100);
    EXPECT_EQ(remainder(db(), invoice), "0|0");

    // Its amounts are euros, which a bank account in crowns would count as so many crowns.
    reopened.enter(f::doklad, "B");
    EXPECT_EQ(dialogue.last().text, "Doklad hradí jiný doklad, nelze zvolit číselnou řadu v jiné měně.");
    EXPECT_EQ(show(reopened.head, {f::doklad, f::mena, f::celkem}), "BE|EUR|100");

    // Cancelling the payment asks first. It clears the difference at once, but the invoice gets
    // its 100 euros and 2500 crowns back with the save that follows.
    dialogue.answer(Button::Ano);
    reopened.cancelPayment();
    EXPECT_EQ(reopened.head[f::rozdilkurz], 0);
    ASSERT_EQ(outcome(reopened), "saved");
    EXPECT_EQ(remainder(db(), invoice), "100|2500");
}

TEST_F(CashEntries, ADifferenceTypedInTheVersionBeforeIsShownAndChangedOnlyWhenTheUserAgrees)
{
    const PairingChoice invoice = payable(
        context, kinds::fa_vydane,
        "doklad=FV|druh=F|vystaveno=2026-05-01|odberatel=1|mena=EUR|kurz=25|kurzcz=1|celkem=100|celkemcz=2500",
        {"zaklad=100"});
    begin("BE", "P", "PSLUZBY");
    entry.enter(0, f::celkem, 100);
    entry.dopln(invoice);
    ASSERT_EQ(outcome(entry), "saved");
    // As the version before kept a difference typed by hand: -90 where the rates give -100.
    db().exec("UPDATE denik_m SET rozdilkurz = -900000");
    // The update went past the entry's own code, so the balances are recomputed by hand. Amounts
    // are stored in ten-thousandths, which makes -900000 equal to -90, and 2500 - (2600 - 90)
    // leaves -10.
    prepocetUhrad(context);
    // The euros are paid whole; the crowns keep the ten that the typed difference left.
    ASSERT_EQ(remainder(db(), invoice), "0|-10");

    // Ne has to come first: it saves the entry with its -90 untouched, so the second pass meets
    // the same question. Ano stores -100, after which there would be nothing left to ask.
    for (const Button answer : {Button::Ne, Button::Ano}) {
        CashEntry reopened(context);
        reopened.nacti(OpenMode::Edit, entry.key());
        EXPECT_EQ(reopened.head[f::rozdilkurz], -90);
        dialogue.answer(answer);
        ASSERT_EQ(outcome(reopened), "saved");
        EXPECT_EQ(dialogue.last().text.section(u'\n', 0, 0),
                  "Kurzový rozdíl úhrady dokladu FV  126 00001 se změní z -90,00 na -100,00 Kč.");
        EXPECT_EQ(remainder(db(), invoice), answer == Button::Ne ? "0|-10" : "0|0");
    }
}

TEST_F(CashEntries, NothingIsPaidByAnAmountConvertedWithoutARate)
{
    // An invoice in euros that an older version saved without a rate, worth 100 crowns as if at 1.
    db().insert(make(t::fa_vydane_m,
                     "doklad=FV|cislo=12600001|druh=F|odberatel=1|mena=EUR|kurzcz=1|celkem=100|"
                     "celkemcz=100|zustatek=100|zustatekcz=100")
                    .set(f::vystaveno, QDate(2026, 5, 1)));
    // The choice is put together by hand from the series and number of the row just inserted,
    // since that row was not stored through `payable`.
    const PairingChoice rateless{"YFV 12600001", {}};
    begin("P", "P", "PSLUZBY");
    entry.dopln(rateless);
    EXPECT_EQ(dialogue.last().text, "Hrazený doklad v měně 'EUR' nemá kurs, úhradu nelze přepočítat.");
    EXPECT_FALSE(entry.isPaired());
    // A refused pairing leaves the entry as it was, with its one blank row.
    EXPECT_THAT(rows(), ElementsAre("|0|0|0"));

    // An entry in euros without its rate pays nothing, not even in euros.
    begin("BE", "P", "PSLUZBY");
    // The rate is set on the record itself, after `begin` has opened the entry in euros. The
    // invoice offered next is in crowns, so the refusal comes from the entry's side this time.
    entry.head.set(f::kurz, 0);
    entry.dopln(payable(context, kinds::fa_vydane,
                        "doklad=FV|druh=F|vystaveno=2026-05-01|odberatel=1|celkem=100|celkemcz=100",
                        {"zaklad=100"}));
    EXPECT_FALSE(entry.isPaired());
    // The reason can also be asked for separately, and it names the field to be corrected.
    const std::optional<Refusal> refusal = entry.refusalToPay();
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->field, f::kurz);
    EXPECT_EQ(dialogue.last().text,
              "Doklad v měně 'EUR' nemá kurs, úhradu nelze přepočítat.\nKurs zadejte na stránce Statistika.");
}

TEST_F(CashEntries, StatementAmountIsComparedWithTheSignedRemainder)
{
    const PairingChoice note =
        payable(context, kinds::fa_prijate,
                "doklad=FP|druh=D|prijato=2026-05-01|dodavatel=1|celkem=-1210|celkemcz=-1210",
                {"zaklad=-1000|dph_proc=21|dph=-210"});
    // Loads a statement with a single item that already names the credit note. The entry is not
    // saved, so the note still has its full -1210 when the second amount is tried.
    const auto imported = [&](Money amount) {
        CashEntry refund(context,
                         {QDate(2026, 6, 1), "P", "B", 6, {{amount, "vratka", "77", note.parovano}}});
        refund.nacti(OpenMode::FromStatement);
        return show(refund.rows, {f::text, f::zaklad, f::dph});
    };
    // A receipt against a received document turns the sign, so -1210 is compared as 1210 and
    // agrees without a message. The rows then follow the note's own split into 1000 and 210.
    EXPECT_THAT(imported(1210), ElementsAre("úhrada přijatého dobropisu|1000|210"));
    EXPECT_THAT(dialogue.messages, IsEmpty());
    // 1000 differs from 1210, so the bank's amount is kept as one row without VAT and the user is
    // warned.
    EXPECT_THAT(imported(1000), ElementsAre("částečná úhrada|1000|0"));
    EXPECT_EQ(dialogue.last().text, "Částka k úhradě na dokladu je jiná než na bankovním výpisu!");
}

} // namespace
} // namespace zepo
