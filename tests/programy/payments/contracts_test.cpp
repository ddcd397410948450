/*
 * Checks how the instalments of a payment contract are entered, repeated, saved, posted and paid.
 * One fixture edits a contract object directly, lets a save pass or name what stopped it, and then
 * reads the tables; the other types the same work into the forms. Payments are stored as bank
 * documents and reach the contract through a pairing text made of series and number, plus the
 * symbol of the instalment.
 */
#include "core/document_store.h"
#include "programy/documents/posting_preview.h"
#include "programy/framework/grid.h"
#include "programy/payments/contract.h"
#include "tests/support/books.h"
#include "tests/support/program.h"

namespace zepo {
namespace {

using Unit = Repetition::Unit;

const QString debit = "doklad=B|k_d=D|datum=2026-06-10|ucet=221010";

// The pairing is fixed to the contract numbered 12600001 in the series SPL, so a test must have
// saved that contract first; the symbol picks the instalment. The last argument fills both %3
// places, the amount and its value in crowns.
QString payment(int id, const QString& symbol, int amount)
{
    return QString("id=%1|parovano=XSPL12600001|ucet=379010|variabilni=%2|celkem=%3|celkemcz=%3")
        .arg(id)
        .arg(symbol)
        .arg(amount);
}

QStringList dueDates(const Records& rows)
{
    QStringList dates;
    for (const Record& row : rows)
        dates << formatDate(row[f::splatnost]);
    return dates;
}

struct Contracts : testing::Test, Books {
    explicit Contracts(Mode mode = DoubleEntry) : Books(mode)
    {
        context.oschook.platcedph = 2;
        contract.nacti(OpenMode::New);
        contract.enter(f::doklad, "SPL")
            .enter(f::dodavatel, 1)
            .enter(f::konst_symb, 308)
            .enter(f::text, "Pila");
    }

    int addInstalment(QDate due, const QString& symbol, Money base = 1000)
    {
        // A new contract starts with one blank row, which the first instalment takes over, so two
        // calls return 0 and 1. Index 0 is right only while the blank row is the sole one.
        const int row = isBlankRow(contract.rows.back()) ? 0 : contract.appendRow();
        contract.enter(row, f::splatnost, due)
            .enter(row, f::variabilni, symbol)
            .enter(row, f::zakladcz, base);
        if (context.isDoubleEntry())
            contract.enter(row, f::ucet, "518010");
        return row;
    }
    /// "saved", or the message and the field at which the save stopped.
    QString outcome()
    {
        const std::optional<Refusal> refusal = contract.save();
        return refusal ? dialogue.last().text + " " + refusal->field.value().name() : "saved";
    }
    void reopen(OpenMode mode = OpenMode::Edit) { contract.nacti(mode, contract.key()); }

    Contract contract{context};
};

struct ContractsInTaxRecords : Contracts {
    ContractsInTaxRecords() : Contracts(TaxRecords) {}
};

TEST_F(Contracts, RepeatsCountFromThePatternAndAreNotOrderedYet)
{
    addInstalment({2028, 1, 31}, "1");
    contract.rows[0].set(f::prikaz, 2);
    contract.appendRow();
    // Three repeats by one month give 29.02., 31.03. and 30.04.: each is counted from 31.01., for
    // steps from the previous copy would stay on the 29th. The blank row appended above leaves
    // nothing behind, so row 1 is now 29.02.2028 and its yearly repeat falls on 28.02.2029.
    contract.opakovat(0, {3, 1, Unit::Mesic});
    contract.opakovat(1, {1, 1, Unit::Rok});
    contract.opakovat(0, {2, 10, Unit::Den});
    EXPECT_THAT(dueDates(contract.rows), ElementsAre("31.01.2028", "29.02.2028", "31.03.2028", "30.04.2028",
                                                     "28.02.2029", "10.02.2028", "20.02.2028"));
    // The mark 2 set on the pattern is not copied; the total below counts seven rows of 1000.
    EXPECT_THAT(show(contract.rows, {f::prikaz}), ElementsAre("2", "0", "0", "0", "0", "0", "0"));
    EXPECT_EQ(contract.head[f::celkemcz], 7000);
    EXPECT_EQ(outcome(), "Duplicitní variabilní symbol. variabilni");
}

TEST_F(Contracts, TwoInstalmentsThatABankPaysUnderOneSymbolAreOneSymbol)
{
    // A bank writes "0001" as 1, so an order of each would pay both under one symbol.
    addInstalment({2027, 1, 20}, "1");
    addInstalment({2027, 2, 20}, "0001");
    EXPECT_EQ(outcome(), "Duplicitní variabilní symbol. variabilni");
    contract.enter(1, f::variabilni, "0002");
    EXPECT_NE(outcome(), "Duplicitní variabilní symbol. variabilni");
}

TEST_F(Contracts, EveryInstalmentIsCheckedAndPostedOnItsDueDate)
{
    EXPECT_EQ(outcome(), "Chybí variabilní symbol. variabilni");
    addInstalment({2027, 1, 20}, "2");
    const int row = addInstalment({}, "1", 100.50_d);
    EXPECT_EQ(outcome(), "Chybí datum. splatnost");
    contract.enter(row, f::splatnost, QDate(2026, 12, 20)).enter(row, f::dph_proc, 21);
    EXPECT_EQ(outcome(), "Není zadán účet pro částku DPH. ucet_dph");
    contract.enter(row, f::dphcz, 0);
    EXPECT_EQ(outcome(), "Sazba DPH je nenulová a není zadána částka DPH. dphcz");
    // Entering the base again works the VAT out anew: 21 % of 100.50 is 21.105, rounded to 21.11.
    contract.enter(row, f::zakladcz, 100.50_d).enter(row, f::ucet_dph, "343020");
    // Once the books have a centre, the save asks the contract for one.
    add(t::strediska, "kod=A");
    EXPECT_TRUE(outcome().endsWith(" stredisko"));
    contract.enter(f::stredisko, "A");

    // Turnovers are summed per account over both instalments: 1000 + 100.50 of base, 21.11 of VAT
    // and 1121.61 owed.
    EXPECT_THAT(show(contractTurnovers(contract), {f::ucet, f::castka_md, f::castka_dal, f::stredisko}),
                ElementsAre("343020|21.11|0|A", "379010|0|1121.61|A", "518010|1100.5|0|A"));
    ASSERT_EQ(outcome(), "saved");
    EXPECT_THAT(list(t::denik, {f::madati, f::dal, f::castkacz, f::variabilni}),
                ElementsAre("518010|379010|100.5|1", "343020|379010|21.11|1", "518010|379010|1000|2"));
    EXPECT_THAT(list(t::denik, {f::variabilni}, "datum = '2027-01-20'"), ElementsAre("2"));
}

TEST_F(Contracts, PaymentsStayWithTheirInstalmentsWhenTheSeriesChanges)
{
    for (int month = 1; month <= 3; ++month)
        addInstalment({2026, month, 20}, QString::number(month));
    ASSERT_EQ(outcome(), "saved");
    reopen();
    // Both payments go to symbol 2, which leaves 1000 - 1500 = -500; the overpayment stays there
    // and is not spread over the neighbours. The contract was loaded before this, so it learns of
    // them in aktualizovat.
    save(kinds::banka, debit, {payment(1, "2", 750), payment(2, "2", 750)});

    add(t::druhdokladu, "modul=X|kod=LS|cislovat_p=1|ucet=379010");
    contract.enter(f::doklad, "LS");
    contract.aktualizovat();
    EXPECT_THAT(show(contract.rows, {f::zustatekcz}), ElementsAre("1000", "-500", "1000"));
    EXPECT_EQ(contract.head[f::zustatekcz], 1500);

    // The save asks a yes or no question here, so the answer must be queued beforehand.
    dialogue.answer(Button::Ano);
    ASSERT_EQ(outcome(), "saved");
    EXPECT_EQ(dialogue.last().buttons, Buttons::AnoNe);
    EXPECT_THAT(list(t::leasing_r, {f::zustatekcz}), ElementsAre("1000", "-500", "1000"));
    // The pairing text follows the contract into its new series: the kind X, the series padded to
    // three characters, then the number.
    EXPECT_THAT(list(t::banka_r, {f::parovano}), ElementsAre("XLS 12600001", "XLS 12600001"));
}

TEST_F(Contracts, ItIsEditableInTheYearsOfItsInstalmentsAndACopyNeedsNewSymbols)
{
    addInstalment({2028, 1, 20}, "1");
    ASSERT_EQ(outcome(), "saved");
    for (const int year : {2026, 2027, 2028}) {
        context.obdobirok = year;
        reopen();
        EXPECT_EQ(contract.isViewOnly(), year == 2027) << year;
    }
    reopen(OpenMode::Copy);
    EXPECT_EQ(show(contract.head, {f::cislo, f::firma1, f::celkemcz}), "0|Alfa|1000");
    EXPECT_EQ(outcome(), "Chybí variabilní symbol. variabilni");
}

TEST_F(ContractsInTaxRecords, ANonPayersVatBecomesBaseAndNothingIsPosted)
{
    contract.enter(addInstalment({2026, 7, 20}, "1"), f::dph_proc, 21);
    // Set after the VAT of 210 was worked out, so it is the save that folds it in: 1000 + 210 =
    // 1210, with rate and VAT cleared.
    context.oschook.platcedph = 1;
    ASSERT_EQ(outcome(), "saved");
    EXPECT_THAT(list(t::leasing_r, {f::zakladcz, f::dph_proc, f::dphcz, f::celkemcz}),
                ElementsAre("1210|0|0|1210"));
    EXPECT_THAT(journal(), IsEmpty());
}

struct ContractForms : testing::Test, Program {
    void run(Command command)
    {
        // A command that opens a question returns here with the question still open; the test
        // answers it next.
        user.run([&] { user.form().tcmd(command); });
    }
    void enterHead()
    {
        user.fill("doklad", "SPL");
        user.fill("dodavatel", "Alfa");
        user.fill("konst_symb", "308");
        user.fill("text", "Pásová pila");
    }
};

TEST_F(ContractForms, AScheduleIsTypedRepeatedPaidAndThenKept)
{
    db().insert(make(t::adresar, "cislo=1|firma=Alfa"));
    context.oschook.dalsinovy = 0;
    context.oschook.platcedph = 2;
    user.resize(1366, 720);
    user.open("leasingy");
    user.press("Ctrl+N");
    enterHead();
    user.press("Alt+V");
    EXPECT_EQ(user.answer(Button::Storno).text, "Chybí datum.");
    user.type("31.7.\tSplátka\t1000\t518010\t");
    user.run([&] { user.grid().nastfocus(f::variabilni); });
    user.type("1");
    user.press("Alt+V");
    user.fill("opakovani", "2");
    user.click("OK");
    user.type("2");
    user.press("Down");
    user.type("3");
    user.press("Alt+L");
    user.snapshot("leasingy_edit");
    for (const QString page : {"Fakturace", "Statistika", "Zaúčtování"}) {
        user.click(page);
        EXPECT_FALSE(user.isEnabled("Opakovat"));
        user.snapshot("leasingy_edit_" + page);
    }
    user.press("Alt+U");

    ASSERT_EQ(user.formName(), "leasingy");
    EXPECT_THAT(dueDates(user.control<Grid>("Grid2").rows()),
                ElementsAre("31.07.2026", "31.08.2026", "30.09.2026"));
    // The payment is stored without the forms, so the open list is refreshed before it is read:
    // 3000 - 400 = 2600.
    DocumentData paid =
        storeDocument(context, kinds::banka, make(kinds::banka, debit, {payment(1, "1", 400)}));
    user.run([&] { workspace.aktualizujPrehledy(); });
    EXPECT_EQ(user.grid().current()[f::zustatekcz], 2600);
    user.snapshot("leasingy");
    run(Command::tcmddelete);
    EXPECT_EQ(user.answer(Button::Storno).text, "Musíte zrušit úhradu v Bance.");

    removeDocument(context, kinds::banka, paid.head[f::spojeni]);
    run(Command::tcmddelete);
    user.answer(Button::Ano);
    // The union is empty only when both the journal and the instalments are.
    EXPECT_FALSE(db().exists("SELECT 1 FROM denik UNION ALL SELECT 1 FROM leasing_r"));
}

} // namespace
} // namespace zepo
