/*
 * Exercises the issued invoice without any window: fields are entered into the document, save()
 * either stores it or names the field where it stopped, and the tests then read the head, the
 * rows, the journal, the stock and the questions asked. The fixture begins a valid invoice before
 * each test, so a test changes only what it is about. Questions are raised inside enter(), nacti()
 * and save(), so their answers have to be queued before the call. Later tests load invoices from
 * delivery notes, orders and templates, let a second workstation interfere, and delete what was
 * saved.
 */
#include "core/stock.h"
#include "programy/documents/deletion.h"
#include "programy/documents/document_template.h"
#include "programy/documents/rounding.h"
#include "programy/documents/row_vat.h"
#include "tests/programy/invoices/invoicing.h"
#include "tests/support/show.h"

namespace zepo {
namespace {

using namespace invoicing;
using testing::ElementsAre;

// The constructor fills the code lists and begins an invoice, so each test starts with a filled
// head and one blank row.
struct IssuedInvoiceTest : testing::Test {
    explicit IssuedInvoiceTest(TestFirm::Mode mode = TestFirm::DoubleEntry) : firm(mode)
    {
        addCodeLists(firm.db());
        begin(invoice);
    }

    QString save() { return outcomeOf(invoice.save()); }
    qint64 key() const { return invoice.head[f::spojeni]; }
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on with the
    // document as it is.
    void saveAndReopen(OpenMode mode = OpenMode::Edit)
    {
        ASSERT_EQ(save(), "saved");
        invoice.nacti(mode, key());
    }
    void stockUp(const QString& zbozi, Decimal quantity)
    {
        ReceivedInvoice purchase(firm.context);
        begin(purchase);
        addGoods(purchase, zbozi, quantity);
        // save() returns a refusal or nothing, so false means that the purchase was stored.
        ASSERT_FALSE(purchase.save());
    }

    // Members are initialised in the order of their declaration: the invoice needs the firm's
    // context, and the two references need the invoice. Reordering them would bind to objects not
    // yet built.
    TestFirm firm;
    IssuedInvoice invoice{firm.context};
    Record& head = invoice.head;
    Records& rows = invoice.rows;
};

struct IssuedInvoiceInTaxRecords : IssuedInvoiceTest {
    IssuedInvoiceInTaxRecords() : IssuedInvoiceTest(TestFirm::TaxRecords) {}
};

TEST_F(IssuedInvoiceTest, IsNumberedPostedAndLogged)
{
    addService(invoice, 1000);
    // A blank row in the middle is dropped on saving, so the three remaining rows are numbered 1
    // to 3 without a gap.
    invoice.appendRow();
    invoice.enter(invoice.appendRow(), f::text, "Děkujeme");
    addService(invoice, 200.50_d, 12);

    ASSERT_EQ(save(), "saved");

    EXPECT_EQ(head[f::cislo], 12600001);
    // 1000 + 210 and 200.50 + 24.06.
    EXPECT_EQ(head[f::zustatek], 1434.56_d);
    EXPECT_EQ(head[f::splatnost], QDate(2026, 6, 29));
    EXPECT_EQ(head[f::mesto], "Brno");
    EXPECT_EQ(firm.db().scalar<QString>("SELECT group_concat(id) FROM fa_vydane_r"), "1,2,3");
    // Bases on the same account are posted as one line, while each VAT rate has an account of its
    // own.
    EXPECT_THAT(journal(firm.db()),
                ElementsAre("311010/602010 1200.5", "311010/343020 210", "311010/343010 24.06"));
    EXPECT_EQ(firm.count(t::event, "modul = 'Y' AND typ = 'N' AND popis = 'FV 12600001'"), 1);

    invoice.nacti(OpenMode::New);
    // The next new invoice takes over the series, the payment form and the account from the last
    // one, but not the customer.
    EXPECT_EQ(head[f::doklad] + head[f::forma_uhr] + head[f::ucet], "FVP311010");
    EXPECT_EQ(head[f::odberatel], 0);
}

TEST_F(IssuedInvoiceInTaxRecords, NeedsNoAccountsAndPostsNothing)
{
    addService(invoice, 1000);
    ASSERT_EQ(save(), "saved");
    EXPECT_EQ(head[f::ucet], "");
    // The balance is still kept in tax records; only the accounts and the journal lines are
    // absent.
    EXPECT_EQ(head[f::zustatekcz], 1210);
    EXPECT_EQ(firm.count(t::denik), 0);
}

TEST_F(IssuedInvoiceTest, GoodsBringNamePriceDiscountAndLocation)
{
    addGoods(invoice, "ZIDLE", 3);
    addGoods(invoice, "KNIHA", 0);

    EXPECT_EQ(rows[0][f::text] + "/" + rows[0][f::lokace], "Židle/HL");
    EXPECT_EQ(rows[0][f::zaklad], 2700) << "the customer's 10 %";
    EXPECT_EQ(rows[1][f::zaklad], 250) << "no discount on this card, and no quantity is one piece";
    // 21 % of 2700 is 567 and 12 % of 250 is 30.
    EXPECT_EQ(head[f::celkem], 2700 + 567 + 250 + 30);
}

TEST_F(IssuedInvoiceTest, TypedVatStaysAndTypedTotalIsSplit)
{
    // The computed VAT would be 21. The typed 21.40 must survive both the save and the reopening,
    // so the total is 121.40.
    invoice.enter(addService(invoice, 100), f::dph, 21.40_d);
    // A typed total replaces the base of 1: 242 / 1.21 = 200, with 42 of VAT.
    invoice.enter(addService(invoice, 1), f::celkem, 242);
    saveAndReopen();
    EXPECT_EQ(rows[0][f::celkem], 121.40_d);
    EXPECT_EQ(rows[1][f::kusova], 200);
}

TEST_F(IssuedInvoiceTest, AnotherCustomerBringsItsCurrencyAndTerms)
{
    // The answer is queued first, because entering a customer with another currency asks at once.
    firm.dialogue.answer(Button::Ano);
    invoice.enter(f::odberatel, weber).enter(f::vystaveno, QDate(2026, 7, 1));
    // The tax date moves with the date of issue, and the due date is counted from the new date: 1
    // July and 30 days.
    EXPECT_EQ(head[f::povinost], QDate(2026, 7, 1));
    EXPECT_EQ(head[f::splatnost], QDate(2026, 7, 31));

    // 0.10 × 25.125 and 0.02 × 25.125 round to 2.51 and 0.50; 0.24 at once would give 6.03.
    addService(invoice, 0.10_d);
    addService(invoice, 0.10_d);
    EXPECT_EQ(head[f::celkemcz], 6.02_d);
    // The card's price is in crowns: 250 / 25.125 is 9.95 euros after rounding.
    EXPECT_EQ(rows[addGoods(invoice, "KNIHA", 1)][f::kusova], 9.95_d);

    // Crowns are kept as an empty currency, so CZK reads back as an empty text.
    invoice.enter(f::mena, "CZK").enter(f::odberatel, weber);
    EXPECT_EQ(head[f::mena], "") << "the same customer again leaves the currency";
}

TEST_F(IssuedInvoiceTest, ChecksComeInOrder)
{
    invoice.nacti(OpenMode::New);
    // Spoils fields that a new invoice has filled in, so that save() has something to stop at for
    // each of them.
    head.set(f::druh, "").set(f::vystaveno, QDate(2025, 6, 15)).set(f::povinost, {}).set(f::splatnost, {});
    // Saves, expects the stop at the given field with its message, then repairs just that field.
    // It uses setValue and not enter(), so no other field gets filled along the way and the next
    // check is really reached.
    const auto mend = [&](const AnyField& field, const Value& value, const QString& text) {
        EXPECT_EQ(save(), field.name());
        EXPECT_EQ(firm.dialogue.last().text, text);
        head.setValue(field, value);
    };
    invoice.enter(0, f::zaklad, 100.20_d);

    mend(f::doklad, "FV", "Není zadán kód druhu dokladu (číselná řada).");
    mend(f::druh, "F", "Není zadán typ faktury.");
    mend(f::odberatel, novak, "Není zadán Odběratel.");
    mend(f::konst_symb, 308, "Není zadán konstantní symbol.");
    mend(f::forma_uhr, "H", "Není zadána forma úhrady.");
    mend(f::vystaveno, QDate(2026, 6, 15), "Datum dokladu nespadá do účetního období.");
    mend(f::povinost, QDate(2026, 6, 15), "Není zadáno datum zdanitelného plnění faktury.");
    mend(f::splatnost, QDate(2026, 6, 14), "Není zadáno datum splatnosti faktury.");
    // The due date is now one day before the issue date. This is a question and not a plain
    // refusal, and the answer No stops the save at the field.
    firm.dialogue.answer(Button::Ne);
    mend(f::splatnost, QDate(2026, 6, 15),
         "Datum splatnosti faktury je menší než datum vystavení.\nChcete pokračovat ?");
    // Payment form H means cash, and 100.20 is no multiple of 0.50.
    EXPECT_EQ(save(), "text of row 1") << "cash is paid in fifty hellers";

    // 100.50 passes the cash check, so the next one is reached: a row of type Z with a positive
    // amount.
    invoice.enter(0, f::zaklad, 100.50_d).enter(0, f::typ, "Z");
    firm.dialogue.answer(Button::Ne);
    EXPECT_EQ(save(), "zaklad of row 1") << "a deduction should be negative";
    invoice.enter(0, f::zaklad, -100.50_d);
    EXPECT_EQ(save(), "ucet of row 1");
    // None of the refused saves may leave a head behind.
    EXPECT_EQ(firm.count(t::fa_vydane_m), 0);
    invoice.enter(0, f::ucet, "324010");
    EXPECT_EQ(save(), "saved");
}

TEST_F(IssuedInvoiceTest, CreditNoteThatRaisesTheReceivableIsAskedAbout)
{
    const QString asked = "Dobropis se účtuje zápornou částkou.\nChcete ponechat částku kladnou ?";
    invoice.enter(f::druh, "D");
    // The rows come to -121 and 363, so the credit note would be 242 in the customer's debit.
    addService(invoice, -100);
    const int raising = addService(invoice, 300);
    firm.dialogue.answer(Button::Ne);
    EXPECT_EQ(save(), "zaklad of row 2") << "the row that raises the total";
    EXPECT_EQ(firm.dialogue.last().instruction, "Dobropis");
    EXPECT_EQ(firm.dialogue.last().text, asked);
    EXPECT_EQ(firm.count(t::fa_vydane_m), 0);

    invoice.enter(raising, f::zaklad, -300);
    // Counts the messages before saving, since a question nobody expected would show only as one
    // more message.
    const qsizetype before = firm.dialogue.messages.size();
    ASSERT_EQ(save(), "saved");
    EXPECT_EQ(firm.dialogue.messages.size(), before) << "a negative credit note is not asked about";
    // -121 and -363.
    EXPECT_EQ(head[f::zustatek], -484);

    // Kept positive on purpose, it is saved as it stands; an invoice for the same is not asked about.
    for (const char* druh : {"D", "F"}) {
        begin(invoice);
        invoice.enter(f::druh, druh);
        addService(invoice, 100);
        // Compared as string_view, because == on two char pointers compares addresses and not
        // text.
        if (druh == std::string_view("D"))
            firm.dialogue.answer(Button::Ano);
        // Hides the outer text of the same name; here it is the number of messages so far.
        const qsizetype asked = firm.dialogue.messages.size();
        EXPECT_EQ(save(), "saved") << druh;
        EXPECT_EQ(firm.dialogue.messages.size(), asked + (druh == std::string_view("D") ? 1 : 0)) << druh;
        EXPECT_EQ(head[f::zustatek], 121) << druh;
    }
}

TEST_F(IssuedInvoiceTest, OnlyCrownsPaidInCashAreRoundedToFiftyHellers)
{
    // 100,10 at 21 % is 121,12; 100,00 is 121,00.
    const struct {
        qint64 partner;
        const char* forma;
        Money base;
        const char* outcome;
    } cases[] = {
        {novak, "H", 100.10_d, "text of row 1"}, {novak, "S", 100.10_d, "text of row 1"},
        {novak, "P", 100.10_d, "saved"},         {novak, "H", 100, "saved"},
        {weber, "H", 100.10_d, "saved"},         {weber, "S", 100.10_d, "saved"},
    };
    for (const auto& c : cases) {
        // Starts afresh each time, so a refused case leaves nothing in the next one.
        begin(invoice);
        invoice.enter(f::vystaveno, QDate(2026, 7, 1));
        if (c.partner == weber)
            firm.dialogue.answer(Button::Ano);
        invoice.enter(f::odberatel, c.partner).enter(f::forma_uhr, c.forma);
        addService(invoice, c.base);
        EXPECT_EQ(save(), c.outcome) << c.partner << c.forma << c.base.toString().toStdString();
    }
    // Each of them in euros, booked at 25,125: 2 515,01 and 528,13.
    EXPECT_THAT(show(firm.db().select(t::fa_vydane_m, "mena = 'EUR'"), {f::celkem, f::celkemcz}),
                ElementsAre("121.12|3043.14", "121.12|3043.14"));
}

TEST_F(IssuedInvoiceTest, ARateOfEurosIsNoRateOfForints)
{
    // Opens an invoice, changes it to forints and expects both parts of the rate to be cleared and
    // the save to stop there.
    const auto inForints = [&](OpenMode mode, qint64 key = 0) {
        invoice.nacti(mode, key);
        invoice.enter(f::mena, "HUF");
        EXPECT_EQ(show(head, {f::kurz, f::kurzcz}), "0|0");
        EXPECT_EQ(save(), "kurz");
    };
    // A new invoice to Weber takes the rate of euros; forints have none in the list.
    invoice.enter(f::vystaveno, QDate(2026, 7, 1));
    firm.dialogue.answer(Button::Ano);
    invoice.enter(f::odberatel, weber);
    addService(invoice, 1000);
    ASSERT_EQ(head[f::kurz], 25.125_d);
    invoice.enter(f::mena, "HUF");
    EXPECT_EQ(firm.dialogue.last().text, "V agendě Měny nebyl nalezen kurs měny.");
    // Keeping 25.125 would book forints at the rate of euros, so a missing rate becomes 0 and
    // save() insists on one.
    EXPECT_EQ(head[f::kurz], 0);
    EXPECT_EQ(save(), "kurz");
    EXPECT_EQ(firm.dialogue.last().text,
              "Doklad v měně 'HUF' nelze uložit bez kursu.\nKurs zadejte na stránce Statistika.");

    // Listed, the forints' rate is offered; declined, it is not the euros' one either.
    firm.db().insert(Record(t::kurzy)
                         .set(f::mena, "HUF")
                         .set(f::datum, QDate(2026, 6, 1))
                         .set(f::jednotka_kurzu, 100)
                         .set(f::kurz, 7.5_d));
    firm.dialogue.answer(Button::Ano);
    invoice.enter(f::mena, "EUR");
    ASSERT_EQ(head[f::kurz], 25.125_d);
    // Declining the offered rate has to clear the old one as well, with the same stop as when
    // there is none.
    firm.dialogue.answer(Button::Ne);
    invoice.enter(f::mena, "HUF");
    EXPECT_EQ(firm.dialogue.last().text, "Aktualizovat kurs měny 'HUF' ?");
    EXPECT_EQ(show(head, {f::kurz, f::kurzcz}), "0|0");
    EXPECT_EQ(save(), "kurz");
    // The base of 1000 makes 75 crowns and the VAT of 210 makes 15.75.
    firm.dialogue.answer(Button::Ano);
    invoice.enter(f::mena, "HUF");
    EXPECT_EQ(head[f::celkemcz], 90.75_d) << "12 100 forints at 7,50 for a hundred";

    // A stored invoice in euros changed to forints takes their rate, or none.
    firm.dialogue.answer(Button::Ano);
    invoice.enter(f::mena, "EUR");
    ASSERT_EQ(save(), "saved");
    firm.db().exec("DELETE FROM kurzy WHERE mena = 'HUF'");
    // Loads the stored invoice again, so the rate being cleared is the saved one of euros.
    inForints(OpenMode::Edit, key());
    // The refused save left the record alone. Decimals are stored in ten-thousandths, so the
    // currency and 25.125 join to EUR251250.
    EXPECT_EQ(firm.db().scalar<QString>("SELECT mena || kurz FROM fa_vydane_m"), "EUR251250");
}

TEST_F(IssuedInvoiceTest, CostCentreIsNeededOnResultAccountsOnly)
{
    firm.db().insert(Record(t::strediska).set(f::kod, "A"));
    firm.db().insert(Record(t::strediska).set(f::kod, "OLD").set(f::uzavreno, true));
    // Account 324010 is not a result account, so the cost centre A entered there is not needed and
    // is emptied by the save.
    invoice.enter(addService(invoice, -100), f::ucet, "324010").enter(0, f::stredisko, "A");
    // The service posts to 602010, where a cost centre is required, so the first save stops at
    // this row.
    addService(invoice, 500, 0);
    EXPECT_FALSE(invoice.isRequired(rows[0], f::stredisko));
    EXPECT_TRUE(invoice.isRequired(rows[1], f::stredisko));
    EXPECT_EQ(save(), "stredisko of row 2");

    // A closed cost centre may still be used after a question; it is kept in the row.
    invoice.enter(1, f::stredisko, "OLD");
    firm.dialogue.answer(Button::Ano);
    EXPECT_EQ(save(), "saved") << "asked once";
    EXPECT_EQ(rows[0][f::stredisko], "");
    EXPECT_EQ(rows[1][f::stredisko], "OLD");
}

TEST_F(IssuedInvoiceTest, RoundingRowReplacesItselfAndStaysLast)
{
    // At a rate of 0 the total equals the base, so the rounding can be followed directly.
    addService(invoice, 100.26_d, 0);
    // Each step starts again from 100.26. Had the 0.50 step left its row in place, rounding to
    // 0.10 would stay at 100.50 and not give 100.30. A step of 0 just removes the row.
    for (const auto& [step, total] :
         {std::pair{0.50_d, 100.50_d}, {0.10_d, 100.30_d}, {0_d, 100.26_d}, {1_d, 100_d}}) {
        roundTotal(invoice, step);
        EXPECT_EQ(head[f::celkem], total);
        EXPECT_EQ(rows.size(), step.isZero() ? 1u : 2u);
    }
    // Added after the rounding row, yet after reopening the rounding must be last again.
    addService(invoice, 50, 0);
    saveAndReopen(OpenMode::Copy);

    // This large id keeps the row behind the others when rows are read in the order of their ids.
    EXPECT_EQ(rows.back()[f::id], 99999999);
    EXPECT_EQ(rows.back()[f::text], "zaokrouhlení");
    EXPECT_THAT(journal(firm.db()), ElementsAre("311010/602010 150.26", "311010/648010 -0.26"));
}

TEST_F(IssuedInvoiceTest, RoundingMayJoinTheLargestVatGroup)
{
    firm.context.oschook.zaokrouhlitnadph = true;
    addService(invoice, 200.50_d, 12);
    addService(invoice, 1000);
    // 1434.56 rounds to 1435. The difference of 0.44 goes to the 21 % group, the larger one, and
    // is split into 0.36 of base and 0.08 of VAT.
    roundTotal(invoice, 1);
    ASSERT_EQ(save(), "saved");
    EXPECT_THAT(journal(firm.db()),
                ElementsAre("311010/602010 1200.86", "311010/343010 24.06", "311010/343020 210.08"));
}

TEST_F(IssuedInvoiceTest, AdvanceInvoiceMovesGoodsButPostsNothing)
{
    stockUp("ZIDLE", 5);
    // Type Z here is an advance invoice: it has no tax date and no journal lines, but the goods
    // leave the stock.
    invoice.enter(f::druh, "Z");
    addGoods(invoice, "ZIDLE", 2);
    ASSERT_EQ(save(), "saved");
    EXPECT_EQ(head[f::povinost], QDate());
    // Limited to issued invoices, because the purchase that filled the stock has posted lines of
    // its own.
    EXPECT_EQ(firm.count(t::denik, "modul = 'Y'"), 0);
    EXPECT_EQ(stockAt(firm.db(), "ZIDLE", "HL"), 3);
}

TEST_F(IssuedInvoiceTest, StockTestGivesBackOnlyWhatTheRowTook)
{
    stockUp("ZIDLE", 5);
    // Takes the whole stock. Saving again must first count the row's own five chairs as available,
    // otherwise each further save would ask about missing goods.
    addGoods(invoice, "ZIDLE", 5);
    saveAndReopen();
    saveAndReopen();
    EXPECT_TRUE(firm.dialogue.messages.isEmpty());

    // The row gives back chairs only, and no books were ever bought.
    invoice.enter(0, f::zbozi, "KNIHA");
    firm.dialogue.answer(Button::Ne);
    EXPECT_EQ(save(), "zbozi of row 1") << "chairs do not come back as books";

    // With this flag the save moves no stock, so the stored row has nothing to give back when the
    // flag is cleared again.
    invoice.enter(f::nezbozi, true);
    saveAndReopen();
    invoice.enter(f::nezbozi, false);
    firm.dialogue.answer(Button::Ne);
    EXPECT_EQ(save(), "zbozi of row 1") << "the stored row took nothing";
}

TEST_F(IssuedInvoiceTest, NonPayerKeepsNoVat)
{
    addService(invoice, 1000);
    ASSERT_EQ(save(), "saved");
    // The value 1 makes the firm a non-payer of VAT; 2 is a payer.
    firm.context.oschook.platcedph = 1;
    const qint64 fromPayerDays = key();

    invoice.nacti(OpenMode::Copy, fromPayerDays);
    addGoods(invoice, "KNIHA", 1);
    // The copy loses its VAT while loading: 1000 for the service and 250 for the book.
    EXPECT_EQ(head[f::celkem], 1250);

    // An invoice opened for editing shows what is stored until it is saved. The save then drops
    // the VAT and posts the journal anew, without a VAT line.
    invoice.nacti(OpenMode::Edit, fromPayerDays);
    EXPECT_EQ(head[f::celkem], 1210) << "stored rows change only on saving";
    ASSERT_EQ(save(), "saved");
    EXPECT_EQ(head[f::celkem], 1000);
    EXPECT_EQ(head[f::zustatek], 1000);
    EXPECT_THAT(journal(firm.db()), ElementsAre("311010/602010 1000"));
}

TEST_F(IssuedInvoiceTest, PaymentDuringTheEditIsKeptAndGuarded)
{
    // A second series, whose numbers start at 501, to move the invoice to.
    firm.db().insert(Record(t::druhdokladu)
                         .set(f::modul, "Y")
                         .set(f::kod, "FX")
                         .set(f::cislovat_p, 501)
                         .set(f::ucet, "311010"));
    addService(invoice, 1000, 0);
    saveAndReopen();
    // The payment arrives after the invoice was loaded here, so save() can know of it only by
    // looking into the database again.
    receivePayment(firm.secondWorkstation()->context, head, 600);

    // A paid invoice can change neither into an advance nor into another currency; both attempts
    // stop at the changed field.
    invoice.enter(f::druh, "Z");
    EXPECT_EQ(save(), "druh");
    EXPECT_EQ(firm.dialogue.last().footer, "FV126 00001");
    invoice.enter(f::druh, "V").enter(f::mena, "EUR");
    EXPECT_EQ(save(), "mena");

    // The amount and the series may change. The payment counts against the new total: 1200 - 600 =
    // 600.
    invoice.enter(f::mena, "").enter(f::doklad, "FX").enter(0, f::zaklad, 1200);
    firm.dialogue.answer(Button::Ano);
    ASSERT_EQ(save(), "saved");
    EXPECT_EQ(head[f::zustatek], 600);
    // The bank row must follow the invoice to its new number, or the payment would point to a
    // document that no longer exists.
    EXPECT_EQ(firm.count(t::banka_r, "parovano = 'YFX 12600501'"), 1);
    EXPECT_EQ(firm.count(t::event, "popis = 'FV 12600001 -> FX 12600501'"), 1);
}

TEST_F(IssuedInvoiceTest, EditOfAnotherUserIsNotUndoneUnasked)
{
    addService(invoice, 1000, 0);
    // Both users now hold the same stored state, and the other one saves first.
    saveAndReopen();
    const auto other = firm.secondWorkstation();
    IssuedInvoice theirs(other->context);
    theirs.nacti(OpenMode::Edit, key());
    theirs.enter(0, f::zaklad, 2000).enter(f::hlava, "jejich");
    ASSERT_FALSE(theirs.save());

    invoice.enter(f::pata, "moje");
    // With No, nothing is written and no field is at fault, so the outcome is "refused".
    firm.dialogue.answer(Button::Ne);
    EXPECT_EQ(save(), "refused");
    EXPECT_EQ(firm.dialogue.last().instruction, "Doklad mezitím uložil jiný uživatel");
    const auto storedHead = [&] {
        const Record stored = *firm.db().find(t::fa_vydane_m, "spojeni = ?", key());
        return stored[f::celkem].toString() + " " + stored[f::hlava] + "/" + stored[f::pata];
    };
    EXPECT_EQ(storedHead(), "2000 jejich/");
    EXPECT_EQ(head[f::pata], "moje") << "what was entered stays for another try";

    firm.dialogue.answer(Button::Ano);
    ASSERT_EQ(save(), "saved");
    // Saving anyway replaces the whole document, so the other user's amount and heading are gone.
    EXPECT_EQ(storedHead(), "1000 /moje");
    EXPECT_THAT(journal(firm.db()), ElementsAre("311010/602010 1000"));
    invoice.enter(f::pata, "znovu");
    ASSERT_EQ(save(), "saved") << "its own save is no change of somebody else";

    // The invoice is now deleted under an open edit. Declining must not bring it back.
    removeDocument(other->context, kinds::fa_vydane, key());
    firm.dialogue.answer(Button::Ne);
    EXPECT_EQ(save(), "refused");
    EXPECT_EQ(firm.dialogue.last().instruction, "Doklad mezitím vymazal jiný uživatel");
    EXPECT_EQ(firm.count(t::fa_vydane_m), 0);
}

TEST_F(IssuedInvoiceTest, StaysPaidWhenTheLaterOfTwoPaymentsIsDeleted)
{
    addService(invoice, 1000, 0);
    saveAndReopen();
    // 600 and 400 pay the invoice in full. Without the second one it is still partly paid, which
    // is enough to lock its type.
    receivePayment(firm.context, head, 600);
    receivePayment(firm.context, head, 400);
    // Keys grow, so the highest one belongs to the payment stored last.
    removeDocument(firm.context, kinds::banka, firm.db().scalar<qint64>("SELECT max(spojeni) FROM banka_m"));

    invoice.enter(f::druh, "Z");
    EXPECT_EQ(save(), "druh");
}

TEST_F(IssuedInvoiceTest, FailedSaveKeepsTheEntriesForAnotherTry)
{
    addService(invoice, 1000);
    // Fails the save late, at the first journal line, when the invoice has already received its
    // number.
    firm.db().execScript(
        "CREATE TEMP TRIGGER full_disk BEFORE INSERT ON denik BEGIN SELECT RAISE(ABORT, 'insert'); END");
    // A database error leaves save() as an exception, unlike a refusal, which is returned.
    EXPECT_THROW(save(), DatabaseError);
    // The number and the balance in memory go back to 0 together with the rollback, so the next
    // try counts as a first save.
    EXPECT_EQ(head[f::cislo], 0);
    EXPECT_EQ(head[f::zustatek], 0);
    EXPECT_EQ(firm.count(t::fa_vydane_m) + firm.count(t::event, "modul = 'Y'"), 0);

    firm.db().execScript("DROP TRIGGER full_disk");
    ASSERT_EQ(save(), "saved");
    // The failed try used up no number.
    EXPECT_EQ(head[f::cislo], 12600001);
    EXPECT_EQ(head[f::zustatek], 1210);
}

TEST_F(IssuedInvoiceTest, CopyInTheClosingPeriodTakesTheRateOfItsLastDay)
{
    // Answers the question about the customer's currency.
    firm.dialogue.answer(Button::Ano);
    invoice.enter(f::odberatel, weber).enter(f::poznamka, "jen jednou");
    addService(invoice, 10, 0);
    ASSERT_EQ(save(), "saved");
    const qint64 original = key();
    firm.context.ultimodatum = true;

    // Answers the question about the rate, since the copy gets a new date.
    firm.dialogue.answer(Button::Ano);
    invoice.nacti(OpenMode::Copy, original);
    // In the closing period a copy is issued on the last day of the year, where the rate is 24: 10
    // euros are 240 crowns. The tax date stays today's, and the note is not copied.
    EXPECT_EQ(head[f::vystaveno], QDate(2026, 12, 31));
    EXPECT_EQ(head[f::povinost], QDate(2026, 6, 15));
    EXPECT_EQ(head[f::celkemcz], 240);
    EXPECT_EQ(head[f::poznamka], "");

    // The original was issued outside the closing period, so it can only be viewed while that
    // period is on.
    invoice.nacti(OpenMode::Edit, original);
    EXPECT_TRUE(invoice.isViewOnly());
    EXPECT_EQ(save(), "refused");
}

TEST_F(IssuedInvoiceTest, OtherYearsAndMissingInvoicesAreViewOnly)
{
    // Nothing was entered in the rows, and the only blank row is stored all the same, so the
    // invoice keeps one row.
    saveAndReopen();
    EXPECT_EQ(invoice.activity(), "Změna dokladu");
    EXPECT_EQ(firm.count(t::fa_vydane_r, "id = 1"), 1);
    firm.context.obdobirok = 2027;
    invoice.nacti(OpenMode::Edit, key());
    EXPECT_EQ(invoice.activity(), "Prohlížení dokladu");
    // A key that does not exist opens an empty invoice for viewing, still with one row, so code
    // that looks at the last row works.
    invoice.nacti(OpenMode::Edit, 999);
    EXPECT_TRUE(invoice.isViewOnly());
    EXPECT_EQ(rows.size(), 1u);
}

TEST_F(IssuedInvoiceInTaxRecords, FromADeliveryNoteThatIssuedTheGoods)
{
    Record note(t::dodaci_m);
    note.set(f::doklad, "DL")
        .set(f::vystaveno, QDate(2026, 6, 1))
        .set(f::odberatel, novak)
        .set(f::objednavka, "O-7");
    Record row(t::dodaci_r);
    row.set(f::zbozi, "ZIDLE")
        .set(f::lokace, "HL")
        .set(f::mnozstvi, 2)
        .set(f::kusova, 900)
        .set(f::zaklad, 1800);
    invoice.nacti(OpenMode::FromDelivery,
                  storeDocument(firm.context, kinds::dodaci, {note, {row}}).head[f::spojeni]);

    EXPECT_EQ(head[f::dodaci] + "/" + head[f::objednavka], "DL 12600001/O-7");
    EXPECT_EQ(head[f::celkem], 1800 + 378) << "the chairs' 21 %, which the note does not keep";
    // The customer came with the note; the series and the payment details are still missing.
    invoice.enter(f::doklad, "FV").enter(f::konst_symb, 308).enter(f::forma_uhr, "P");
    // save() asks because the goods already left the stock with the note.
    firm.dialogue.answer(Button::Ano);
    ASSERT_EQ(save(), "saved");
    EXPECT_EQ(firm.dialogue.last().instruction, "Faktura je kopírována z dodacího listu");
    // No chairs were bought, so leaving once gives -2. A second issue by the invoice would give
    // -4.
    EXPECT_EQ(stockAt(firm.db(), "ZIDLE", "HL"), -2);
}

TEST_F(IssuedInvoiceTest, FromADeliveryNoteTheGoodsTakeTheVatRateOfTheirCards)
{
    // Two chairs after the customer's 10 %, and the carriage, which names no goods.
    Record note(t::dodaci_m);
    note.set(f::doklad, "DL").set(f::vystaveno, QDate(2026, 6, 1)).set(f::odberatel, novak);
    Record chairs(t::dodaci_r);
    chairs.set(f::zbozi, "ZIDLE")
        .set(f::lokace, "HL")
        .set(f::mnozstvi, 2)
        .set(f::kusova, 900)
        .set(f::zaklad, 1800);
    Record carriage(t::dodaci_r);
    carriage.set(f::text, "Doprava").set(f::zaklad, 100);
    const qint64 key =
        storeDocument(firm.context, kinds::dodaci, {note, {chairs, carriage}}).head[f::spojeni];
    // Loads the same note as a payer and as a non-payer: 1800 + 378 + 100 against a bare 1900.
    for (const qint64 platcedph : {2, 1}) {
        firm.context.oschook.platcedph = platcedph;
        invoice.nacti(OpenMode::FromDelivery, key);
        const bool payer = platcedph == 2;
        EXPECT_EQ(rows[0][f::dph_proc], payer ? 21 : 0);
        EXPECT_EQ(rows[0][f::dph], payer ? 378 : 0);
        EXPECT_EQ(rows[1][f::dph_proc], 0) << "no card gives the carriage a rate";
        EXPECT_EQ(head[f::celkem], payer ? 1800 + 378 + 100 : 1900);
    }
}

TEST_F(IssuedInvoiceTest, FromAnOrderTheAddedGoodsTakeTheCustomersDiscount)
{
    Record order(t::nabidka_m);
    order.set(f::doklad, "OBP").set(f::vystaveno, QDate(2026, 6, 1)).set(f::odberatel, novak);
    Record agreed(t::nabidka_r);
    // The agreed price of 950 differs from both 1000 and the discounted 900, so it shows which one
    // was used.
    agreed.set(f::zbozi, "ZIDLE")
        .set(f::mnozstvi, 1)
        .set(f::kusova, 950)
        .set(f::zaklad, 950)
        .set(f::dph_proc, 21);
    invoice.nacti(OpenMode::FromOrderReceived,
                  storeDocument(firm.context, kinds::nabidka, {order, {agreed}}).head[f::spojeni]);
    // The copied row is not blank, so this becomes row 1 and is priced from the card.
    addGoods(invoice, "ZIDLE", 1);
    EXPECT_EQ(rows[0][f::zaklad], 950) << "the price agreed in the order";
    EXPECT_EQ(rows[1][f::zaklad], 900) << "the card's 1 000 less Novák's 10 %";
}

TEST_F(IssuedInvoiceTest, FromAnOrder)
{
    Record order(t::nabidka_m);
    order.set(f::doklad, "OBP")
        .set(f::vystaveno, QDate(2026, 6, 1))
        .set(f::odberatel, novak)
        .set(f::obj_zakaznika, "55/26");
    Record row(t::nabidka_r);
    row.set(f::text, "Montáž").set(f::zaklad, 100).set(f::dph_proc, 21).set(f::dph, 21);
    invoice.nacti(OpenMode::FromOrderReceived,
                  storeDocument(firm.context, kinds::nabidka, {order, {row}}).head[f::spojeni]);

    // The number under which the customer keeps the order becomes the invoice's order reference.
    EXPECT_EQ(head[f::objednavka], "55/26");
    EXPECT_EQ(head[f::odberatel], novak);
    EXPECT_EQ(head[f::celkem], 121);
}

TEST_F(IssuedInvoiceTest, AnInvoiceMadeFromAnotherDocumentIsDueAsTheCustomersCardSays)
{
    // Today is 15.06.2026; Weber pays within 30 days, Novák as the firm's settings say (14).
    const auto note = [&](qint64 customer) -> qint64 {
        Record head(t::dodaci_m);
        head.set(f::doklad, "DL").set(f::vystaveno, QDate(2026, 6, 1)).set(f::odberatel, customer);
        Record row(t::dodaci_r);
        row.set(f::text, "Montáž").set(f::zaklad, 100);
        return storeDocument(firm.context, kinds::dodaci, {head, {row}}).head[f::spojeni];
    };
    const auto order = [&](qint64 customer) -> qint64 {
        Record head(t::nabidka_m);
        head.set(f::doklad, "OBP").set(f::vystaveno, QDate(2026, 6, 1)).set(f::odberatel, customer);
        Record row(t::nabidka_r);
        row.set(f::text, "Montáž").set(f::zaklad, 100).set(f::dph_proc, 21).set(f::dph, 21);
        return storeDocument(firm.context, kinds::nabidka, {head, {row}}).head[f::spojeni];
    };
    // Both sources are tried for each customer in the same document, so a term left from the
    // previous load would show.
    for (const auto& [customer, due] : {std::pair{weber, QDate(2026, 7, 15)}, {novak, QDate(2026, 6, 29)}}) {
        invoice.nacti(OpenMode::FromDelivery, note(customer));
        EXPECT_EQ(head[f::splatnost], due) << "from a delivery note to " << customer;
        invoice.nacti(OpenMode::FromOrderReceived, order(customer));
        EXPECT_EQ(head[f::splatnost], due) << "from an order of " << customer;
    }
    invoice.nacti(OpenMode::New);
    EXPECT_EQ(head[f::splatnost], QDate(2026, 6, 29)) << "no customer yet";
}

TEST_F(IssuedInvoiceTest, VatCellWithoutARateIsEmptiedAndOpenOnlyInATemplate)
{
    DocumentTemplate pattern(firm.context, kinds::fa_vydane, addIssuedInvoiceRules);
    // A template starts with a blank row 0 like an invoice, so one loop can serve both through the
    // common Document.
    pattern.nacti(OpenMode::New);
    for (Document* document : std::initializer_list<Document*>{&invoice, &pattern}) {
        // Without a rate the typed VAT of 21 is dropped, and the total stays at 100.
        document->enter(0, f::zaklad, 100).enter(0, f::dph, 21);
        EXPECT_EQ(document->mayEnter(0, f::dph), document->isTemplate());
        EXPECT_EQ(document->head[f::celkem], 100);
    }
}

TEST_F(IssuedInvoiceTest, OffersTheOpenRatesAndTheRowsOwn)
{
    // Closes every rate except 0 and 21. A row that already has 12 must still be offered it, or
    // its own value would be missing from the choice.
    firm.db().execScript("UPDATE sazby_dph SET uzavreno = sazba NOT IN (0, 21)");
    EXPECT_THAT(offeredVatRates(firm.db(), 21), ElementsAre(0, 21));
    EXPECT_THAT(offeredVatRates(firm.db(), 12), ElementsAre(0, 12, 21));
}

TEST_F(IssuedInvoiceTest, FromATemplate)
{
    DocumentTemplate pattern(firm.context, kinds::fa_vydane, addIssuedInvoiceRules);
    pattern.nacti(OpenMode::New);
    pattern.enter(f::doklad, "FV")
        .enter(f::modul, "V")
        .enter(f::firma, novak)
        .enter(f::konst_symb, 308)
        .enter(f::forma_uhr, "P");
    addService(pattern, 5000);
    // A template needs a name, and save() stops there before anything is stored.
    EXPECT_EQ(outcomeOf(pattern.save()), "menu");
    ASSERT_EQ(outcomeOf(pattern.enter(f::menu, "Nájem").save()), "saved");
    // 5000 and 21 % make 6050, stored in ten-thousandths. The kind Y marks templates of issued
    // invoices.
    EXPECT_EQ(firm.count(t::sablony_m, "druh = 'Y' AND celkem = 60500000"), 1);
    EXPECT_EQ(firm.count(t::denik), 0);

    invoice.nacti(OpenMode::FromTemplate, pattern.head[f::spojeni]);
    ASSERT_EQ(save(), "saved");
    EXPECT_EQ(head[f::druh] + head[f::firma1], "VNovák a syn");
    // The invoice posts its lines only now, when it is saved; the template itself has none.
    EXPECT_THAT(journal(firm.db()), ElementsAre("311010/602010 5000", "311010/343020 1050"));
}

TEST_F(IssuedInvoiceTest, ATemplateEditedByAnotherUserIsNotOverwrittenUnasked)
{
    DocumentTemplate pattern(firm.context, kinds::fa_vydane, addIssuedInvoiceRules);
    pattern.nacti(OpenMode::New);
    pattern.enter(f::doklad, "FV").enter(f::modul, "V").enter(f::firma, novak).enter(f::menu, "Nájem");
    addService(pattern, 5000);
    ASSERT_EQ(outcomeOf(pattern.save()), "saved");
    const qint64 stored = pattern.head[f::spojeni];
    pattern.nacti(OpenMode::Edit, stored);

    // The second workstation saves after the template was loaded here, as in the test with two
    // invoices above.
    const auto other = firm.secondWorkstation();
    DocumentTemplate theirs(other->context, kinds::fa_vydane, addIssuedInvoiceRules);
    theirs.nacti(OpenMode::Edit, stored);
    ASSERT_EQ(outcomeOf(theirs.enter(f::hlava, "jejich").save()), "saved");

    firm.dialogue.answer(Button::Ne);
    // The refusal leaves the other user's heading in the stored template.
    EXPECT_EQ(outcomeOf(pattern.enter(f::pata, "moje").save()), "refused");
    EXPECT_EQ(firm.dialogue.last().instruction, "Šablonu mezitím uložil jiný uživatel");
    EXPECT_EQ(firm.dialogue.last().text, "Uložením přepíšete jeho změny.\nChcete šablonu přesto uložit ?");
    EXPECT_EQ(firm.count(t::sablony_m, "hlava = 'jejich'"), 1);
}

TEST_F(IssuedInvoiceTest, DeletingAsksAndUndoesEverything)
{
    stockUp("ZIDLE", 5);
    addGoods(invoice, "ZIDLE", 2);
    ASSERT_EQ(save(), "saved");

    firm.dialogue.answer(Button::Ne);
    // Declining the question counts as not deleted, and the invoice is there for the next try.
    EXPECT_FALSE(deleteDocument(firm.context, kinds::fa_vydane, key()));
    EXPECT_EQ(firm.dialogue.last().footer, "FV 126 00001");
    firm.dialogue.answer(Button::Ano);
    EXPECT_TRUE(deleteDocument(firm.context, kinds::fa_vydane, key()));

    EXPECT_EQ(firm.count(t::fa_vydane_r) + firm.count(t::denik, "modul = 'Y'"), 0);
    // The two chairs are back, so the stock is at the five bought.
    EXPECT_EQ(stockAt(firm.db(), "ZIDLE", "HL"), 5);
}

TEST_F(IssuedInvoiceTest, DeletingIsRefusedByYearThenClosingPeriodThenPayment)
{
    addService(invoice, 1000);
    ASSERT_EQ(save(), "saved");
    receivePayment(firm.context, head, 1);
    const auto reason = [&] {
        EXPECT_FALSE(deleteDocument(firm.context, kinds::fa_vydane, key()));
        return firm.dialogue.last().text;
    };

    // Three grounds for refusal hold at once now. Each is then removed in turn, so the message
    // shows which is tested first.
    firm.context.obdobirok = 2027;
    firm.context.ultimodatum = true;
    EXPECT_EQ(reason(), "Datum dokladu nespadá do účetního období.");
    firm.context.obdobirok = 2026;
    EXPECT_EQ(reason(), "Doklad není vystaven v uzávěrkovém období.");
    firm.context.ultimodatum = false;
    EXPECT_EQ(reason(), "Musíte zrušit úhradu v Bance.");
    // The check for payments also holds when this is called directly, without the year and period
    // tests.
    EXPECT_FALSE(removeUnlessPaid(firm.context, kinds::fa_vydane, head));
    EXPECT_EQ(firm.count(t::fa_vydane_m), 1);
}

} // namespace
} // namespace zepo
