#include "core/document_store.h"
#include "core/firm_creation.h"
#include "platform/shipped.h"
#include "platform/text.h"
#include "programy/framework/grid.h"
#include "programy/framework/grid_painter.h"
#include "programy/payments/order_file.h"
#include "programy/payments/payment_calendar.h"
#include "programy/payments/statement_decoder.h"
#include "report/print_settings.h"
#include "tests/programy/payments/bank_files.h"
#include "tests/support/books.h"
#include "tests/support/file_dialog.h"
#include "tests/support/files.h"
#include "tests/support/paying_firm.h"
#include "tests/support/program.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QScrollBar>

namespace zepo {
namespace {

using testing::HasSubstr;

/// Alfa owes 1 210 on the invoice 12600001 and is owed 500,50 and 99.
class Banking : public testing::Test, public Program {
protected:
    explicit Banking(TestFirm::Mode mode = TestFirm::DoubleEntry) : Program(mode)
    {
        zakladniTabulky(context);
        db().insert(make(t::adresar,
                         "cislo=1|firma=Alfa|dodavatel=1|odberatel=1|cis_uctu=19-2000145399|kod_banky=800"));
        db().exec("UPDATE druhdokladu SET cislo_uctu = '1234567899', kod_banky = 100 WHERE kod = 'B'");
        invoice(kinds::fa_vydane, "doklad=FV|odberatel=1|ucet=311010|vystaveno=2026-06-01", "1210");
        invoice(kinds::fa_prijate,
                "doklad=FP|dodavatel=1|ucet=321010|prijato=2026-06-01|variabilni=77|konst_symb=308", "500.5");
        invoice(kinds::fa_prijate, "doklad=FP|dodavatel=1|ucet=321010|prijato=2026-06-01|variabilni=78",
                "99");
    }

    void invoice(const DocumentKind& kind, const QString& head, const QString& amount)
    {
        const QString total = QString("|celkem=%1|celkemcz=%1").arg(amount);
        storeDocument(
            context, kind,
            make(kind, head + total + "|druh=F|firma1=Alfa|povinost=2026-06-01|splatnost=2026-06-20",
                 {QString("id=1|text=Práce|ucet=518010|zaklad=%1|zakladcz=%1").arg(amount) + total}));
    }

    void import(const QByteArray& statement)
    {
        putFile(firm.scratch("vypis.gpc"), statement);
        user.click("Vybrat soubor");
        choosePath(user, firm.scratch("vypis.gpc"));
    }

    /// Alfa owes 1 210 pounds at 29, 35 090 crowns (FV 126 00002); the bank L in pounds has no rate of its
    /// own.
    void owePoundsToABankInPounds()
    {
        const QString total = "|celkem=1210|celkemcz=35090";
        const QString account = context.isDoubleEntry() ? "|ucet=602010" : "";
        storeDocument(
            context, kinds::fa_vydane,
            make(kinds::fa_vydane,
                 "doklad=FV|odberatel=1|ucet=311010|vystaveno=2026-06-01|mena=GBP|kurz=29|kurzcz=1|druh=F|"
                 "firma1=Alfa|povinost=2026-06-01|splatnost=2026-06-20"
                     + total,
                 {"id=1|text=Práce" + account + "|zaklad=1210|zakladcz=35090" + total}));
        db().insert(
            make(t::druhdokladu, "modul=B|kod=L|popis=Účet v librách|mena=GBP|cislovat_p=1|cislovat_v=1"
                                     + QString(context.isDoubleEntry() ? "|ucet=221020" : "")));
    }

    /// The statement read for the bank in pounds pays the 1 210 pounds in full.
    void importThePaymentInPounds()
    {
        user.open("import_vypisy");
        user.fill("PcombBU", "L – Účet v librách");
        import(toCp1250(gpcHeaderOf(0, 121000) + gpcLine(2, 121000, "12600002").replace(118, 4, "0826")));
    }

    static QByteArray statement()
    {
        // 1 210,00 in, 500,50 and 98,99 out.
        return toCp1250(gpcHeaderOf(1000000, 1061051, "0000001234567899", 12, "100626", {{59949, 121000}})
                        + gpcLine(2, 121000, "12600001") + gpcLine(1, 50050, "77") + gpcLine(1, 9899, "78"));
    }

    void importStatement()
    {
        user.open("import_vypisy");
        user.fill("txtVypis", "12");
        import(statement());
    }

    void exportTo(const QString& path)
    {
        user.click("Soubor exportu");
        choosePath(user, path);
        user.snapshot("prikaz_export");
        user.click("Export");
    }

    /// From the proposal with its items marked, or the single order: exports to `path` and returns the
    /// refusal, after which the file must still hold what it held.
    Message refusedExport(const QString& path, const QString& picture)
    {
        const QByteArray before = contentOf(path);
        user.click("davka");
        exportTo(path);
        user.snapshot(picture);
        const Message refusal = user.answer(Button::Storno);
        EXPECT_EQ(refusal.instruction, "Chyba exportu.") << picture.toStdString();
        EXPECT_EQ(contentOf(path), before) << picture.toStdString();
        return refusal;
    }

    /// A single order of 12,30 to Alfa, whose `field` holds `value`.
    void singleOrder(const QString& field, const QString& value)
    {
        user.open("prikaz");
        user.fill("firma", "Alfa");
        user.fill("castka", "12,30");
        user.fill(field, value);
    }

    /// From the proposal with the file chosen before: exports under a definition of the data folder and
    /// returns its refusal, after which the file must still hold what it held.
    Message refusedUnder(const QString& name, const QString& definition, const QString& picture,
                         const QString& path)
    {
        const QByteArray before = contentOf(path);
        putFile(context.pathdata + "/" + name + ".exp", toCp1250(definition));
        user.click("davka");
        user.fill("PREDPIS1", name);
        exportTo(path);
        user.snapshot(picture);
        const Message refusal = user.answer(Button::Storno);
        EXPECT_EQ(contentOf(path), before) << name.toStdString();
        EXPECT_EQ(user.formName(), "prikaz_export") << name.toStdString();
        user.press("Esc");
        return refusal;
    }

    QStringList shown(const AnyField& field) const { return show(user.grid().rows(), {field}); }
    QStringList stored(const Table& table, const AnyField& field) const
    {
        return show(db().select(table, "1 ORDER BY rowid"), {field});
    }
    QString refusalOfPosting()
    {
        user.click("Zauctuj");
        const QString text = user.answer(Button::Storno).text;
        user.focus("Grid");
        return text;
    }
};

TEST_F(Banking, AStatementIsPairedAndPosted)
{
    importStatement();
    EXPECT_THAT(shown(f::parovano), ElementsAre("YFV 12600001", "FFP 12600001", ""));
    EXPECT_EQ(refusalOfPosting(), "Není co zaúčtovat.");
    user.press("Space Down Space");
    user.snapshot("import_vypisy");
    EXPECT_EQ(refusalOfPosting(), "Nelze najednou účtovat kredit i debet.");

    user.press("Up Space Space Down Down Space End F6");
    ASSERT_EQ(user.formName(), "parovani");
    user.press("Down Enter");
    EXPECT_EQ(user.answer(Button::OK).text,
              "Neuhrazený zůstatek dokladu je jiný než částka na bankovním výpisu!");

    user.click("Zauctuj");
    user.press("Esc");
    EXPECT_THAT(shown(f::prikaz), ElementsAre("0", "1", "1"));
    user.click("Zauctuj");
    user.click("Uložit");
    ASSERT_EQ(user.formName(), "import_vypisy") << user.message().text.toStdString();
    EXPECT_THAT(shown(f::prikaz), ElementsAre("0", "2", "2"));
    EXPECT_THAT(stored(t::fa_prijate_m, f::zustatek), ElementsAre("0", "0.01"));
    EXPECT_THAT(stored(t::banka_m, f::vypis), ElementsAre("12"));
}

TEST_F(Banking, AMovementIsPairedOnlyWithARemainderInItsCurrencyOrThatOfItsBank)
{
    // Alfa owes 1 210 crowns on the invoice 12600001 and 1 210 pounds on 12600002.
    invoice(kinds::fa_vydane,
            "doklad=FV|odberatel=1|ucet=311010|vystaveno=2026-06-01|mena=GBP|kurz=29|kurzcz=1", "1210");
    db().insert(
        make(t::druhdokladu, "modul=B|kod=L|popis=Účet v librách|mena=GBP|cislovat_p=1|cislovat_v=1"));
    user.open("import_vypisy");
    user.fill("PcombBU", "L – Účet v librách");
    const auto pounds = [](const QString& symbol) {
        return gpcLine(2, 121000, symbol).replace(118, 4, "0826");
    };
    // Of the same figure, 1 210 pounds are no 1 210 crowns; a movement of no currency of its own is in that
    // of the account, here pounds too.
    const auto accounts = [](const QString& symbol) {
        return gpcLine(2, 121000, symbol).replace(118, 4, "0000");
    };
    import(toCp1250(gpcHeaderOf(0, 484000) + pounds("12600001") + pounds("12600002") + accounts("12600001")
                    + accounts("12600002")));
    ASSERT_FALSE(user.hasMessage()) << user.message().instruction.toStdString();
    // The second movement of 1 210 pounds pays the invoice in pounds, and leaves nothing for the fourth.
    EXPECT_THAT(shown(f::parovano), ElementsAre("", "YFV 12600002", "", ""));

    // Paired by hand with the invoice in crowns, it is warned about as another remainder.
    user.focus("Grid");
    user.press("End F6");
    ASSERT_EQ(user.formName(), "parovani");
    user.press("Enter");
    EXPECT_EQ(user.answer(Button::OK).text,
              "Neuhrazený zůstatek dokladu je jiný než částka na bankovním výpisu!");
    EXPECT_THAT(shown(f::parovano), ElementsAre("YFV 12600001", "YFV 12600002", "", ""));
    user.press("Down Down F6");
    ASSERT_EQ(user.formName(), "parovani");
    user.press("Enter");
    EXPECT_EQ(user.answer(Button::OK).text,
              "Neuhrazený zůstatek dokladu je jiný než částka na bankovním výpisu!");
    user.press("Up Up");

    // In the bank of crowns the movements of no currency of their own are crowns: their pairings with pounds
    // go and those with crowns are found, while those of the movements in pounds stay as they were.
    user.fill("PcombBU", "B – Běžný účet");
    EXPECT_THAT(user.answer(Button::Ano).text.toStdString(), HasSubstr("Pohyby v GBP do banky B"));
    EXPECT_THAT(shown(f::parovano), ElementsAre("YFV 12600001", "YFV 12600002", "YFV 12600001", ""));
    user.fill("PcombBU", "L – Účet v librách");
    EXPECT_FALSE(user.hasMessage());
    EXPECT_THAT(shown(f::parovano), ElementsAre("YFV 12600001", "YFV 12600002", "", ""));
}

TEST_F(Banking, AMovementPostedIntoABankWithoutItsRateHasNoExchangeDifferenceUntilTheRateIsGiven)
{
    owePoundsToABankInPounds();
    importThePaymentInPounds();
    ASSERT_FALSE(user.hasMessage()) << user.message().instruction.toStdString();
    ASSERT_THAT(shown(f::parovano), ElementsAre("YFV 12600002"));
    user.press("Space");
    user.click("Zauctuj");
    while (user.hasMessage())
        user.answer(user.message().buttons == Buttons::AnoNe ? Button::Ne : Button::OK);
    ASSERT_EQ(user.formName(), "banka_edit");
    ASSERT_EQ(user.text("kurz"), "");
    // The 1 210 pounds were taken for 1 210 crowns: a loss of 33 880 crowns against the invoice's worth.
    EXPECT_THAT(show(user.grid().rows(), {f::celkem, f::celkemcz, f::rozdilkurz}), ElementsAre("1210|0|0"));

    // At 30 the pounds are worth 36 300, 1 210 more than the invoice's 35 090.
    user.fill("kurz", "30");
    user.click("Obecné");
    EXPECT_THAT(show(user.grid().rows(), {f::celkem, f::celkemcz, f::rozdilkurz}),
                ElementsAre("1210|36300|-1210"));
    user.click("Uložit");
    ASSERT_EQ(user.formName(), "import_vypisy") << user.message().text.toStdString();
    EXPECT_THAT(stored(t::fa_vydane_m, f::zustatekcz), ElementsAre("1210", "0"));
    EXPECT_THAT(stored(t::fa_vydane_m, f::zustatek), ElementsAre("1210", "0"));
}

TEST_F(Banking, OfTwoEqualPaymentsOfOneInvoiceOnlyTheFirstIsPairedAndPostedAsItsPayment)
{
    user.open("import_vypisy");
    import(toCp1250(gpcHeaderOf(1000000, 1242000) + gpcLine(2, 121000, "12600001")
                    + gpcLine(2, 121000, "12600001")));
    ASSERT_FALSE(user.hasMessage()) << user.message().text.toStdString();
    EXPECT_THAT(shown(f::parovano), ElementsAre("YFV 12600001", ""));
    user.press("Space Down Space");
    user.click("Zauctuj");
    ASSERT_EQ(user.formName(), "banka_edit") << user.message().text.toStdString();
    user.run([&] { user.grid().nastfocus(f::ucet, 1); });
    user.type("602010");
    user.click("Uložit");
    ASSERT_EQ(user.formName(), "import_vypisy") << user.message().text.toStdString();
    // The invoice is paid, not overpaid by the second 1 210.
    EXPECT_THAT(stored(t::fa_vydane_m, f::zustatek), ElementsAre("0"));
    EXPECT_THAT(stored(t::banka_r, f::parovano), ElementsAre("YFV 12600001", ""));
}

TEST_F(Banking, APaymentPairedByHandWithAnInvoiceThatAnotherRowPaysIsWarnedAbout)
{
    user.open("import_vypisy");
    import(toCp1250(gpcHeaderOf(1000000, 1242000) + gpcLine(2, 121000, "12600001")
                    + gpcLine(2, 121000, "12600001")));
    EXPECT_THAT(shown(f::parovano), ElementsAre("YFV 12600001", ""));
    // The first row pays the invoice whole: nothing is left of it for the second.
    user.press("Down End F6");
    ASSERT_EQ(user.formName(), "parovani");
    user.press("Enter");
    EXPECT_EQ(user.answer(Button::OK).text,
              "Neuhrazený zůstatek dokladu je jiný než částka na bankovním výpisu!");
    EXPECT_THAT(shown(f::parovano), ElementsAre("YFV 12600001", "YFV 12600001"));
}

TEST_F(Banking, ARowPostedAlreadyTakesNothingMoreOfWhatItsInvoiceHasLeftToPay)
{
    // Two halves of the invoice's 1 210: neither is what it owes, so the first is paired by hand and posted.
    const QByteArray halves = toCp1250(gpcHeaderOf(1000000, 1121000) + gpcLine(2, 60500, "12600001")
                                       + gpcLine(2, 60500, "12600001"));
    user.open("import_vypisy");
    import(halves);
    EXPECT_THAT(shown(f::parovano), ElementsAre("", ""));
    user.press("End F6");
    ASSERT_EQ(user.formName(), "parovani");
    user.press("Enter");
    EXPECT_EQ(user.answer(Button::OK).text,
              "Neuhrazený zůstatek dokladu je jiný než částka na bankovním výpisu!");
    user.press("Home Space");
    user.click("Zauctuj");
    ASSERT_EQ(user.formName(), "banka_edit") << user.message().text.toStdString();
    user.click("Uložit");
    ASSERT_EQ(user.formName(), "import_vypisy") << user.message().text.toStdString();
    ASSERT_THAT(stored(t::fa_vydane_m, f::zustatek), ElementsAre("605"));

    // What the posted row paid is off the remainder already: the second half is all that is left.
    user.press("Down End F6");
    ASSERT_EQ(user.formName(), "parovani");
    user.press("Enter");
    EXPECT_FALSE(user.hasMessage()) << user.message().text.toStdString();
    EXPECT_THAT(shown(f::parovano), ElementsAre("YFV 12600001", "YFV 12600001"));

    // Read again, the file pairs the half that is not in the books yet, not the one that is.
    import(halves);
    ASSERT_FALSE(user.hasMessage()) << user.message().text.toStdString();
    EXPECT_THAT(shown(f::prikaz), ElementsAre("2", "0"));
    EXPECT_THAT(shown(f::parovano), ElementsAre("", "YFV 12600001"));
}

TEST_F(Banking, AStatementPostedOnceIsNotPostedAgainUnasked)
{
    importStatement();
    user.press("Space");
    user.click("Zauctuj");
    user.click("Uložit");
    ASSERT_EQ(user.formName(), "import_vypisy") << user.message().text.toStdString();

    // The same file downloaded twice: the invoice is paid now, and its row stands in the bank document.
    import(statement());
    user.snapshot("import_vypisy_posted");
    EXPECT_THAT(shown(f::prikaz), ElementsAre("2", "0", "0"));
    EXPECT_THAT(shown(f::parovano), ElementsAre("", "FFP 12600001", ""));
    user.press("Space Space");
    user.click("Zauctuj");
    user.snapshot("import_vypisy_posted_question");
    const Message asked = user.answer(Button::Ne);
    EXPECT_EQ(asked.text, "Řádek výpisu je již zaúčtován v dokladu B 12600001. Zaúčtovat jej znovu?");
    EXPECT_EQ(asked.buttons, Buttons::AnoNeDefaultNe);
    EXPECT_EQ(user.formName(), "import_vypisy");
    EXPECT_THAT(shown(f::prikaz), ElementsAre("1", "0", "0"));
    EXPECT_EQ(firm.count(t::banka_m), 1);

    // A row that the books do not hold goes without a question.
    user.focus("Grid");
    user.press("Space Space Down Down Space");
    user.click("Zauctuj");
    ASSERT_EQ(user.formName(), "banka_edit") << user.message().text.toStdString();
}

TEST_F(Banking, ASymbolIsComparedByItsDigitsWithoutTheZerosBeforeThem)
{
    // The supplier's symbol typed with the zeros of the form it came on; the statement gives the digits
    // alone, as the bank compares them, and so does the bank's answer to an order that wrote the zeros.
    db().exec("UPDATE fa_prijate_m SET variabilni = '0000000077' WHERE variabilni = '77'");
    importStatement();
    EXPECT_THAT(shown(f::parovano), ElementsAre("YFV 12600001", "FFP 12600001", ""));
    user.press("Down Space");
    user.click("Zauctuj");
    ASSERT_EQ(user.formName(), "banka_edit") << user.message().text.toStdString();
    user.click("Uložit");
    ASSERT_EQ(user.formName(), "import_vypisy") << user.message().text.toStdString();
    ASSERT_THAT(stored(t::fa_prijate_m, f::zustatek), ElementsAre("0", "99"));

    // The row of the bank document holds the invoice's symbol as the pairing gave it, with its zeros.
    db().exec("UPDATE banka_r SET variabilni = '0000000077'");
    import(statement());
    EXPECT_THAT(shown(f::prikaz), ElementsAre("0", "2", "0"));
    user.press("Down Space Space");
    user.click("Zauctuj");
    EXPECT_EQ(user.answer(Button::Ne).text,
              "Řádek výpisu je již zaúčtován v dokladu B 12600001. Zaúčtovat jej znovu?");
    EXPECT_EQ(firm.count(t::banka_m), 1);
}

class BankingInTaxRecords : public Banking {
protected:
    BankingInTaxRecords() : Banking(TestFirm::TaxRecords) {}
};

TEST_F(BankingInTaxRecords, AStatementPostedOnceIsNotPostedAgainUnasked)
{
    importStatement();
    user.press("Down Down Space");
    user.click("Zauctuj");
    ASSERT_EQ(user.formName(), "denik_edit");
    user.run([&] { user.grid().nastfocus(f::analytika, 0); });
    user.type("VMATERIAL");
    user.fill("text", "Poplatek");
    user.click("Uložit");
    ASSERT_EQ(user.formName(), "import_vypisy") << user.message().text.toStdString();

    import(statement());
    EXPECT_THAT(shown(f::prikaz), ElementsAre("0", "0", "2"));
    user.press("Down Down Space Space");
    user.click("Zauctuj");
    const Message asked = user.answer(Button::Ano);
    EXPECT_EQ(asked.text, "Řádek výpisu je již zaúčtován v dokladu B 12600001. Zaúčtovat jej znovu?");
    EXPECT_EQ(asked.buttons, Buttons::AnoNeDefaultNe);
    EXPECT_EQ(user.formName(), "denik_edit");
}

TEST_F(Banking, TwoRowsOfOneDocumentAreAskedForAsTwo)
{
    importStatement();
    user.press("Down Space Down Space End F6");
    ASSERT_EQ(user.formName(), "parovani");
    user.press("Down Enter");
    user.answer(Button::OK);
    user.click("Zauctuj");
    ASSERT_EQ(user.formName(), "banka_edit");
    user.click("Uložit");
    ASSERT_EQ(user.formName(), "import_vypisy") << user.message().text.toStdString();

    import(statement());
    EXPECT_THAT(shown(f::prikaz), ElementsAre("0", "2", "2"));
    user.press("Down Space Space Down Space Space");
    user.click("Zauctuj");
    EXPECT_EQ(user.answer(Button::Ne).text,
              "Řádky výpisu jsou již zaúčtovány v dokladu B 12600001. Zaúčtovat je znovu?");
    EXPECT_EQ(firm.count(t::banka_m), 1);
}

TEST_F(Banking, ARowSplitByTheRatesOfAnAdvanceInvoiceIsKnownPosted)
{
    paying::invoice(context, kinds::fa_vydane, "druh=Z|vystaveno=2026-06-01", {{1000, 21}, {100, 12}});
    const QByteArray advance = toCp1250(gpcHeaderOf(1000000, 1132200) + gpcLine(2, 132200, "12600002"));
    user.open("import_vypisy");
    import(advance);
    user.press("Space");
    user.click("Zauctuj");
    EXPECT_EQ(user.answer(Button::Ano).text, "Chcete rozúčtovat platbu podle DPH zálohové faktury ?");
    user.click("Uložit");
    ASSERT_EQ(user.formName(), "import_vypisy") << user.message().text.toStdString();
    // The rates in their order, 12 % before 21 %.
    ASSERT_THAT(stored(t::banka_r, f::celkem), ElementsAre("112", "1210"));

    import(advance);
    EXPECT_THAT(shown(f::prikaz), ElementsAre("2"));
}

TEST_F(Banking, AnotherBankSeriesKnowsOnlyItsOwnRowsPosted)
{
    db().insert(make(t::druhdokladu, "modul=B|kod=B2|popis=Jiný účet|ucet=221010"));
    importStatement();
    user.press("Down Space");
    user.click("Zauctuj");
    user.click("Uložit");
    ASSERT_EQ(user.formName(), "import_vypisy") << user.message().text.toStdString();

    import(statement());
    EXPECT_THAT(shown(f::prikaz), ElementsAre("0", "2", "0"));
    user.fill("PcombBU", "B2 – Jiný účet");
    EXPECT_THAT(shown(f::prikaz), ElementsAre("0", "0", "0"));
    user.fill("PcombBU", "B – Běžný účet");
    EXPECT_THAT(shown(f::prikaz), ElementsAre("0", "2", "0"));
}

TEST_F(BankingInTaxRecords, AnEntryThatPaysAnInvoiceIsKnownPosted)
{
    importStatement();
    user.press("Down Space");
    user.click("Zauctuj");
    ASSERT_EQ(user.formName(), "denik_edit");
    user.run([&] { user.grid().nastfocus(f::analytika, 0); });
    user.type("VMATERIAL");
    user.click("Uložit");
    ASSERT_EQ(user.formName(), "import_vypisy") << user.message().text.toStdString();

    import(statement());
    EXPECT_THAT(shown(f::prikaz), ElementsAre("0", "2", "0"));
}

TEST_F(BankingInTaxRecords, AnEntryThatPaysAnIssuedInvoiceIsKnownPosted)
{
    // The entry keeps the invoice's series and number as its symbol, the statement the number alone.
    importStatement();
    ASSERT_THAT(shown(f::parovano), ElementsAre("YFV 12600001", "FFP 12600001", ""));
    user.press("Space");
    user.click("Zauctuj");
    ASSERT_EQ(user.formName(), "denik_edit");
    user.run([&] { user.grid().nastfocus(f::analytika, 0); });
    user.type("PSLUZBY");
    user.click("Uložit");
    ASSERT_EQ(user.formName(), "import_vypisy") << user.message().text.toStdString();
    ASSERT_THAT(stored(t::fa_vydane_m, f::zustatek), ElementsAre("0"));

    import(statement());
    EXPECT_THAT(shown(f::prikaz), ElementsAre("2", "0", "0"));
    user.press("Space Space");
    user.click("Zauctuj");
    EXPECT_EQ(user.answer(Button::Ne).text,
              "Řádek výpisu je již zaúčtován v dokladu B 12600001. Zaúčtovat jej znovu?");
    EXPECT_EQ(firm.count(t::denik_m), 1);
}

TEST_F(BankingInTaxRecords, PairedRowsArePostedOneAtATime)
{
    importStatement();
    user.press("Down Space Down Space");
    EXPECT_EQ(refusalOfPosting(), "Nelze najednou účtovat více párovaných dokladů.");
    user.press("Space Space");
    user.click("Zauctuj");
    ASSERT_EQ(user.formName(), "denik_edit");
    user.run([&] { user.grid().nastfocus(f::analytika, 0); });
    user.type("VMATERIAL");
    user.click("Uložit");
    ASSERT_EQ(user.formName(), "import_vypisy") << user.message().text.toStdString();
    EXPECT_THAT(shown(f::prikaz), ElementsAre("0", "2", "0"));
    EXPECT_THAT(stored(t::fa_prijate_m, f::zustatek), ElementsAre("0", "99"));
}

TEST_F(Banking, AFaultyStatementCannotBePosted)
{
    importStatement();
    user.press("Down Space");
    import(toCp1250(gpcLine(2, 121000, "12600001") + "075 cut"));
    const Message cut = user.answer(Button::Storno);
    EXPECT_EQ(cut.text, "Řádek výpisu je zkrácený.");
    EXPECT_EQ(cut.expanded.section(u'\n', 0, 0), "Řádek 2 souboru výpisu, pole Splatnost: „“.");
    EXPECT_EQ(cut.footer, "Soubor výpisu " + QDir::toNativeSeparators(firm.scratch("vypis.gpc")));
    import(toCp1250(gpcLine(2, 121000, "12600001").replace(48, 12, "0000001210O0")));
    user.click("Zobrazit podrobnosti");
    user.snapshot("import_vypisy_refused");
    const Message letter = user.answer(Button::Storno);
    EXPECT_EQ(letter.text, "Částka na řádku výpisu není číslo.");
    EXPECT_EQ(letter.expanded.section(u'\n', 0, 0), "Řádek 1 souboru výpisu, pole Castka: „0000001210O0“.");
    // The statement read before stays as it was, marks and all.
    EXPECT_THAT(shown(f::parovano), ElementsAre("YFV 12600001", "FFP 12600001", ""));
    EXPECT_THAT(shown(f::prikaz), ElementsAre("0", "1", "0"));
    EXPECT_TRUE(user.isEnabled("Zauctuj"));

    // A file in which the definition finds no movement is told as such.
    import(QByteArray("\xff\x81\n\x1a", 4));
    EXPECT_EQ(user.answer(Button::Storno).text,
              "Soubor neobsahuje žádný řádek výpisu podle vybraného předpisu.");
    EXPECT_THAT(shown(f::prikaz), ElementsAre("0", "1", "0"));

    import(toCp1250(gpcHeaderOf(0, 3) + gpcLine(2, 1, "", "a", "311225") + gpcLine(2, 1, "")
                    + gpcLine(2, 1, "", "c", "110626")));
    user.press("Space");
    EXPECT_EQ(refusalOfPosting(), "Datum výpisu nespadá do aktuálního účetního roku.");
    user.press("Space Down Space Down Space");
    EXPECT_EQ(refusalOfPosting(), "Nelze najednou účtovat výpisy s různým datem.");
}

TEST_F(Banking, ARefusedFileIsNamedBesideTheStatementThatStaysShown)
{
    // A definition of the user's own whose kind, written after a positioned line, takes that line's place.
    putFile(context.pathdata + "/MOJE.imp", toCp1250(";Moje banka\nPopis (1,1)\nDruh \"P\""));
    importStatement();
    const QString shownPath = user.text("CESTA1");
    const QString other = firm.scratch("Výpis za červen.gpc");
    const auto refusalOf = [&](const QByteArray& file, const QString& picture) {
        putFile(other, file);
        user.click("Vybrat soubor");
        choosePath(user, other);
        user.snapshot(picture);
        const Message refusal = user.answer(Button::Storno);
        // The form goes on showing the statement read before, and with it the path of its file.
        EXPECT_EQ(user.text("CESTA1"), shownPath);
        EXPECT_THAT(shown(f::prikaz), ElementsAre("0", "0", "0"));
        return refusal;
    };
    const QString named = "Soubor výpisu " + QDir::toNativeSeparators(other);
    EXPECT_EQ(refusalOf(toCp1250(gpcLine(2, 121000, "12600001") + "075 cut"), "import_vypisy_soubor").footer,
              named);

    // The refusal's own footer stays, and the file is named under it.
    user.fill("PREDPIS1", "MOJE – Moje banka");
    const Message kind = refusalOf(statement(), "import_vypisy_druh");
    EXPECT_EQ(kind.text, "V souboru předpisu chybí definice druhu importu.");
    EXPECT_EQ(kind.expanded.section(u'\n', 0, 0), "Řádek 1 souboru výpisu, pole Druh: „0“.");
    EXPECT_EQ(kind.footer, "Druh 'P'\n" + named);

    // A definition line that cannot be read is refused before any file is: its footer is that line alone.
    putFile(context.pathdata + "/MOJE.imp", toCp1250(";Moje banka\nDruh \"P\"\nCastka (49,12"));
    const Message definition = refusalOf(statement(), "import_vypisy_predpis_radek");
    EXPECT_EQ(definition.text, "Soubor předpisu obsahuje chybný řádek.");
    EXPECT_EQ(definition.footer, "Castka (49,12");
}

TEST_F(Banking, AStatementIsReadInItsCodePageAndItsNumbersWhole)
{
    user.open("import_vypisy");
    // "ÝŠ ÍŽ" in code page 1250 is also valid UTF-8 of two other letters, which would move every field after
    // the text by two places. The counter-account has no prefix.
    import(
        toCp1250(gpcHeaderOf(0, 121050) + gpcLine(2, 121050, "12600009", "ÝŠ ÍŽ").replace(19, 6, "000000")));
    ASSERT_FALSE(user.hasMessage()) << user.message().text.toStdString();
    const Grid& grid = user.grid();
    QStringList shownCells;
    for (const AnyField& field :
         std::initializer_list<AnyField>{f::protiucet, f::castka, f::variabilni, f::text})
        shownCells << grid.model()->index(0, grid.sloupec(field)).data().toString().trimmed();
    EXPECT_EQ(shownCells.join(u'|'), "2000145399 / 0800|1 210,50|12600009|ÝŠ ÍŽ");

    // A blank inside a symbol, an account or a bank code stands for a digit lost, and is told so, not as a
    // character that no figure holds, whose advice would allow blanks around the digits: the file is
    // refused, and the statement shown stays.
    const QString sound = gpcLine(2, 121050, "12600009");
    const std::pair<QString, QString> blanks[] = {
        {QString(sound).replace(61, 10, "00126 0001"), "pole Variabilni: „00126 0001“."},
        {QString(sound).replace(25, 10, "200 145399"), "pole Protiucet2: „200 145399“."},
        {QString(sound).replace(73, 4, "08 0"), "pole KodBanky: „08 0“."},
    };
    for (const auto& [line, field] : blanks) {
        import(toCp1250(gpcHeaderOf(0, 121050) + line));
        const Message refused = user.answer(Button::Storno);
        EXPECT_EQ(refused.text, "Na místě číslice na řádku výpisu je mezera.");
        EXPECT_EQ(refused.expanded.section(u'\n', 0, 0), "Řádek 2 souboru výpisu, " + field);
        EXPECT_THAT(refused.expanded.toStdString(), HasSubstr("mezera před číslicemi, mezi nimi nebo za nimi "
                                                              "je ztracená číslice"));
        EXPECT_THAT(shown(f::text), ElementsAre("ÝŠ ÍŽ"));
    }

    // A file in UTF-16 is no text that the definition can read.
    const QString statement = gpcHeaderOf(0, 121050) + sound;
    import(inUtf16(statement));
    user.click("Zobrazit podrobnosti");
    user.snapshot("import_vypisy_utf16");
    EXPECT_EQ(user.answer(Button::Storno).text, "Soubor výpisu není text v kódování Windows-1250 ani UTF-8.");
    EXPECT_THAT(shown(f::text), ElementsAre("ÝŠ ÍŽ"));
}

TEST_F(Banking, AStatementOfAnotherAccountOrOneThatMissesItsBalancesIsReadOnlyWhenConfirmed)
{
    importStatement();
    user.press("Down Space");
    const QString movements = gpcLine(2, 121000, "12600001") + gpcLine(1, 50050, "77");
    // The firm's account in euros, whose movements would go into the bank B.
    import(toCp1250(gpcHeaderOf(0, 70950, "0000190000123457") + onAccount(movements, "0000190000123457")));
    const Message other = user.message();
    user.snapshot("import_vypisy_ucet");
    EXPECT_EQ(other.buttons, Buttons::AnoNeDefaultNe);
    EXPECT_EQ(other.instruction, "Výpis je z jiného účtu, než má banka B.");
    EXPECT_THAT(other.text.toStdString(), HasSubstr("Účet ve výpisu: 19-123457\nÚčet banky B: 1234567899"));
    // Enter says no: the statement shown before stays, marks and all.
    user.press("Enter");
    EXPECT_FALSE(user.hasMessage());
    EXPECT_THAT(shown(f::parovano), ElementsAre("YFV 12600001", "FFP 12600001", ""));
    EXPECT_THAT(shown(f::prikaz), ElementsAre("0", "1", "0"));
    EXPECT_TRUE(user.isEnabled("Zauctuj"));

    // A movement lost with its line, the rest would be posted without it.
    import(toCp1250(gpcHeaderOf(0, 70950) + gpcLine(2, 121000, "12600001") + gpcLine(1, 2000, "78")));
    const Message unbalanced = user.message();
    user.click("Zobrazit podrobnosti");
    user.snapshot("import_vypisy_zustatky");
    EXPECT_EQ(unbalanced.buttons, Buttons::AnoNeDefaultNe);
    EXPECT_EQ(unbalanced.instruction, "Pohyby ve výpisu nesouhlasí s jeho zůstatky.");
    EXPECT_THAT(unbalanced.text.toStdString(), HasSubstr("Výpis č. 12 z 10.06.2026\n"
                                                         "Změna zůstatku podle hlavičky: 709,50\n"
                                                         "Příjmy bez výdajů ve výpisu: 1 190,00\n"
                                                         "Rozdíl: -480,50"));
    // The details are shown whole.
    EXPECT_THAT(
        unbalanced.expanded.toStdString(),
        testing::EndsWith("Některé banky vydávají jen vybrané pohyby dne se zůstatky celého dne; jinak "
                          "stáhněte výpis z banky znovu."));
    user.answer(Button::Ne);
    EXPECT_THAT(shown(f::prikaz), ElementsAre("0", "1", "0"));

    // The only header lost: neither its account nor its balances can be held against the movements, of
    // which one is lost too.
    import(toCp1250(gpcLine(2, 121000, "12600001")));
    const Message unheaded = user.message();
    user.snapshot("import_vypisy_bez_hlavicky");
    EXPECT_EQ(unheaded.buttons, Buttons::AnoNeDefaultNe);
    EXPECT_EQ(unheaded.instruction, "Pohyby výpisu nestojí pod jeho hlavičkou.");
    EXPECT_THAT(unheaded.expanded.toStdString(), HasSubstr("Řádek 1 souboru výpisu je první z nich."));
    user.press("Enter");
    EXPECT_FALSE(user.hasMessage());
    EXPECT_THAT(shown(f::prikaz), ElementsAre("0", "1", "0"));

    // A bank may export a chosen part of a day's movements under the day's balances and turnovers: Ano
    // reads it.
    import(toCp1250(gpcHeaderOf(0, 70950, "0000190000123457")
                    + onAccount(gpcLine(2, 121000, "12600001"), "0000190000123457")));
    user.answer(Button::Ano);
    user.answer(Button::Ano);
    EXPECT_EQ(user.answer(Button::Ano).instruction, "Pohyby ve výpisu nesouhlasí s jeho obraty.");
    EXPECT_THAT(shown(f::parovano), ElementsAre("YFV 12600001"));
    EXPECT_THAT(shown(f::prikaz), ElementsAre("0"));
    EXPECT_TRUE(user.isEnabled("Zauctuj"));
}

TEST_F(Banking, AFileThatCannotBeReadWholeIsRefusedByTheImportNamingItsLine)
{
    // The earlier shipped definition, kept under a name of the user's own, reads no header.
    const QString earlier =
        QString::fromUtf8(readFile(shippedPath("databaze/vzor_prikaz/drivejsi/ABO.imp.1")));
    putFile(context.pathdata + "/MOJE.imp", toCp1250(earlier));
    const QString own = "MOJE – Výpis ve formátu ABO (GPC)";
    const QString shipped = "ABO – Výpis ve formátu ABO (GPC)";
    QString joined;
    for (int i = 1; i <= 1000; ++i)
        joined += gpcLine(2, 100, QString::number(i)).chopped(2);
    const QString header = gpcHeaderOf(0, 121000);
    const QString sound = gpcLine(2, 121000, "12600001");
    const QString other = gpcHeaderOf(0, 500, "0000190000123457", 13, "110626") + gpcLine(2, 500, "2");
    const struct {
        QString definition;
        QByteArray file;
        QString text, details;
    } cases[] = {
        {own, toCp1250(joined), "Soubor výpisu nemá konce řádků.",
         "Řádek 1 souboru výpisu má 128 000 znaků, víc než 5 000."},
        {shipped, toCp1250(header + QString(sound).replace(60, 1, "3")),
         "Řádek výpisu není příjem ani výdaj.", "Řádek 2 souboru výpisu, pole Kredit: „3“."},
        {own, toCp1250(sound + QString(sound).chopped(2) + gpcLine(1, 500, "2")),
         "Na řádku výpisu stojí dva záznamy.",
         "Řádek 2 souboru výpisu má 256 znaků a od 129. znaku na něm začíná další záznam."},
        // The header, which that definition passes over, took the movement behind it along.
        {own, toCp1250(header.chopped(2) + sound + gpcLine(1, 500, "2")),
         "Na řádku výpisu stojí dva záznamy.",
         "Řádek 1 souboru výpisu má 256 znaků a od 129. znaku na něm začíná další záznam."},
        {own, toCp1250(sound + QString(sound).replace(48, 12, QString(12, u' '))),
         "Částka na řádku výpisu chybí.", "Řádek 2 souboru výpisu, pole Castka: „            “."},
        {shipped, (QString(QChar::ByteOrderMark) + header + sound + QChar::ByteOrderMark + other).toUtf8(),
         "Soubor výpisu obsahuje značku kódování uprostřed.", "Řádek 3 souboru výpisu."},
        {shipped, toCp1250(header + sound + " " + other), "Před záznamem na řádku výpisu stojí jiné znaky.",
         "Řádek 3 souboru výpisu: „ 0740000190“, znaků před záznamem: 1."},
    };
    importStatement();
    user.press("Down Space");
    for (const auto& [definition, file, text, details] : cases) {
        user.fill("PREDPIS1", definition);
        import(file);
        user.click("Zobrazit podrobnosti");
        user.snapshot("import_vypisy_poskozeny");
        const Message refused = user.answer(Button::Storno);
        // Titled as the import, headed by what became of the file rather than by the title again.
        EXPECT_EQ(refused.caption, "Import bankovního výpisu");
        EXPECT_EQ(refused.instruction, "Výpis nelze načíst.");
        EXPECT_EQ(refused.text, text);
        EXPECT_EQ(refused.expanded.section(u'\n', 0, 0), details);
        // The statement shown before stays as it was, marks and all.
        EXPECT_THAT(shown(f::prikaz), ElementsAre("0", "1", "0"));
        EXPECT_TRUE(user.isEnabled("Zauctuj"));
    }
}

TEST_F(Banking, AFileThatHoldsAStatementTwiceOrOneMissingIsReadOnlyWhenConfirmed)
{
    importStatement();
    user.press("Down Space");
    // Two downloads of the same statement joined.
    import(statement() + statement());
    const Message twice = user.message();
    user.snapshot("import_vypisy_dvakrat");
    EXPECT_EQ(twice.buttons, Buttons::AnoNeDefaultNe);
    EXPECT_EQ(twice.instruction, "Soubor obsahuje jeden výpis dvakrát.");
    EXPECT_THAT(twice.text.toStdString(),
                testing::StartsWith("Výpis č. 12 z 10.06.2026 účtu 1234567899 je v souboru dvakrát."));
    EXPECT_THAT(twice.expanded.toStdString(),
                testing::StartsWith("Hlavičky výpisů jsou na řádcích 1 a 5 souboru."));
    user.press("Enter");
    EXPECT_FALSE(user.hasMessage());
    EXPECT_THAT(shown(f::prikaz), ElementsAre("0", "1", "0"));

    // The 14th follows on from the 12th: the 13th is missing.
    import(statement()
           + toCp1250(gpcHeaderOf(1200000, 1300000, "0000001234567899", 14, "120626")
                      + gpcLine(2, 100000, "5")));
    const Message gap = user.message();
    user.click("Zobrazit podrobnosti");
    user.snapshot("import_vypisy_nenavazuji");
    EXPECT_EQ(gap.instruction, "Zůstatky výpisů v souboru na sebe nenavazují.");
    EXPECT_THAT(gap.text.toStdString(), HasSubstr("Výpis č. 12 z 10.06.2026 končí zůstatkem 10 610,51.\n"
                                                  "Výpis č. 14 z 12.06.2026 začíná zůstatkem 12 000,00."));
    user.answer(Button::Ano);
    EXPECT_FALSE(user.hasMessage());
    EXPECT_THAT(shown(f::variabilni), ElementsAre("12600001", "77", "78", "5"));
}

TEST_F(Banking, AStatementWhoseMovementsMissItsTurnoversIsReadOnlyWhenConfirmed)
{
    importStatement();
    user.press("Down Space");
    // From 10 000,00 to 9 000,00 with 2 000,00 out and 1 000,00 in: of the movements, one of 1 000,00 out
    // came, and two that cancel each other are missing. The balances agree.
    const QString partial = gpcHeaderOf(1000000, 900000, "0000001234567899", 12, "100626", {{200000, 100000}})
                            + gpcLine(1, 100000, "78");
    import(toCp1250(partial));
    const Message asked = user.message();
    EXPECT_EQ(asked.buttons, Buttons::AnoNeDefaultNe);
    EXPECT_EQ(asked.instruction, "Pohyby ve výpisu nesouhlasí s jeho obraty.");
    EXPECT_THAT(asked.text.toStdString(),
                HasSubstr("Výpis č. 12 z 10.06.2026\nObrat debet podle hlavičky: 2 000,00\n"
                          "Výdaje ve výpisu: 1 000,00\nObrat kredit podle hlavičky: 1 000,00\n"
                          "Příjmy ve výpisu: 0,00\n"));
    EXPECT_THAT(asked.expanded.toStdString(), testing::StartsWith("Hlavička na řádku 1."));
    // Enter says no: the statement shown before stays, marks and all.
    user.press("Enter");
    EXPECT_FALSE(user.hasMessage());
    EXPECT_THAT(shown(f::prikaz), ElementsAre("0", "1", "0"));

    // A turnover of the reversals that prevail, and movements that make both turnovers, ask nothing.
    import(toCp1250(gpcHeaderOf(1000000, 1121000, "0000001234567899", 12, "100626",
                                {{ -121000,
                                   0 }})
                    + gpcLine(4, 121000, "12600001")));
    EXPECT_FALSE(user.hasMessage()) << user.message().instruction.toStdString();
    EXPECT_THAT(shown(f::castka), ElementsAre("0"));
    import(toCp1250(partial + gpcLine(1, 100000, "5") + gpcLine(2, 100000, "6")));
    EXPECT_FALSE(user.hasMessage()) << user.message().instruction.toStdString();
    EXPECT_THAT(shown(f::variabilni), ElementsAre("78", "5", "6"));

    import(toCp1250(partial));
    user.click("Zobrazit podrobnosti");
    user.snapshot("import_vypisy_obraty");
    user.answer(Button::Ne);
    EXPECT_THAT(shown(f::variabilni), ElementsAre("78", "5", "6"));
}

TEST_F(Banking, AStatementOfSeveralAccountsOrWithABlankForADigitIsRefusedNamingItsLine)
{
    importStatement();
    user.press("Down Space");
    const QString header = gpcHeaderOf(1000000, 1121000);
    const QString sound = gpcLine(2, 121000, "12600001");
    const struct {
        QString file, text, details;
    } cases[] = {
        // A movement of the firm's account in euros under the header of the account of the bank B.
        {header + onAccount(sound, "0000190000123457"), "Pohyb na řádku výpisu je z jiného účtu než výpis.",
         "Řádek 2 souboru výpisu, pole UcetPohybu: „0000190000123457“."},
        {header + onAccount(sound, "0000000000000000"), "Pohyb na řádku výpisu je z jiného účtu než výpis.",
         "Řádek 2 souboru výpisu, pole UcetPohybu: „0000000000000000“."},
        // A header of no account, which no question of the bank's account is asked of.
        {gpcHeaderOf(1000000, 1121000, "0000000000000000") + sound,
         "Pohyb na řádku výpisu je z jiného účtu než výpis.",
         "Řádek 2 souboru výpisu, pole UcetPohybu: „0000001234567899“."},
        // The format pads its figures with zeros: 10 June would be read as 1 June, a symbol without its
        // last digit as another one.
        {header + gpcLine(2, 121000, "12600001", "Platba", " 10626"),
         "Na místě číslice na řádku výpisu je mezera.", "Řádek 2 souboru výpisu, pole Splatnost: „ 10626“."},
        {header + QString(sound).replace(61, 10, " 012600001"), "Na místě číslice na řádku výpisu je mezera.",
         "Řádek 2 souboru výpisu, pole Variabilni: „ 012600001“."},
        {header + QString(sound).replace(48, 12, " 00000121000"),
         "Na místě číslice na řádku výpisu je mezera.",
         "Řádek 2 souboru výpisu, pole Castka: „ 00000121000“."},
        {header + QString(sound).replace(61, 10, "012600001 "), "Na místě číslice na řádku výpisu je mezera.",
         "Řádek 2 souboru výpisu, pole Variabilni: „012600001 “."},
        {header + QString(sound).replace(118, 4, "CZK "),
         "Číslo na řádku výpisu obsahuje jiné znaky než číslice.",
         "Řádek 2 souboru výpisu, pole Mena: „CZK “."},
        {header + QString(sound).replace(118, 4, " 203"), "Na místě číslice na řádku výpisu je mezera.",
         "Řádek 2 souboru výpisu, pole Mena: „ 203“."},
    };
    for (const auto& [file, text, details] : cases) {
        import(toCp1250(file));
        user.click("Zobrazit podrobnosti");
        user.snapshot("import_vypisy_cislice");
        const Message refused = user.answer(Button::Storno);
        EXPECT_EQ(refused.instruction, "Výpis nelze načíst.") << file.toStdString();
        EXPECT_EQ(refused.text, text) << file.toStdString();
        EXPECT_EQ(refused.expanded.section(u'\n', 0, 0), details);
        // The box cuts each text at 250 characters: the whole explanation shows, to its last word.
        EXPECT_TRUE(refused.expanded.endsWith("nebylo načteno.")) << refused.expanded.toStdString();
        EXPECT_THAT(shown(f::prikaz), ElementsAre("0", "1", "0"));
    }

    // A symbol of blanks is none. The value date, the constant symbol, the document number and the change
    // code carry no value that the program keeps, and are passed over whatever they hold.
    for (const QString none : {"000000", "      ", "1006x6"}) {
        import(toCp1250(header
                        + QString(sound)
                              .replace(91, 6, none)
                              .replace(77, 4, "03O8")
                              .replace(81, 10, QString(10, u' '))
                              .replace(35, 13, "ABC-12 /x    ")
                              .replace(117, 1, "Z")));
        EXPECT_FALSE(user.hasMessage()) << user.message().text.toStdString();
        EXPECT_THAT(show(user.grid().rows(), {f::variabilni, f::specificky}), ElementsAre("12600001|"));
    }
}

TEST_F(Banking, ADefinitionOfTheUsersOwnIsAskedOnlyOfTheHeadersFiguresThatItReads)
{
    // A copy of the shipped definition that reads the credit turnover and the old balance alone.
    QString imp = QString::fromUtf8(readFile(shippedPath("databaze/vzor_prikaz/ABO.imp")));
    imp.replace(QRegularExpression(R"((^|\n)(ObratDebet|NovyZustatek)[^\n]*)"), "");
    putFile(context.pathdata + "/MOJE.imp",
            toCp1250(imp.replace(QRegularExpression("^;[^\n]*"), ";Moje banka")));
    user.open("import_vypisy");
    user.fill("PREDPIS1", "MOJE – Moje banka");
    const QString credited = gpcHeaderOf(1000000, 1121000) + gpcLine(2, 121000, "12600001");
    import(toCp1250(credited));
    EXPECT_FALSE(user.hasMessage()) << user.message().instruction.toStdString();
    EXPECT_THAT(shown(f::variabilni), ElementsAre("12600001"));

    import(toCp1250(credited + gpcLine(2, 500, "77")));
    const Message asked = user.answer(Button::Ne);
    EXPECT_EQ(asked.instruction, "Pohyby ve výpisu nesouhlasí s jeho obraty.");
    EXPECT_EQ(asked.text, "Výpis č. 12 z 10.06.2026\nObrat kredit podle hlavičky: 1 210,00\n"
                          "Příjmy ve výpisu: 1 215,00\nVýpis je neúplný nebo poškozený. Chcete jej přesto "
                          "načíst?");
    EXPECT_THAT(shown(f::variabilni), ElementsAre("12600001"));
}

TEST_F(Banking, ADefinitionOfTheUsersOwnReadsSignsScalesAndTheAccountsNumberAsTheBankWritesThem)
{
    // A layout of fixed places: the header's account is its number alone, its old balance has its sign in
    // its field, and the bank writes amounts with a decimal comma where they have hellers.
    putFile(context.pathdata + "/MOJE.imp",
            toCp1250(";Moje banka\nDruh \"P\"\nHlavicka (1,1) \"H\"\nUcet2 (2,10)\nStaryZustatek (12,10)\n"
                     "NovyZustatek (22,10)\nRadekVypisu (1,1) \"M\"\nKredit (2,1) \"K\"\nDebet (2,1) \"D\"\n"
                     "Castka (3,10)\nVariabilni (13,10)\nSplatnost (23,8) \"DDMMRRRR\"\n"));
    db().exec("UPDATE druhdokladu SET cislo_uctu = '000019-1234567899' WHERE kod = 'B'");
    user.open("import_vypisy");
    user.fill("PREDPIS1", "MOJE – Moje banka");
    // From -1 000,00 to 1 444,00 by 1 210,00 and 1 234 crowns.
    const QString header = "H1234567899-0001000000000144400\r\n";
    import(toCp1250(header + "MK   1210,00  1260000110062026\r\nMK      1234      555510062026\r\n"));
    ASSERT_FALSE(user.hasMessage()) << user.message().instruction.toStdString();
    EXPECT_THAT(show(user.grid().rows(), {f::castka, f::parovano}),
                ElementsAre("1210|YFV 12600001", "1234|"));

    // A credit written with a minus may be a debit or a reversal.
    import(toCp1250(header + "MK  -1210,00  1260000110062026\r\n"));
    user.click("Zobrazit podrobnosti");
    user.snapshot("import_vypisy_znamenko");
    const Message refused = user.answer(Button::Storno);
    EXPECT_EQ(refused.text, "Znaménko částky na řádku výpisu odporuje směru pohybu.");
    EXPECT_EQ(refused.expanded.section(u'\n', 0, 0), "Řádek 2 souboru výpisu, pole Castka: „  -1210,00“.");
    EXPECT_THAT(show(user.grid().rows(), {f::castka}), ElementsAre("1210", "1234"));
}

TEST_F(Banking, StatementsNumbered000ThatFollowOnAreReadAsTwo)
{
    // Some banks number every statement 000: two of one account and one day whose balances follow on.
    user.open("import_vypisy");
    const QString first = gpcHeaderOf(0, 121000, "0000001234567899", 0) + gpcLine(2, 121000, "1");
    const QString second = gpcHeaderOf(121000, 242000, "0000001234567899", 0) + gpcLine(2, 121000, "2");
    import(toCp1250(first + second));
    EXPECT_FALSE(user.hasMessage()) << user.message().instruction.toStdString();
    EXPECT_THAT(shown(f::variabilni), ElementsAre("1", "2"));
    // Listed the latest first, as a bank may list them: their balances still follow on.
    import(toCp1250(second + first));
    EXPECT_FALSE(user.hasMessage()) << user.message().instruction.toStdString();
    EXPECT_THAT(shown(f::variabilni), ElementsAre("2", "1"));
    // The same statement twice is still known as such.
    import(toCp1250(first + first));
    EXPECT_EQ(user.answer(Button::Ne).instruction, "Soubor obsahuje jeden výpis dvakrát.");
    EXPECT_THAT(shown(f::variabilni), ElementsAre("2", "1"));
}

TEST_F(Banking, ASeriesAccountWrittenWithABlankForTheSlashIsThatOfTheStatement)
{
    db().exec("UPDATE druhdokladu SET cislo_uctu = '1234567899 0100' WHERE kod = 'B'");
    importStatement();
    EXPECT_FALSE(user.hasMessage()) << user.message().instruction.toStdString();
    EXPECT_THAT(shown(f::variabilni), ElementsAre("12600001", "77", "78"));
}

TEST_F(Banking, AStatementReadForOneBankIsAskedAboutBeforeItGoesIntoAnother)
{
    db().insert(make(t::druhdokladu,
                     "modul=B|kod=E|popis=Účet v eurech|cislo_uctu=19-123457|cislovat_p=1|cislovat_v=1"));
    importStatement();
    ASSERT_FALSE(user.hasMessage());
    ASSERT_THAT(user.text("PcombBU").toStdString(), testing::StartsWith("B "));

    // The statement of the bank B would go into the account in euros.
    user.fill("PcombBU", "E – Účet v eurech");
    const Message asked = user.message();
    user.snapshot("import_vypisy_jina_banka");
    EXPECT_EQ(asked.buttons, Buttons::AnoNeDefaultNe);
    EXPECT_EQ(asked.instruction, "Výpis je z jiného účtu, než má banka E.");
    EXPECT_THAT(asked.text.toStdString(), HasSubstr("Účet ve výpisu: 1234567899\nÚčet banky E: 19-123457\n"
                                                    "Chcete jeho pohyby přesto účtovat do banky E?"));
    user.press("Enter");
    EXPECT_FALSE(user.hasMessage());
    EXPECT_THAT(user.text("PcombBU").toStdString(), testing::StartsWith("B "));

    user.fill("PcombBU", "E – Účet v eurech");
    user.answer(Button::Ano);
    EXPECT_THAT(user.text("PcombBU").toStdString(), testing::StartsWith("E "));
    user.focus("Grid");
    user.press("Space");
    user.click("Zauctuj");
    ASSERT_EQ(user.formName(), "banka_edit") << user.message().text.toStdString();
    user.click("Uložit");
    ASSERT_EQ(user.formName(), "import_vypisy") << user.message().text.toStdString();
    EXPECT_THAT(stored(t::banka_m, f::doklad), ElementsAre("E"));
}

TEST_F(Banking, TheLongestAccountAndAmountShowWholeInANarrowWindow)
{
    user.resize(790, 500);
    user.open("import_vypisy");
    import(
        toCp1250(gpcHeaderOf(0, 99999999999)
                 + gpcLine(2, 99999999999, "1", "Příliš žluťoučký kůň").replace(19, 16, "6701002200000000")));
    user.snapshot("import_vypisy_uzke");
    const Grid& grid = user.grid();
    for (const AnyField& field : std::initializer_list<AnyField>{f::protiucet, f::castka}) {
        const int column = grid.sloupec(field);
        const QString text = grid.model()->index(0, column).data().toString();
        EXPECT_THAT(text.toStdString(), testing::AnyOf("670100-2200000000 / 0800", "999 999 999,99"));
        EXPECT_LE(grid.fontMetrics().horizontalAdvance(text) + 2 * GridPainter::margin,
                  grid.columnWidth(column))
            << text.toStdString();
    }
    EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
}

TEST_F(Banking, ADamagedDefinitionIsRefusedWithItsLine)
{
    const QString imp = QString::fromUtf8(readFile(shippedPath("databaze/vzor_prikaz/ABO.imp")));
    putFile(context.pathdata + "/ABO.imp", toCp1250(QString(imp).replace("(61,1) \"2\"", "(61,1) #2\"")));
    importStatement();
    user.snapshot("import_vypisy_predpis");
    const Message refusal = user.answer(Button::Storno);
    EXPECT_EQ(refusal.text, "Soubor předpisu obsahuje chybný řádek.");
    EXPECT_EQ(refusal.footer, "Kredit      (61,1) #2\"");
    EXPECT_FALSE(user.grid().hasRows());
    EXPECT_FALSE(user.isEnabled("Zauctuj"));

    // A position before the line would read every variable symbol as empty.
    putFile(context.pathdata + "/ABO.imp", toCp1250(QString(imp).replace("(62,10)", "(-62,10)")));
    import(statement());
    user.snapshot("import_vypisy_predpis_pozice");
    const Message position = user.answer(Button::Storno);
    EXPECT_EQ(position.text, "Soubor předpisu obsahuje pozici, která na řádku výpisu není.");
    EXPECT_EQ(position.footer, "Variabilni  (-62,10)");
    EXPECT_FALSE(user.grid().hasRows());

    // Saved in UTF-8 and damaged in its second line, the definition is not read as code page 1250.
    QByteArray damaged = imp.toUtf8();
    damaged.insert(damaged.indexOf('\n') + 1, '\xc4');
    putFile(context.pathdata + "/ABO.imp", damaged);
    import(statement());
    EXPECT_THAT(user.answer(Button::Storno).text.toStdString(),
                HasSubstr("jeho řádek 2 v něm není platný text"));
    EXPECT_FALSE(user.grid().hasRows());

    const QString path = firm.scratch("prikaz.kpc");
    putFile(context.pathdata + "/ABO.exp", toCp1250("{tělo}\nCastkaKc(12, X0)"));
    user.open("prikaz_hromadny");
    user.press("Space");
    user.click("davka");
    exportTo(path);
    user.snapshot("prikaz_export_predpis");
    EXPECT_EQ(user.answer(Button::Storno).footer, "CASTKAKC(12, X0)");
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(Banking, AReversalReadAsZeroIsNeverPosted)
{
    user.open("import_vypisy");
    // The reversal of a debit gives the 1 210,00 back; it prevails in the debit turnover.
    import(toCp1250(gpcHeaderOf(0, 121500, "0000001234567899", 12, "100626",
                                {{ -121000,
                                   500 }})
                    + gpcLine(4, 121000, "12600001") + gpcLine(2, 500, "")));
    EXPECT_THAT(shown(f::castka), ElementsAre("0", "5"));
    user.press("Space");
    user.click("Zauctuj");
    user.snapshot("import_vypisy_zero");
    EXPECT_EQ(user.answer(Button::Storno).text, "Řádek bez částky nelze zaúčtovat.");
    user.focus("Grid");
    user.press("Down Space");
    EXPECT_EQ(refusalOfPosting(), "Řádek bez částky nelze zaúčtovat.");
    EXPECT_THAT(shown(f::prikaz), ElementsAre("1", "1"));
    EXPECT_EQ(user.formName(), "import_vypisy");
    EXPECT_TRUE(db().select(t::banka_m, "1").empty());
}

TEST_F(BankingInTaxRecords, AReversalReadAsZeroIsNeverPosted)
{
    user.open("import_vypisy");
    // The reversal of a credit takes the 1 210,00 back.
    import(toCp1250(gpcHeaderOf(500000, 379000, "0000001234567899", 12, "100626",
                                {{ 0,
                                   -121000 }})
                    + gpcLine(5, 121000, "12600001")));
    user.press("Space");
    EXPECT_EQ(refusalOfPosting(), "Řádek bez částky nelze zaúčtovat.");
    EXPECT_THAT(shown(f::prikaz), ElementsAre("1"));
    EXPECT_TRUE(db().select(t::denik_m, "1").empty());
}

TEST_F(BankingInTaxRecords, AMovementInPoundsGoesIntoNoEntryOfACrownsBankButIntoOneOfAPoundsBank)
{
    db().insert(
        make(t::druhdokladu, "modul=B|kod=L|popis=Účet v librách|mena=GBP|cislovat_p=1|cislovat_v=1"));
    db().insert(make(t::kurzy, "mena=GBP|datum=2026-06-01|kurz=29|jednotka=1"));
    user.open("import_vypisy");
    import(toCp1250(gpcHeaderOf(0, 50000) + gpcLine(2, 50000, "5").replace(118, 4, "0826")));
    user.answer(Button::Ano);
    user.focus("Grid");
    user.press("Space");
    EXPECT_EQ(refusalOfPosting(), "Pohyb v GBP nelze zaúčtovat do banky B v CZK.");
    EXPECT_TRUE(db().select(t::denik_m, "1").empty());

    // Into the bank in pounds the entry is in pounds.
    user.fill("PcombBU", "L – Účet v librách");
    user.click("Zauctuj");
    ASSERT_EQ(user.formName(), "denik_edit") << user.message().text.toStdString();
    EXPECT_EQ(user.text("mena").trimmed(), "GBP");
}

TEST_F(BankingInTaxRecords, AMovementPostedIntoABankWithoutItsRateHasNoExchangeDifferenceUntilTheRateIsGiven)
{
    owePoundsToABankInPounds();
    importThePaymentInPounds();
    ASSERT_FALSE(user.hasMessage()) << user.message().instruction.toStdString();
    ASSERT_THAT(shown(f::parovano), ElementsAre("YFV 12600002"));
    user.press("Space");
    user.click("Zauctuj");
    while (user.hasMessage())
        user.answer(user.message().buttons == Buttons::AnoNe ? Button::Ne : Button::OK);
    ASSERT_EQ(user.formName(), "denik_edit");
    ASSERT_EQ(user.text("kurz"), "");
    // The 1 210 pounds were taken for 1 210 crowns: a loss of 33 880 crowns against the invoice's worth.
    EXPECT_EQ(user.text("rozdilkurz"), "");

    // At 30 the pounds are worth 36 300, 1 210 more than the invoice's 35 090.
    user.fill("kurz", "30");
    EXPECT_EQ(user.text("rozdilkurz"), "-1 210,00");
}

TEST_F(BankingInTaxRecords, AnEntryThatPaysInPoundsKeepsItsKindWhenTheCashDeskInCrownsIsRefused)
{
    owePoundsToABankInPounds();
    db().insert(make(t::kurzy, "mena=GBP|datum=2026-06-01|kurz=30|jednotka=1"));
    importThePaymentInPounds();
    user.press("Space");
    user.click("Zauctuj");
    ASSERT_EQ(user.formName(), "denik_edit") << user.message().text.toStdString();

    // The cash desk is in crowns: the 1 210 pounds may not become 1 210 crowns, and the entry stays a bank
    // entry in pounds, not a cash entry under the bank's series that no save takes.
    user.fill("modul", "Pokladna");
    EXPECT_EQ(user.answer(Button::Storno).text,
              "Doklad hradí jiný doklad, nelze zvolit číselnou řadu v jiné měně.");
    EXPECT_EQ(user.text("modul"), "Banka");
    EXPECT_EQ(user.text("doklad"), "L");
    EXPECT_EQ(user.text("mena").trimmed(), "GBP");
    user.run([&] { user.grid().nastfocus(f::analytika, 0); });
    user.type("PSLUZBY");
    user.click("Uložit");
    ASSERT_EQ(user.formName(), "import_vypisy") << user.message().text.toStdString();
    EXPECT_THAT(stored(t::denik_m, f::modul), ElementsAre("B"));
}

TEST_F(Banking, AnOrderIsExportedAsKpc)
{
    user.open("prikaz_hromadny");
    user.click("davka");
    EXPECT_EQ(user.answer(Button::Storno).text, "Není vybrána žádná položka k exportu do příkazu k úhradě.");
    user.press("Space Down Space");
    user.run([&] { user.grid().nastfocus(f::uhradit); });
    user.type("40,25\n");
    EXPECT_EQ(user.text("celkem"), "540,75");
    user.snapshot("prikaz_hromadny");

    user.click("davka");
    exportTo(firm.scratch("prikaz.kpc"));
    EXPECT_EQ(contentOf(firm.scratch("prikaz.kpc")).toStdString(),
              "UHL1150626Test s.r.o.         0000000000001999000000000000\r\n"
              "1 1501 001000 0100\r\n"
              "2 000000-1234567899 00000000054075 160626\r\n"
              "000019-2000145399 000000050050 0000000077 08000308 0000000000\r\n"
              "000019-2000145399 000000004025 0000000078 08000000 0000000000\r\n"
              "3 +\r\n5 +\r\n");
    EXPECT_THAT(stored(t::fa_prijate_m, f::prikaz), ElementsAre("2", "2"));
    EXPECT_EQ(user.text("celkem"), "");
    EXPECT_FALSE(user.form().ecmd(Command::tcmdprint));
}

TEST_F(Banking, AnOrderIsNotExportedWithAFigureRepeatedToFillItsWidth)
{
    const QString path = firm.scratch("prikaz.kpc");
    putFile(path, "earlier");
    putFile(context.pathdata + "/ABO.exp",
            toCp1250("{tělo}\nUcetPrijemce2(12)\nKodBankyPrijemce(4)\nCastkaKc(10)\nVariabilni(10)\nCRLF"));
    user.open("prikaz_hromadny");
    user.press("Space");
    const Message refusal = refusedExport(path, "prikaz_export_opakovani");
    EXPECT_THAT(refusal.text.toStdString(), HasSubstr("„2000145399“ nevyplní 12 míst"));
    EXPECT_THAT(refusal.text.toStdString(), HasSubstr("v poli UCETPRIJEMCE2"));
    EXPECT_EQ(user.formName(), "prikaz_export");
    user.press("Esc");
    EXPECT_THAT(stored(t::fa_prijate_m, f::prikaz), ElementsAre("1", "0"));
}

TEST_F(Banking, AnOrderIsNotExportedUnderADefinitionWhoseBodyPaysNobody)
{
    // Written, the file held the total alone and both items were marked as printed, yet a bank paid none.
    const QString path = firm.scratch("prikaz.kpc");
    putFile(path, "earlier");
    user.open("prikaz_hromadny");
    user.press("Space Down Space");
    const Message refusal = refusedUnder(
        "Soucet", "{hlavička}\nSumCastkaKc(12, L0)\nSumCastkaHal(2, L0)\nCRLF\n{tělo}\nNazevPrijemce\nCRLF",
        "prikaz_export_telo", path);
    EXPECT_EQ(
        refusal.text,
        "Předpis v oddílu {tělo} nezapisuje u položek částku, číslo účtu příjemce ani kód banky příjemce: "
        "bez toho banka platby neprovede. Doplňte tam příkazy CastkaKc a CastkaHal, UcetPrijemce a "
        "KodBankyPrijemce. Soubor příkazu nebyl zapsán.");
    EXPECT_THAT(stored(t::fa_prijate_m, f::prikaz), ElementsAre("1", "1"));
}

TEST_F(Banking, AnOrderIsNotExportedToAnAccountCutOrWithAFigureFilledOnItsRight)
{
    const QString path = firm.scratch("prikaz.kpc");
    putFile(path, "earlier");
    // 500,50 Kč filled on its right would go out as 5 005 000 000 Kč.
    user.open("prikaz_hromadny");
    user.press("Space Down Space");
    Message refusal = refusedUnder(
        "Vpravo",
        "{tělo}\nCastkaKc(10, R0)\nCastkaHal\n\" \"\nUcetPrijemce(16, L0)\nKodBankyPrijemce(4, L0)\nCRLF",
        "prikaz_export_vypln", path);
    EXPECT_THAT(refusal.text.toStdString(),
                HasSubstr("„500“ v poli CASTKAKC nelze doplnit výplní „0“ zprava"));
    user.press("Esc");

    db().exec("UPDATE fa_prijate_m SET cis_uctu = '12345678901234567' WHERE variabilni = '78'");
    user.open("prikaz_hromadny");
    refusal = refusedExport(path, "prikaz_export_ucet");
    EXPECT_THAT(refusal.text.toStdString(),
                HasSubstr("příjemce „12345678901234567“ u položky 2 (FP 126 00002, Alfa)"));
    EXPECT_THAT(stored(t::fa_prijate_m, f::prikaz), ElementsAre("1", "1"));
}

TEST_F(Banking, AnOrderIsNotExportedToAPayeeWithoutAnAccountOrABank)
{
    // Written as zeros, the payment went out to the account 000000-0000000000 at the bank 0000.
    const QString path = firm.scratch("prikaz.kpc");
    putFile(path, "earlier");
    db().exec("UPDATE adresar SET cis_uctu = ''");
    user.open("prikaz_hromadny");
    user.press("Space Down Space");
    Message refusal = refusedExport(path, "prikaz_export_bez_uctu");
    EXPECT_THAT(refusal.text.toStdString(),
                HasSubstr("Položka 1 (FP 126 00001, Alfa) nemá číslo účtu příjemce."));
    user.press("Esc");
    user.press("Esc");

    db().exec("UPDATE fa_prijate_m SET cis_uctu = '19-2000145399', kod_banky = 0");
    db().exec("UPDATE fa_prijate_m SET kod_banky = 800 WHERE variabilni = '77'");
    // Both items stay marked.
    user.open("prikaz_hromadny");
    refusal = refusedExport(path, "prikaz_export_bez_banky");
    EXPECT_THAT(refusal.text.toStdString(),
                HasSubstr("Položka 2 (FP 126 00002, Alfa) nemá kód banky příjemce."));
    EXPECT_THAT(stored(t::fa_prijate_m, f::prikaz), ElementsAre("1", "1"));
}

TEST_F(Banking, AnOrderIsNotExportedWithANegativeAmountOrAWidthThatNoFieldHas)
{
    const QString path = firm.scratch("prikaz.kpc");
    putFile(path, "earlier");
    user.open("prikaz_hromadny");
    user.press("Space Down Space");
    user.run([&] { user.grid().nastfocus(f::uhradit); });
    user.type("-40,25\n");
    Message refusal = refusedExport(path, "prikaz_export_zaporna");
    EXPECT_THAT(refusal.text.toStdString(),
                HasSubstr("Položka 2 (FP 126 00002, Alfa) má zápornou částku -40,25."));

    // Read as 0, or capped, the width would have written another file than the definition describes.
    user.press("Esc");
    user.type("40,25\n");
    refusal = refusedUnder("Sirka", "{tělo}\nCastkaKc(3000000000, L0)\nCRLF", "prikaz_export_sirka", path);
    EXPECT_THAT(refusal.text.toStdString(),
                HasSubstr("Šířka 3000000000 v řádku předpisu „CASTKAKC(3000000000, L0)“ je větší"));
    EXPECT_THAT(stored(t::fa_prijate_m, f::prikaz), ElementsAre("1", "1"));
}

TEST_F(Banking, AnOrderIsNotExportedWithADatePatternThatWritesNoDate)
{
    // Written as it stands, "YYYY" went to the bank in place of the year.
    const QString path = firm.scratch("prikaz.kpc");
    putFile(path, "earlier");
    putFile(context.pathdata + "/ABO.exp", toCp1250("{tělo}\nSplatnost(DD.MM.YYYY)\nCastkaKc\nCRLF"));
    user.open("prikaz_hromadny");
    user.press("Space");
    const Message refusal = refusedExport(path, "prikaz_export_datum");
    EXPECT_THAT(refusal.text.toStdString(), HasSubstr("Vzor data „DD.MM.YYYY“ v řádku předpisu"));
    EXPECT_EQ(user.formName(), "prikaz_export");
}

TEST_F(Banking, AnOrderIsNotExportedWithANameThatASeparatorWouldPart)
{
    // The bank would read "Alfa" as the name, " s.r.o." as the account and the account as the amount.
    const QString path = firm.scratch("prikaz.csv");
    putFile(path, "earlier");
    db().exec("UPDATE adresar SET firma = 'Alfa, s.r.o.'");
    putFile(
        context.pathdata + "/ABO.exp",
        toCp1250(
            "{tělo}\nNazevPrijemce\n\",\"\nUcetPrijemce\n\",\"\nKodBankyPrijemce\n\",\"\nCastkaKc\n\".\"\n"
            "CastkaHal\nCRLF"));
    user.open("prikaz_hromadny");
    user.press("Space");
    const Message refusal = refusedExport(path, "prikaz_export_oddelovac");
    EXPECT_THAT(
        refusal.text.toStdString(),
        HasSubstr("v poli NAZEVPRIJEMCE u položky 1 (FP 126 00001, Alfa, s.r.o.) by banka přečetla „Alfa“"));
}

TEST_F(Banking, AnOrderInAnotherCurrencyIsNeitherExportedNorPrinted)
{
    // 500,50 EUR, 12 512,50 Kč at 25, went out as 500,50 Kč: the supplier got a twenty-fifth.
    storeDocument(
        context, kinds::fa_prijate,
        make(kinds::fa_prijate,
             "doklad=FP|dodavatel=1|ucet=321010|prijato=2026-06-01|variabilni=79|druh=F|firma1=Alfa|"
             "povinost=2026-06-01|splatnost=2026-06-20|mena=EUR|kurz=25|kurzcz=1|celkem=500.5|"
             "celkemcz=12512.5",
             {"id=1|text=Práce|ucet=518010|zaklad=500.5|zakladcz=12512.5|celkem=500.5|"
              "celkemcz=12512.5"}));
    const QString path = firm.scratch("prikaz.kpc");
    putFile(path, "earlier");
    user.open("prikaz_hromadny");
    ASSERT_THAT(shown(f::mena), ElementsAre("", "", "EUR"));
    user.press("Space Down Down Space");
    // The list keeps the amount in its own currency; the total of the order, in crowns, adds only crowns.
    EXPECT_THAT(shown(f::uhradit), ElementsAre("500.5", "99", "500.5"));
    EXPECT_EQ(user.text("celkem"), "500,50");
    // The message names the document as the list shows it.
    const Grid& grid = user.grid();
    EXPECT_EQ(grid.model()->index(2, grid.sloupec(f::doklad)).data().toString(), "FP  126 00003");

    const Message refusal = refusedExport(path, "prikaz_export_mena");
    EXPECT_THAT(refusal.text.toStdString(),
                HasSubstr("Položka 2 (FP 126 00003, Alfa) je v měně EUR: 500,50 EUR. Tuzemský příkaz"));
    EXPECT_THAT(refusal.text.toStdString(), HasSubstr("Soubor příkazu nebyl zapsán."));
    user.press("Esc");

    user.press("Ctrl+P");
    const Message notPrinted = user.answer(Button::Storno);
    EXPECT_EQ(user.formName(), "prikaz_hromadny");
    EXPECT_THAT(notPrinted.text.toStdString(),
                HasSubstr("Položka 2 (FP 126 00003, Alfa) je v měně EUR: 500,50 EUR."));
    EXPECT_THAT(notPrinted.text.toStdString(), HasSubstr("Příkaz nebyl vytištěn."));
    user.press("Esc");
    EXPECT_THAT(stored(t::fa_prijate_m, f::prikaz), ElementsAre("1", "0", "1"));
}

TEST_F(Banking, ASingleOrderInAnotherCurrencyIsNeitherExportedNorPrinted)
{
    // An order of 12,30 EUR went out as 12,30 Kč.
    const QString path = firm.scratch("prikaz.txt");
    putFile(path, "earlier");
    singleOrder("mena", "EUR");
    const Message refusal = refusedExport(path, "prikaz_export_mena");
    EXPECT_THAT(refusal.text.toStdString(), HasSubstr("Položka 1 je v měně EUR: 12,30 EUR."));
    user.press("Esc");

    user.press("Ctrl+P");
    EXPECT_THAT(user.answer(Button::Storno).text.toStdString(), HasSubstr("Příkaz nebyl vytištěn."));
    EXPECT_EQ(user.formName(), "prikaz");
}

TEST_F(Banking, AnOrderInCrownsIsNotExportedFromAnAccountInAnotherCurrency)
{
    // The file carries 500,50 without its currency, and the bank reads it in that of the account that pays:
    // from an account in euros the supplier could be paid 500,50 EUR.
    db().exec("UPDATE druhdokladu SET mena = 'EUR' WHERE kod = 'B'");
    const QString path = firm.scratch("prikaz.kpc");
    putFile(path, "earlier");
    user.open("prikaz_hromadny");
    user.press("Space");
    Message refusal = refusedExport(path, "prikaz_export_mena_uctu");
    EXPECT_THAT(refusal.text.toStdString(),
                HasSubstr("Bankovní řada B vede účet v měně EUR. Tuzemský příkaz nese jen částky bez měny"));
    EXPECT_THAT(refusal.text.toStdString(), HasSubstr("Vyberte bankovní řadu účtu v CZK."));
    user.press("Esc");
    EXPECT_THAT(stored(t::fa_prijate_m, f::prikaz), ElementsAre("1", "0"));
    user.press("Esc");

    // The firm's own currency, written or left empty, pays as before; so does the single order.
    for (const char* currency : {"CZK", ""}) {
        db().exec("UPDATE druhdokladu SET mena = ? WHERE kod = 'B'", QString(currency));
        singleOrder("variabilni", "5");
        user.click("davka");
        exportTo(path);
        EXPECT_THAT(contentOf(path).toStdString(), HasSubstr(" 000000001230 0000000005 0800")) << currency;
        user.press("Esc");
    }
}

TEST_F(Banking, AnOrderIsNotExportedWithoutTheDaysThatItsDefinitionWrites)
{
    // Cleared, the due date went out as blanks where the bank reads the day to pay on.
    const QString path = firm.scratch("prikaz.kpc");
    putFile(path, "earlier");
    singleOrder("variabilni", "5");
    user.fill("splatno", "");
    Message refusal = refusedExport(path, "prikaz_export_bez_data");
    EXPECT_THAT(refusal.text.toStdString(),
                HasSubstr("Příkaz nemá datum splatnosti, které předpis zapisuje: banka by místo něj přečetla "
                          "mezery. Doplňte ho v příkazu."));
    user.press("Esc");
    user.fill("splatno", "20.6.2026");
    user.fill("vystaveno", "");
    refusal = refusedExport(path, "prikaz_export_bez_vystaveni");
    EXPECT_THAT(refusal.text.toStdString(), HasSubstr("Příkaz nemá datum vystavení, které předpis zapisuje"));
    user.press("Esc");

    // A definition that writes no date needs none.
    putFile(context.pathdata + "/BezData.exp",
            toCp1250("{tělo}\nUcetPrijemce\n\"/\"\nKodBankyPrijemce(4, L0)\n\" \"\nCastkaKc\n\".\"\n"
                     "CastkaHal\nCRLF"));
    user.click("davka");
    user.fill("PREDPIS1", "BezData");
    user.click("Export");
    EXPECT_EQ(contentOf(path).toStdString(), "192000145399/0800 12.30\r\n");
}

TEST_F(Banking, AnOrderIsNotExportedToTheAccountThatPaysIt)
{
    // The supplier's account typed as the firm's own, with its zeros: the item paid nobody.
    db().exec("UPDATE adresar SET cis_uctu = '000000-1234567899', kod_banky = 100");
    const QString path = firm.scratch("prikaz.kpc");
    putFile(path, "earlier");
    user.open("prikaz_hromadny");
    user.press("Space");
    const Message refusal = refusedExport(path, "prikaz_export_vlastni_ucet");
    EXPECT_THAT(
        refusal.text.toStdString(),
        HasSubstr("Položka 1 (FP 126 00001, Alfa) platí na účet 1234567899/0100, ze kterého se platí v "
                  "bankovní řadě B. Opravte číslo účtu příjemce"));
    user.press("Esc");
    user.press("Esc");

    // The same number at another bank is another account.
    db().exec("UPDATE adresar SET kod_banky = 800");
    user.open("prikaz_hromadny");
    user.click("davka");
    exportTo(path);
    EXPECT_THAT(contentOf(path).toStdString(),
                HasSubstr("\r\n000000-1234567899 000000050050 0000000077 0800"));

    db().exec("UPDATE adresar SET kod_banky = 100");
    singleOrder("variabilni", "5");
    EXPECT_THAT(refusedExport(path, "prikaz_export_vlastni_ucet_prikazu").text.toStdString(),
                HasSubstr("Položka 1 platí na účet 1234567899/0100, ze kterého se platí v bankovní řadě B. "
                          "Opravte číslo účtu příjemce v příkazu."));
}

TEST_F(Banking, AnOrderIsNotExportedWithASymbolThatABankReadsAsOtherFields)
{
    // The symbol "1 03000558" went out as "1 03000558 08000308", which a bank reads as the symbol 1, the
    // bank 0300 and the constant symbol 0558: the payment went to 19-2000145399/0300 instead of /0800.
    const QString path = firm.scratch("prikaz.kpc");
    putFile(path, "earlier");
    db().exec("UPDATE fa_prijate_m SET variabilni = '1 03000558' WHERE variabilni = '77'");
    user.open("prikaz_hromadny");
    user.press("Space");
    const Message refusal = refusedExport(path, "prikaz_export_symbol");
    EXPECT_THAT(refusal.text.toStdString(),
                HasSubstr("Variabilní symbol „1 03000558“ u položky 1 (FP 126 00001, Alfa) nelze zapsat"));
    user.press("Esc");
    user.press("Esc");

    // The specific symbol "12 34" went out as 12 and a message "34".
    singleOrder("specificky", "12 34");
    EXPECT_THAT(refusedExport(path, "prikaz_export_specificky").text.toStdString(),
                HasSubstr("Specifický symbol „12 34“ u položky 1 nelze zapsat"));
}

TEST_F(Banking, AnOrderIsNotExportedToAnAccountWithABlankOrThatFailsTheBanksCheck)
{
    // Stored in the address book after its question, "2000145399 0800" went out as 002000-1453990800.
    const QString path = firm.scratch("prikaz.kpc");
    putFile(path, "earlier");
    user.open("adresar");
    user.press("Ctrl+E");
    user.fill("cis_uctu", "2000145399 0800");
    EXPECT_EQ(user.answer(Button::Ano).text, "Špatně zadané číslo účtu.\nChcete jej přesto uložit?");
    user.click("Uložit");
    ASSERT_EQ(db().scalar<QString>("SELECT cis_uctu FROM adresar"), "2000145399 0800");
    user.press("Esc");
    user.open("prikaz_hromadny");
    user.press("Space");
    Message refusal = refusedExport(path, "prikaz_export_mezera");
    EXPECT_THAT(refusal.text.toStdString(), HasSubstr("Číslo účtu příjemce „2000145399 0800“ u položky 1 "
                                                      "(FP 126 00001, Alfa) má mezi číslicemi mezeru"));
    EXPECT_THAT(refusal.text.toStdString(), HasSubstr("Zadejte ho v jeho vlastním poli."));
    user.press("Esc");
    user.press("Esc");

    // The series' own account, which the statement import reads as a number and a bank code.
    db().exec("UPDATE adresar SET cis_uctu = '19-2000145399'");
    db().exec("UPDATE druhdokladu SET cislo_uctu = '1234567899 0100' WHERE kod = 'B'");
    user.open("prikaz_hromadny");
    refusal = refusedExport(path, "prikaz_export_mezera_platce");
    EXPECT_THAT(refusal.text.toStdString(),
                HasSubstr("Číslo vašeho účtu „1234567899 0100“ v bankovní řadě B má mezi číslicemi mezeru"));
    user.press("Esc");
    user.press("Esc");

    // A digit mistyped, kept after the question, is found by the check that banks apply.
    db().exec("UPDATE druhdokladu SET cislo_uctu = '1234567899' WHERE kod = 'B'");
    singleOrder("cis_uctu", "19-2000145398");
    const Message asked = user.answer(Button::Ano);
    EXPECT_EQ(asked.text, "Špatně zadané číslo účtu.\nChcete jej přesto uložit?");
    EXPECT_EQ(asked.expanded, "Číslo účtu „2000145398“ neprojde kontrolou modulo 11, kterou banky čísla účtů "
                              "ověřují: nejspíš je v něm překlep nebo přehozené číslice.");
    EXPECT_THAT(refusedExport(path, "prikaz_export_modulo").text.toStdString(),
                HasSubstr("Číslo účtu příjemce „19-2000145398“ u položky 1 neprojde kontrolou modulo 11"));
}

TEST_F(Banking, AnOrderIsNotExportedFromASeriesWithoutAnAccountNorToAnAccountThatItsDashChanges)
{
    // A bank series whose account was never filled in paid from 000000-0000000000 at the bank 0100.
    const QString path = firm.scratch("prikaz.kpc");
    putFile(path, "earlier");
    db().exec("UPDATE druhdokladu SET cislo_uctu = '' WHERE kod = 'B'");
    user.open("prikaz_hromadny");
    user.press("Space");
    const Message refusal = refusedExport(path, "prikaz_export_bez_uctu_platce");
    EXPECT_THAT(
        refusal.text.toStdString(),
        HasSubstr("Bankovní řada B nemá číslo vašeho účtu, ze kterého se platí. Doplňte ho u bankovní "
                  "řady v číselníku Druhy dokladů. Soubor příkazu nebyl zapsán."));
    user.press("Esc");
    user.press("Esc");
    EXPECT_THAT(stored(t::fa_prijate_m, f::prikaz), ElementsAre("1", "0"));

    // "19-1003", which the account check takes without a question, went out as 000000-0000191003.
    db().exec("UPDATE druhdokladu SET cislo_uctu = '1234567899' WHERE kod = 'B'");
    singleOrder("cis_uctu", "19-1003");
    EXPECT_EQ(user.formName(), "prikaz");
    EXPECT_THAT(refusedExport(path, "prikaz_export_pomlcka").text.toStdString(),
                HasSubstr("Číslo účtu příjemce „19-1003“ u položky 1 nelze zapsat: za pomlčkou stojí jen "
                          "„1003“, což může být číslo účtu i kód banky."));
}

TEST_F(Banking, AnOrderIsNotExportedWithAnItemOfNothing)
{
    // Each went out as an item of 000000000000, which a bank refuses, and some banks the whole file with it.
    const QString path = firm.scratch("prikaz.kpc");
    putFile(path, "earlier");
    user.open("prikaz_hromadny");
    user.press("Space Down Space");
    user.run([&] { user.grid().nastfocus(f::uhradit); });
    user.type("0\n");
    Message refusal = refusedExport(path, "prikaz_export_nula");
    EXPECT_THAT(
        refusal.text.toStdString(),
        HasSubstr("Položka 2 (FP 126 00002, Alfa) nemá co uhradit: její částka je 0,00. Příkaz k úhradě "
                  "platí jen kladné částky"));
    user.press("Esc");
    user.press("Esc");
    EXPECT_THAT(stored(t::fa_prijate_m, f::prikaz), ElementsAre("1", "1"));

    // A remainder under half a heller, as a payment in another currency may leave it.
    db().exec("UPDATE fa_prijate_m SET zustatek = 40 WHERE variabilni = '78'");
    user.open("prikaz_hromadny");
    refusal = refusedExport(path, "prikaz_export_zbytek");
    EXPECT_THAT(
        refusal.text.toStdString(),
        HasSubstr("Položka 2 (FP 126 00002, Alfa) nemá co uhradit: její částka je 0,004, na haléře 0,00."));
    user.press("Esc");
    user.press("Esc");

    user.open("prikaz");
    user.fill("firma", "Alfa");
    EXPECT_THAT(refusedExport(path, "prikaz_export_nula_jednotlivy").text.toStdString(),
                HasSubstr("Položka 1 nemá co uhradit: její částka je 0,00. Příkaz k úhradě platí jen kladné "
                          "částky: doplňte ji. Soubor příkazu nebyl zapsán."));
}

TEST_F(Banking, AnOrderIsNotExportedToABankThatIsNoneOrClosed)
{
    // The address book keeps 1234 after its pick list, and the order went out to a bank that does not exist.
    const QString path = firm.scratch("prikaz.kpc");
    putFile(path, "earlier");
    db().exec("UPDATE adresar SET kod_banky = 1234");
    user.open("prikaz_hromadny");
    user.press("Space");
    Message refusal = refusedExport(path, "prikaz_export_neznama_banka");
    EXPECT_THAT(
        refusal.text.toStdString(),
        HasSubstr("Kód banky 1234 příjemce u položky 1 (FP 126 00001, Alfa) není v číselníku Bankovní "
                  "směrové kódy"));
    user.press("Esc");
    user.press("Esc");
    // The single order takes the code from the address book, and is mended in itself.
    singleOrder("variabilni", "5");
    EXPECT_THAT(
        refusedExport(path, "prikaz_export_neznama_banka_jednotlivy").text.toStdString(),
        HasSubstr("Kód banky 1234 příjemce u položky 1 není v číselníku Bankovní směrové kódy. Opravte "
                  "kód banky v příkazu. Soubor příkazu nebyl zapsán."));
    user.press("Esc");
    user.press("Esc");

    // A firm of older data keeps Equa bank in its list, closed; a new firm has no such bank at all.
    db().exec("INSERT INTO banky (kod, popis, swift, uzavreno) VALUES (6100, 'Equa bank', 'EQBKCZPP', 1)");
    db().exec("UPDATE adresar SET kod_banky = 800");
    db().exec("UPDATE fa_prijate_m SET cis_uctu = '19-2000145399', kod_banky = 6100 WHERE variabilni = '77'");
    user.open("prikaz_hromadny");
    refusal = refusedExport(path, "prikaz_export_uzavrena_banka");
    EXPECT_THAT(refusal.text.toStdString(),
                HasSubstr("Banka 6100 (Equa bank) příjemce u položky 1 (FP 126 00001, Alfa) je v číselníku "
                          "Bankovní směrové kódy uzavřená"));
    user.press("Esc");
    user.press("Esc");
    EXPECT_THAT(stored(t::fa_prijate_m, f::prikaz), ElementsAre("1", "0"));

    // Nor does a single order pay from a bank that is gone.
    db().exec("UPDATE druhdokladu SET kod_banky = 2400 WHERE kod = 'B'");
    singleOrder("variabilni", "5");
    EXPECT_THAT(refusedExport(path, "prikaz_export_banka_platce").text.toStdString(),
                HasSubstr("Kód banky 2400 vašeho účtu v bankovní řadě B není v číselníku Bankovní směrové "
                          "kódy"));
}

TEST_F(Banking, AnInvoiceWithOnlyAnIbanIsToldSoAndAnAccountFilledWithZerosIsPaid)
{
    const QString path = firm.scratch("prikaz.kpc");
    putFile(path, "earlier");
    db().exec("UPDATE fa_prijate_m SET cis_uctu = '', kod_banky = 0, iban = 'CZ6508000000192000145399' "
              "WHERE variabilni = '77'");
    user.open("prikaz_hromadny");
    user.press("Space");
    const Message refusal = refusedExport(path, "prikaz_export_iban");
    EXPECT_THAT(refusal.text.toStdString(),
                HasSubstr("Položka 1 (FP 126 00001, Alfa) nemá číslo účtu příjemce, doklad má jen IBAN "
                          "CZ6508000000192000145399. Ten tuzemský příkaz nenese"));
    user.press("Esc");
    user.press("Esc");

    // Zeros beyond the width of the prefix and of the number: the address book asked whether to keep it,
    // and the export refused it as too long, though it is the account 19-2000145399.
    db().exec("UPDATE fa_prijate_m SET iban = ''");
    user.open("adresar");
    user.press("Ctrl+E");
    user.fill("cis_uctu", "0000019-02000145399");
    user.click("Uložit");
    ASSERT_EQ(user.formName(), "adresar") << user.message().text.toStdString();
    user.press("Esc");
    user.open("prikaz_hromadny");
    user.press("Down Space");
    user.click("davka");
    exportTo(path);
    EXPECT_THAT(contentOf(path).toStdString(),
                HasSubstr("\r\n000019-2000145399 000000050050 0000000077 08000308 0000000000\r\n"));
}

TEST_F(Banking, ASymbolOfElevenDigitsIsToldAtItsBox)
{
    // The eleventh digit was refused without a word, and the order went out with ten digits of another
    // symbol.
    user.open("prikaz");
    user.fill("variabilni", "12345678901");
    EXPECT_EQ(user.notice(), "Do pole „Variabilní symbol“ se vejde nejvýše 10 znaků.");
    user.snapshot("prikaz_dlouhy_symbol");
    user.fill("specificky", "98765432109");
    EXPECT_EQ(user.notice(), "Do pole „Specif.symbol“ se vejde nejvýše 10 znaků.");
    user.press("Esc");

    // And so in the specific symbol of a received invoice.
    user.open("fa_prijate");
    user.press("Ctrl+E");
    QApplication::clipboard()->setText("12345678901");
    user.focus("specificky");
    user.press("Ctrl+A Ctrl+V");
    EXPECT_EQ(user.notice(), "Do pole „Spec.s.“ se vejde nejvýše 10 znaků: číslo 12345678901 má 11 číslic a "
                             "zkrácené by bylo jiné, proto se nevložilo.");
    user.snapshot("fa_prijate_dlouhy_symbol");
    EXPECT_EQ(user.text("specificky"), "");
}

TEST_F(Banking, AnOrderIsExportedUnderADefinitionSavedInUtf8)
{
    // Read as code page 1250, the definition had no body "{tělo}", and its literal went out garbled.
    const QString path = firm.scratch("prikaz.txt");
    putFile(
        context.pathdata + "/ABO.exp",
        "\xef\xbb\xbf"
            + QString(";Příkaz v UTF-8\r\n{tělo}\r\n\"Úhrada \"\r\nCastkaKc(6, L0)\r\nCastkaHal\r\n\" \"\r\n"
                      "UcetPrijemce(16, L0)\r\nKodBankyPrijemce(4, L0)\r\nCRLF")
                  .toUtf8());
    user.open("prikaz_hromadny");
    user.press("Space");
    user.click("davka");
    EXPECT_EQ(user.text("PREDPIS1"), "ABO – Příkaz v UTF-8");
    exportTo(path);
    EXPECT_EQ(readFile(path), toCp1250("ÚHRADA 00050050 00001920001453990800\r\n"));

    // Damaged in its third line, the UTF-8 would go to the bank as other letters.
    QByteArray damaged =
        QString(";Příkaz v UTF-8\r\n{tělo}\r\n\"Úhrada \"\r\nCastkaKc(6, L0)\r\nCRLF").toUtf8();
    damaged.insert(damaged.indexOf("Úhrada") + 2, '\xc4');
    putFile(context.pathdata + "/ABO.exp", damaged);
    user.press("Space Space");
    const Message refusal = refusedExport(path, "prikaz_export_utf8");
    EXPECT_THAT(refusal.text.toStdString(), HasSubstr("jeho řádek 3 v něm není platný text"));
}

TEST_F(Banking, TheProposalKeepsItsExportButtonInANarrowWindow)
{
    db().exec("UPDATE druhdokladu SET popis = 'Komerční banka, běžný účet' WHERE kod = 'B'");
    user.open("prikaz_hromadny");
    user.resize(790, 500);
    const QWidget& button = *window.findChild<QWidget*>("davka");
    EXPECT_TRUE(window.rect().contains(QRect(button.mapTo(&window, QPoint()), button.size())));
}

TEST_F(Banking, AnOrderThatWasNotMadeMarksNothing)
{
    const QString path = firm.scratch("prikaz.kpc");
    putFile(path, "earlier");
    user.open("prikaz_hromadny");
    user.press("Space Ctrl+P");
    ASSERT_EQ(user.formName(), "tisk");
    user.run([&] { user.form().cancel(); });

    putFile(context.pathdata + "/ABO.exp", toCp1250("{tělo}\nCastkaKc\n{patička}\nNeco"));
    user.click("davka");
    user.click("Export");
    EXPECT_EQ(user.answer(Button::Storno).text, "Adresář neexistuje!");
    exportTo(path);
    EXPECT_EQ(user.answer(Button::Storno).footer, "NECO");
    EXPECT_EQ(contentOf(path), "earlier");

    QFile::remove(path);
    QDir().mkdir(path);
    user.fill("PREDPIS1", "CSV – Text oddělený čárkami (CSV)");
    user.click("Export");
    EXPECT_EQ(user.answer(Button::Storno).instruction, "Chyba exportu.");
    user.press("Esc");
    EXPECT_THAT(stored(t::fa_prijate_m, f::prikaz), ElementsAre("1", "0"));

    user.press("Down Space Esc");
    EXPECT_THAT(stored(t::fa_prijate_m, f::prikaz), ElementsAre("1", "1"));
}

TEST_F(Banking, PrintingAnOrderMarksItsRows)
{
    settisk(firm.settings, {.filename = firm.scratch("")});
    user.open("prikaz_hromadny");
    user.press("Down Space Ctrl+P");
    user.click("PDF");
    user.click("Zobrazit PDF soubor");
    user.press("Alt+D");
    user.answer(Button::OK);
    EXPECT_THAT(stored(t::fa_prijate_m, f::prikaz), ElementsAre("0", "2"));
    EXPECT_FALSE(user.form().ecmd(Command::tcmdprint));
}

TEST_F(Banking, AnEditedInvoiceIsPaidToItsNewAccount)
{
    user.open("prikaz_hromadny");
    user.press("Space Ctrl+E");
    user.fill("cis_uctu", "1234567899");
    user.click("Uložit");
    ASSERT_EQ(user.formName(), "prikaz_hromadny") << user.message().text.toStdString();
    EXPECT_THAT(shown(f::cis_uctu), ElementsAre("1234567899", "19-2000145399"));
    EXPECT_THAT(shown(f::prikaz), ElementsAre("1", "0"));
}

TEST_F(Banking, ASingleOrderTakesThePartnersAccount)
{
    user.open("prikaz");
    user.press("Ctrl+P");
    EXPECT_EQ(user.answer(Button::Storno).text, "Není zadán Dodavatel.");
    user.fill("firma", "Alfa");
    user.fill("castka", "12,30");
    user.fill("variabilni", "5");
    user.snapshot("prikaz");
    user.click("davka");
    // The status bar describes the definition chosen, not the one that was there when the box was entered.
    user.focus("PREDPIS1");
    EXPECT_EQ(user.text("PREDPIS1"), "ABO – Hromadný příkaz ve formátu ABO (KPC)");
    user.press("Down");
    EXPECT_EQ(user.text("PREDPIS1"), "CSV – Text oddělený čárkami (CSV)");
    EXPECT_EQ(window.findChild<QLabel*>("statusMessage")->text(), "Text oddělený čárkami (CSV)");
    exportTo(firm.scratch("prikaz.txt"));
    EXPECT_EQ(contentOf(firm.scratch("prikaz.txt")).split('\n').value(1),
              "16.06.2026,\"000000-1234567899\",\"000019-2000145399\",0800,12.30,\"5\",0000,\"\",\"\"\r");
    EXPECT_EQ(user.formName(), "prikaz");
}

TEST_F(Banking, ASingleOrderWithoutAPayeeNameKeepsTheNamesPlaces)
{
    // The single order hands the export no payee name; a name of ten places that wrote nothing would put
    // the account where the name should stand.
    // Without the prefix, the account 19-2000145399 went out as 2000145399.
    putFile(context.pathdata + "/Pevny.exp",
            toCp1250("{tělo}\nNazevPrijemce(10)\nUcetPrijemce2(10, L0)\n\"|\"(2)\nKodBankyPrijemce(4, L0)\n"
                     "CastkaKc(6, L0)\nCastkaHal(2, L0)\nCRLF"));
    putFile(firm.scratch("prikaz.txt"), "earlier");
    user.open("prikaz");
    user.fill("firma", "Alfa");
    user.fill("castka", "12,30");
    user.click("davka");
    user.fill("PREDPIS1", "Pevny");
    exportTo(firm.scratch("prikaz.txt"));
    EXPECT_THAT(user.answer(Button::Storno).text.toStdString(),
                HasSubstr("z účtu příjemce „19-2000145399“ u položky 1 jen číslo účtu 2000145399 bez "
                          "předčíslí 19, takže by banka platila na účet 2000145399."));
    EXPECT_EQ(contentOf(firm.scratch("prikaz.txt")), "earlier");
    user.press("Esc");

    putFile(context.pathdata + "/Pevny.exp",
            toCp1250("{tělo}\nNazevPrijemce(10)\nUcetPrijemce1(6, L0)\nUcetPrijemce2(10, L0)\n\"|\"(2)\n"
                     "KodBankyPrijemce(4, L0)\nCastkaKc(6, L0)\nCastkaHal(2, L0)\nCRLF"));
    user.click("davka");
    user.fill("PREDPIS1", "Pevny");
    user.click("Export");
    EXPECT_EQ(contentOf(firm.scratch("prikaz.txt")),
              QByteArray(10, ' ') + "0000192000145399||" + "0800" + "000012" + "30" + "\r\n");
    EXPECT_EQ(user.formName(), "prikaz");
}

TEST_F(Banking, ALineLeavesTheCalendarButNotTheBooks)
{
    user.open("platebnikalendar");
    user.snapshot("platebnikalendar");
    user.run([&] { user.form().tcmd(Command::tcmddelete); });
    EXPECT_EQ(user.answer(Button::Storno).text, "Tento řádek nelze vymazat.");
    user.press("Ctrl+E");
    EXPECT_EQ(user.answer(Button::Storno).instruction, "Doklad nebyl nalezen");

    user.press("Down Down Down Down");
    user.run([&] { user.form().tcmd(Command::tcmddelete); });
    EXPECT_EQ(user.grid().rows().back()[f::zustatek], 1111);
    EXPECT_EQ(firm.count(t::fa_prijate_m), 2);
    user.press("Ctrl+End Ctrl+E");
    EXPECT_EQ(user.formName(), "fa_vydane_edit");
}

TEST_F(Banking, ACalendarOfTwoCurrenciesRunsInCrownsAndShowsEachLinesCurrency)
{
    // 40 euros at 25 crowns: in the currency's column 1 210 + 40 - 500,50 - 99 made a balance of nothing.
    storeDocument(
        context, kinds::fa_vydane,
        make(kinds::fa_vydane,
             "doklad=FV|odberatel=1|ucet=311010|vystaveno=2026-06-01|druh=F|firma1=Beta|mena=EUR|kurz=25|"
             "kurzcz=1|povinost=2026-06-01|splatnost=2026-06-30|celkem=40|celkemcz=1000",
             {"id=1|text=Práce|ucet=602010|zaklad=40|zakladcz=1000|celkem=40|celkemcz=1000"}));
    user.open("platebnikalendar");
    user.snapshot("platebnikalendar-meny");
    const Grid& grid = user.grid();
    EXPECT_EQ(grid.rows().back()[f::zustatekcz], *Decimal::parse(u"1610.50"));
    EXPECT_EQ(grid.rows().back()[f::zustatek], 0);
    for (const AnyField& shown : std::initializer_list<AnyField>{f::mena, f::zustatekcz, f::bezcz})
        EXPECT_FALSE(grid.isColumnHidden(grid.sloupec(shown))) << shown.name().toStdString();
    for (const AnyField& hidden : std::initializer_list<AnyField>{f::zustatek, f::bez})
        EXPECT_TRUE(grid.isColumnHidden(grid.sloupec(hidden))) << hidden.name().toStdString();
}

TEST_F(Banking, AnotherDateEmptiesTheUnbalancedItemsUntilTheyAreComputed)
{
    user.open("salda");
    user.snapshot("salda");
    EXPECT_EQ(user.grid().rows().size(), 3u);
    user.fill("datum", "1.6.2026");
    EXPECT_FALSE(user.form().ecmd(Command::tcmdprint));
    user.click("Výpočet");
    user.press("Ctrl+E");
    EXPECT_EQ(user.formName(), "fa_prijate_edit");
}

} // namespace
} // namespace zepo
