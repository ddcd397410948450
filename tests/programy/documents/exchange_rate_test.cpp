/*
 * Puts documents into a foreign currency with a missing, late or unusable rate and checks what
 * they convert, what they refuse at save and how goods taken from their card are priced. Tables of
 * factories let one test body run over many document classes, with a new TestFirm on each pass so
 * that rows, counts and queued answers do not carry over. Values set straight on the head or a row
 * only arrange a state, while enter() also runs the document's own calculations. Answers to the
 * dialogue are queued before the call that asks.
 */
#include "core/currency.h"
#include "core/document_store.h"
#include "programy/cashbank/bank_document.h"
#include "programy/cashbank/cash_document.h"
#include "programy/cashbank/row_payment.h"
#include "programy/documents/document_template.h"
#include "programy/invoices/issued_invoice.h"
#include "programy/invoices/received_invoice.h"
#include "programy/journals/cash_entry.h"
#include "programy/journals/internal_document.h"
#include "programy/payments/debt.h"
#include "programy/trade/delivery_note.h"
#include "programy/trade/order.h"
#include "tests/programy/invoices/invoicing.h"
#include "tests/support/show.h"
#include "tests/support/test_firm.h"

#include <gmock/gmock.h>

// Every kind of document that has a currency is saved only with its rate.

namespace zepo {
namespace {

using Make = std::function<std::unique_ptr<Document>(Context&)>;

// Gives a factory for classes that need nothing but the context, so that unlike constructors fit
// one table column.
template <typename T>
Make plain()
{
    return [](Context& context) { return std::make_unique<T>(context); };
}

// For classes that serve several kinds. The lambda keeps a reference to the kind, so it must be
// given an object that outlives the table, as the kinds:: constants do, and not a temporary.
template <typename T>
Make ofKind(const DocumentKind& kind)
{
    return [&kind](Context& context) { return std::make_unique<T>(context, kind); };
}

// The mode is the bookkeeping the firm is opened with; an entry that leaves it out gets double
// entry.
struct Kind {
    const char* name;
    Make make;
    TestFirm::Mode mode = TestFirm::DoubleEntry;
};

// The first two tests loop over this table, so a class with a currency is covered by them once it
// has a line here. Debt stands twice because one class serves both receivables and liabilities.
const Kind kindsWithCurrency[] = {
    {"issued invoice", plain<IssuedInvoice>()},
    {"received invoice", plain<ReceivedInvoice>()},
    {"cash document", plain<CashDocument>()},
    {"bank document", plain<BankDocument>()},
    {"entry of the cash journal", plain<CashEntry>(), TestFirm::TaxRecords},
    {"other receivable", ofKind<Debt>(kinds::ost_pohledavky)},
    {"other liability", ofKind<Debt>(kinds::ost_zavazky)},
    {"delivery note", plain<DeliveryNote>()},
    {"order sent", plain<OrderSent>()},
    {"order received", plain<OrderReceived>()},
};

/// Where the document holds the worth of its amount in the firm's currency.
Money worth(const Document& document)
{
    // A kind with rows is judged by its first row alone, so the tests put the amount they want
    // converted into row 0. A kind without rows has the amount in its head.
    return document.kind.rows ? document.rows[0][f::zakladcz] : document.head[f::celkemcz];
}

// Writes to the place that worth() reads from, and through enter(), so the worth is calculated at
// once. Row 0 is there after nacti(); no row has to be appended.
void enterAmount(Document& document, Money amount)
{
    if (document.kind.rows)
        document.enter(0, f::zaklad, amount);
    else
        document.enter(f::celkem, amount);
}

// Turns the result of save() into one comparable word: an empty optional means success, otherwise
// it is the name of the field at fault, or "refused" where the refusal points at no field.
QString outcome(const std::optional<Refusal>& refusal)
{
    return !refusal ? "saved" : refusal->field ? refusal->field->name() : "refused";
}

TEST(ExchangeRate, NoKindOfDocumentIsSavedInAnotherCurrencyWithoutItsRate)
{
    for (const Kind& kind : kindsWithCurrency) {
        SCOPED_TRACE(kind.name);
        TestFirm firm(kind.mode);
        const std::unique_ptr<Document> document = kind.make(firm.context);
        // Taken before the attempt, so the test does not depend on the table being empty.
        const qint64 before = firm.count(*document->kind.head);
        document->nacti(OpenMode::New);
        // As the user leaves it after answering Ne, or after clearing the rate.
        document->head.set(f::mena, "EUR").set(f::kurz, 0).set(f::kurzcz, 1);
        enterAmount(*document, 500.50_d);
        EXPECT_EQ(worth(*document), 0) << "the euros are worth nothing until there is a rate";

        // The refusal must name kurz, the field the user has to fill in.
        EXPECT_EQ(outcome(document->save()), "kurz");
        EXPECT_EQ(firm.dialogue.last().text,
                  "Doklad v měně 'EUR' nelze uložit bez kursu.\nKurs zadejte na stránce Statistika.");
        EXPECT_EQ(firm.count(*document->kind.head), before);

        // Entering the rate recalculates the amount that is already there: 500.50 * 25 = 12512.50.
        document->enter(f::kurz, 25);
        EXPECT_EQ(worth(*document), 12512.50_d);
        // Other required fields are left empty, so the save may still be refused. What matters is
        // that the rate is no longer the reason.
        EXPECT_NE(outcome(document->save()), "kurz");
    }
}

TEST(ExchangeRate, ARateTypedWithoutItsUnitIsQuotedAsTheListQuotesItsCurrency)
{
    for (const Kind& kind : kindsWithCurrency) {
        SCOPED_TRACE(kind.name);
        TestFirm firm(kind.mode);
        // The list quotes forints per hundred. Its rate of 6.297 differs from the one typed below,
        // which shows that only the unit is borrowed from it.
        firm.db().insert(Record(t::kurzy)
                             .set(f::mena, "HUF")
                             .set(f::datum, QDate(2026, 1, 2))
                             .set(f::jednotka_kurzu, 100)
                             .set(f::kurz, 6.297_d));
        const std::unique_ptr<Document> document = kind.make(firm.context);
        document->nacti(OpenMode::New);
        // As the user leaves it after answering Ne to the listed rate.
        document->head.set(f::mena, "HUF").set(f::kurz, 0).set(f::kurzcz, 0);
        enterAmount(*document, 12100);

        // Typed as the national bank quotes forints: 7,50 Kč for a hundred.
        document->enter(f::kurz, 7.5_d);
        EXPECT_EQ(document->head[f::kurzcz], 100);
        // 12100 * 7.5 / 100 = 907.50. With a unit of one it would be 90750.
        EXPECT_EQ(worth(*document), 907.50_d);

        // A unit emptied by hand is the list's again.
        document->enter(f::kurzcz, 0);
        EXPECT_EQ(document->head[f::kurzcz], 100);

        // Where the list knows no rate of the currency, the rate is for one unit.
        document->head.set(f::mena, "GBP").set(f::kurz, 0).set(f::kurzcz, 0);
        document->enter(f::kurz, 29);
        EXPECT_EQ(document->head[f::kurzcz], 1);
        // 12100 * 29 / 1 = 350900.
        EXPECT_EQ(worth(*document), 350900);
    }
}

TEST(ExchangeRate, ARateOfLessThanOneUnitIsNoRate)
{
    TestFirm firm;
    // Inserts straight into the table, past any check the agenda's own form may make on the unit.
    const auto rate = [&](QDate day, qint64 unit, Decimal kurz) {
        firm.db().insert(Record(t::kurzy)
                             .set(f::mena, "EUR")
                             .set(f::datum, day)
                             .set(f::jednotka_kurzu, unit)
                             .set(f::kurz, kurz));
    };
    // A row that a backup or the console brought, with a unit that no list gives.
    rate(QDate(2026, 6, 1), 1, 25);
    // These two rows are newer than the one of 1 June, so a lookup that went by date alone would
    // return 25.5 with a unit of -1 or 0.
    rate(QDate(2026, 6, 10), -1, 25.5_d);
    rate(QDate(2026, 6, 12), 0, 25.5_d);

    // The list: the rate that holds on the day is the last one that is a rate.
    IssuedInvoice invoice(firm.context);
    invoice.nacti(OpenMode::New);
    // Choosing the currency asks whether to use the listed rate, so the answer has to be waiting.
    firm.dialogue.answer(Button::Ano);
    invoice.enter(f::mena, "EUR");
    EXPECT_EQ(show(invoice.head, {f::kurz, f::kurzcz}), "25|1");
    EXPECT_EQ(firm.dialogue.last().footer, "kurs ze dne 01.06.2026\n25,0000");
    // The lookup of the unit skips the same rows as the lookup of the rate.
    EXPECT_EQ(listedUnit(firm.db(), "EUR", QDate(2026, 6, 15)), 1);

    // With only such rows the currency has no rate at all.
    firm.db().exec("DELETE FROM kurzy WHERE jednotka = 1");
    // The currency is emptied first so that entering EUR is a change again and the list is
    // searched anew.
    invoice.enter(f::mena, "").enter(f::mena, "EUR");
    EXPECT_EQ(firm.dialogue.last().text, "V agendě Měny nebyl nalezen kurs měny.");
    EXPECT_EQ(invoice.head[f::kurz], 0);

    // A document's own rate: typed, or stored by another writer.
    invoice.enter(0, f::zaklad, 100).enter(f::kurz, 25).enter(f::kurzcz, -1);
    EXPECT_EQ(worth(invoice), 0) << "a unit below one converts nothing";
    // With a rate of 25 present the fault lies in the unit, so the refusal points at kurzcz though
    // the message is the same.
    EXPECT_EQ(outcome(invoice.save()), "kurzcz");
    EXPECT_EQ(firm.dialogue.last().text,
              "Doklad v měně 'EUR' nelze uložit bez kursu.\nKurs zadejte na stránce Statistika.");
    // Goes round save() and hands the data to the store directly. The store makes its own check
    // and throws, so a writer that does not use the Document class cannot book a worth without a
    // rate either.
    DocumentData written{invoice.head, invoice.rows};
    written.rows[0].set(f::zakladcz, -2500);
    EXPECT_THROW(storeDocument(firm.context, kinds::fa_vydane, written), RateMissing);
    EXPECT_EQ(firm.count(t::fa_vydane_m), 0);
}

TEST(ExchangeRate, ADocumentThatConvertsNothingNeedsNoRate)
{
    TestFirm firm;
    OrderSent order(firm.context);
    order.nacti(OpenMode::New);
    order.head.set(f::mena, "EUR").set(f::kurz, 0).set(f::kurzcz, 1);
    // A text and a quantity but no price: there is no amount to convert, so the missing rate does
    // not matter. The save may still stop for another reason.
    order.enter(0, f::text, "Židle").enter(0, f::mnozstvi, 3);
    EXPECT_NE(outcome(order.save()), "kurz");

    // Nor does a template, which books nothing: the invoice made from it is refused without a rate.
    DocumentTemplate pattern(firm.context, kinds::fa_prijate, addReceivedInvoiceRules);
    pattern.nacti(OpenMode::New);
    pattern.head.set(f::mena, "EUR").set(f::kurz, 0).set(f::kurzcz, 1).set(f::menu, "Licence");
    pattern.enter(0, f::zaklad, 100);
    // The 100 EUR keep a worth of 0, and the template is saved all the same.
    EXPECT_EQ(pattern.head[f::celkemcz], 0);
    EXPECT_EQ(outcome(pattern.save()), "saved");
}

TEST(ExchangeRate, AReceivableDatedBeforeTheFirstRateIsToldAndNotSaved)
{
    TestFirm firm;
    firm.db().insert(Record(t::kurzy)
                         .set(f::mena, "EUR")
                         .set(f::datum, QDate(2026, 6, 1))
                         .set(f::jednotka_kurzu, 1)
                         .set(f::kurz, 25));
    Debt receivable(firm.context, kinds::ost_pohledavky);
    receivable.nacti(OpenMode::New);
    // A receivable looks its rate up by the due date: 20 May lies before the first listed rate of
    // 1 June, so none is found.
    receivable.enter(f::odberatel, 0).enter(f::splatnost, QDate(2026, 5, 20)).enter(f::mena, "EUR");
    EXPECT_THAT(firm.dialogue.last().text.toStdString(),
                testing::StartsWith("V agendě Měny nebyl nalezen kurs"));
    // Gives the receivable an amount that needs converting; without one the save would have no
    // cause to ask for a rate.
    receivable.enter(f::celkem, 100);

    EXPECT_EQ(outcome(receivable.save()), "kurz");
    EXPECT_EQ(firm.count(t::ost_pohledavky), 0);

    // Moving the due date past 1 June is enough to look the rate up again. The question is
    // answered with Ano, and the 100 already entered become 100 * 25 = 2500.
    firm.dialogue.answer(Button::Ano);
    receivable.enter(f::splatnost, QDate(2026, 6, 20));
    EXPECT_EQ(receivable.head[f::kurz], 25);
    EXPECT_EQ(receivable.head[f::celkemcz], 2500);
}

TEST(ExchangeRate, AStatementOfAnAccountInEurosIsNotImportedWithoutTheRate)
{
    TestFirm firm;
    // The currency comes from the kind of document: the statement passed in below carries the code
    // BE and says nothing of euros.
    firm.db().insert(Record(t::druhdokladu).set(f::modul, "B").set(f::kod, "BE").set(f::mena, "EUR"));
    BankDocument bank(firm.context, Parpole{.datum = QDate(2026, 6, 10),
                                            .p_v = "P",
                                            .doklad = "BE",
                                            .vypis = 7,
                                            .lines = {{.castka = 2000, .text = "Platba"}}});
    // Loading from a statement already searches for the rate and reports that there is none,
    // before any save.
    bank.nacti(OpenMode::FromStatement);
    EXPECT_EQ(firm.dialogue.last().text, "V agendě Měny nebyl nalezen kurs měny.");
    // Checked first, since a document in crowns would make the refusal below meaningless.
    ASSERT_EQ(bank.head[f::mena], "EUR");

    EXPECT_EQ(outcome(bank.save()), "kurz");
    EXPECT_EQ(firm.dialogue.last().text,
              "Doklad v měně 'EUR' nelze uložit bez kursu.\nKurs zadejte na stránce Statistika.");
    EXPECT_EQ(firm.count(t::banka_m), 0);
}

// Like Kind, with the price expected from the card, because a sale and a purchase read different
// fields of the same goods.
struct GoodsKind {
    const char* name;
    Make make;
    /// The card's price that the row takes: of a sale 1 000 Kč, of a purchase 600 Kč.
    Money crowns;
    TestFirm::Mode mode = TestFirm::DoubleEntry;
};

// Which price applies depends on the class: the received invoice and the order sent buy, the
// others sell. The template needs a lambda of its own because its constructor also takes the
// agenda and the rules.
const GoodsKind kindsWithGoods[] = {
    {"issued invoice", plain<IssuedInvoice>(), 1000},
    {"received invoice", plain<ReceivedInvoice>(), 600},
    {"cash receipt", plain<CashDocument>(), 1000},
    {"receipt of the cash journal", plain<CashEntry>(), 1000, TestFirm::TaxRecords},
    {"delivery note", plain<DeliveryNote>(), 1000},
    {"order sent", plain<OrderSent>(), 600},
    {"order received", plain<OrderReceived>(), 1000},
    {"template of a received invoice",
     [](Context& context) {
         return std::make_unique<DocumentTemplate>(context, kinds::fa_prijate, addReceivedInvoiceRules);
     },
     600},
};

/// A chair sold for 1 000 Kč and bought for 600.
void addChair(Database& db)
{
    // The card has no dph_proc. The test that needs a rate of VAT inserts its own chair.
    db.insert(Record(t::zbozi)
                  .set(f::cislo_text, "ZIDLE")
                  .set(f::nazev, "Židle")
                  .set(f::prod_zaklad, 1000)
                  .set(f::nakupni_cena, 600));
}

/// A table sold for 4 000 Kč.
void addTable(Database& db)
{
    db.insert(Record(t::zbozi).set(f::cislo_text, "STUL").set(f::nazev, "Stůl").set(f::prod_zaklad, 4000));
}

/// A new document of the kind, into which money comes where it has a direction.
std::unique_ptr<Document> newDocument(const GoodsKind& kind, Context& context)
{
    std::unique_ptr<Document> document = kind.make(context);
    document->nacti(OpenMode::New);
    // Asked of the record and not of the class, so kinds without p_v pass through unchanged. It
    // comes before any goods are entered, because on a cash document the direction decides whether
    // a row takes a price.
    if (document->head.has(f::p_v))
        document->enter(f::p_v, "P");
    return document;
}

TEST(ExchangeRate, GoodsTakenBeforeTheRateWaitForItAndAreNeverTakenAsCrowns)
{
    for (const GoodsKind& kind : kindsWithGoods) {
        SCOPED_TRACE(kind.name);
        TestFirm firm(kind.mode);
        addChair(firm.db());
        addTable(firm.db());
        const std::unique_ptr<Document> document = newDocument(kind, firm.context);
        // Set on the head directly, so no question is asked and the document simply has a currency
        // and no rate.
        document->head.set(f::mena, "EUR").set(f::kurz, 0).set(f::kurzcz, 0);

        document->enter(0, f::zbozi, "ZIDLE");
        EXPECT_EQ(
            firm.dialogue.last().text,
            "Nelze přepočítat cenu zboží podle měny. Není zadán kurs měny.\nŘádek zůstane bez ceny; cena "
            "zboží se do něj přepočte, jakmile doklad dostane kurs.");
        const Record& chair = document->rows[0];
        // The name is filled in although the price waits. The field that holds it differs between
        // kinds of row, hence textField().
        EXPECT_EQ(chair[textField(chair)], "Židle");
        EXPECT_EQ(show(chair, {f::kusova, f::zaklad}), "0|0");
        // A price that the user types meanwhile is in euros already and stays.
        const int typed = document->appendRow();
        // The price is typed after the goods, over the 0 that the waiting row holds.
        document->enter(typed, f::zbozi, "STUL").enter(typed, f::kusova, 150);

        document->enter(f::kurz, 25);
        // Multiplying back lets one check serve both prices: 1000 / 25 = 40 and 600 / 25 = 24 come
        // out exact, so no rounding gets in the way.
        EXPECT_EQ(document->rows[0][f::kusova] * 25, kind.crowns);
        EXPECT_EQ(document->rows[0][f::zaklad] * 25, kind.crowns);
        EXPECT_EQ(worth(*document), kind.crowns);
        // The card's 4000 would give 160; the row keeps the typed 150, so giving the rate fills
        // only the row that was waiting.
        EXPECT_EQ(document->rows[typed][f::kusova], 150);
    }
}

TEST(ExchangeRate, GoodsStillWaitingForTheRateAtTheSaveAreAskedAbout)
{
    for (const GoodsKind& kind : kindsWithGoods) {
        // A template is saved without a rate, so this question does not concern it.
        if (QString(kind.name).startsWith("template"))
            continue;
        SCOPED_TRACE(kind.name);
        TestFirm firm(kind.mode);
        addChair(firm.db());
        const std::unique_ptr<Document> document = newDocument(kind, firm.context);
        document->head.set(f::mena, "EUR").set(f::kurz, 0).set(f::kurzcz, 0);
        document->enter(0, f::zbozi, "ZIDLE").enter(0, f::mnozstvi, 2);
        const int count = firm.count(*document->kind.head);

        // Ne to the question stops the save, and the refusal leads to the price of the waiting
        // row.
        firm.dialogue.answer(Button::Ne);
        const std::optional<Refusal> refusal = document->save();
        ASSERT_TRUE(refusal);
        EXPECT_EQ(outcome(refusal), "kusova");
        // Rows are counted from 0 in the refusal and from 1 in the text shown to the user.
        EXPECT_EQ(refusal->row, 0);
        EXPECT_EQ(
            firm.dialogue.last().text,
            "Řádek 1: zboží ZIDLE je bez ceny, protože doklad nemá kurs měny 'EUR'.\nChcete doklad přesto "
            "uložit ?");
        EXPECT_EQ(firm.count(*document->kind.head), count);

        // The rate given after the question still prices the row.
        document->enter(f::kurz, 25);
        EXPECT_EQ(document->rows[0][f::kusova] * 25, kind.crowns);
    }
}

TEST(ExchangeRate, GoodsWaitingForTheRateAreOfferedToBeSavedSoOnlyWhereTheRowCanBeSaved)
{
    // Where a row with a VAT rate and no VAT is refused, an unpriced row of goods cannot be saved either.
    const QStringList keepingUnpricedRows = {"issued invoice", "receipt of the cash journal",
                                             "delivery note"};
    const QString waits = "Řádek 1: zboží ZIDLE je bez ceny, protože doklad nemá kurs měny 'EUR'.";
    for (const GoodsKind& kind : kindsWithGoods) {
        if (QString(kind.name).startsWith("template"))
            continue;
        SCOPED_TRACE(kind.name);
        TestFirm firm(kind.mode);
        // Differs from addChair() in its 21 % of VAT, which leaves the unpriced row with a rate
        // but no tax.
        firm.db().insert(Record(t::zbozi)
                             .set(f::cislo_text, "ZIDLE")
                             .set(f::nazev, "Židle")
                             .set(f::prod_zaklad, 1000)
                             .set(f::nakupni_cena, 600)
                             .set(f::dph_proc, 21));
        const std::unique_ptr<Document> document = kind.make(firm.context);
        document->nacti(OpenMode::New);
        if (document->head.has(f::p_v))
            document->enter(f::p_v, "P");
        document->head.set(f::mena, "EUR").set(f::kurz, 0).set(f::kurzcz, 0);
        document->enter(0, f::zbozi, "ZIDLE").enter(0, f::mnozstvi, 2);
        // More answers than the one under test, since a save may put further questions before or
        // after it.
        for (int answer = 0; answer < 6; ++answer)
            firm.dialogue.answer(Button::Ano);
        // Clears what entering the goods has already said, so the loop below sees only the
        // messages of save().
        firm.dialogue.messages.clear();

        const std::optional<Refusal> refusal = document->save();
        std::optional<Message> told;
        for (const Message& message : firm.dialogue.messages) {
            // The cause is the missing currency rate. A complaint about the VAT rate would send
            // the user to the wrong field.
            EXPECT_NE(message.instruction, "Chybná sazba DPH.");
            if (message.text.startsWith(waits))
                told = message;
        }
        ASSERT_TRUE(told);
        EXPECT_EQ(told->instruction, "Cena zboží čeká na kurs");
        if (keepingUnpricedRows.contains(kind.name)) {
            // Here the outcome of the save is left open, as other fields of the document are not
            // filled in.
            EXPECT_EQ(told->text, waits + "\nChcete doklad přesto uložit ?");
        } else {
            EXPECT_EQ(told->text, waits);
            // With Storno as the only button there is nothing to agree to, so a queued Ano cannot
            // let the row through.
            EXPECT_EQ(told->buttons, Buttons::Storno);
            ASSERT_TRUE(refusal);
            EXPECT_EQ(outcome(refusal), "kusova");
            EXPECT_EQ(refusal->row, 0);
        }
    }
}

TEST(ExchangeRate, GoodsLeftWithoutAPriceOnPurposeAreSavedSo)
{
    TestFirm firm;
    // Unlike the tests above, this one needs a save that succeeds, so the code lists, the head and
    // the place of the goods are all filled in.
    invoicing::addCodeLists(firm.db());
    IssuedInvoice invoice(firm.context);
    invoicing::begin(invoice);
    invoice.head.set(f::mena, "EUR").set(f::kurz, 0).set(f::kurzcz, 0);
    invoice.enter(0, f::zbozi, "ZIDLE").enter(0, f::lokace, "HL").enter(0, f::mnozstvi, 1);
    // Ano to the waiting price, with spare answers for the other questions of a complete save.
    for (int answer = 0; answer < 4; ++answer)
        firm.dialogue.answer(Button::Ano);
    // An empty optional converts to false, so this asserts that the invoice was saved.
    ASSERT_FALSE(invoice.save());
    QStringList texts;
    for (const Message& message : firm.dialogue.messages)
        texts << message.text;
    // Searched for among all the messages, because it need not be the last one.
    EXPECT_THAT(texts, testing::Contains(
                           "Řádek 1: zboží ZIDLE je bez ceny, protože doklad nemá kurs měny 'EUR'.\nChcete "
                           "doklad přesto uložit ?"));
    // Read back from the table: the row is stored with its goods and a price of 0, not with the
    // card's crowns.
    EXPECT_EQ(firm.db().scalar<QString>("SELECT zbozi || '|' || kusova FROM fa_vydane_r"), "ZIDLE|0");
}

TEST(ExchangeRate, GoodsAllowedToWaitAtASaveThatFailsStillTakeTheRateGivenAfter)
{
    TestFirm firm;
    invoicing::addCodeLists(firm.db());
    IssuedInvoice invoice(firm.context);
    invoicing::begin(invoice);
    invoice.head.set(f::mena, "EUR").set(f::kurz, 0).set(f::kurzcz, 0);
    // Emptied so that the save fails after the question about the price has been answered.
    invoice.head.setValue(f::konst_symb, Value());
    invoice.enter(0, f::zbozi, "ZIDLE").enter(0, f::lokace, "HL").enter(0, f::mnozstvi, 2);

    // Ano to the price that waits, then the save stops at a field of the head.
    firm.dialogue.answer(Button::Ano);
    // The Ano holds for this attempt only. Had it taken the row off the waiting ones, the rate
    // entered below would leave its price at 0.
    const std::optional<Refusal> refusal = invoice.save();
    ASSERT_TRUE(refusal);
    EXPECT_EQ(outcome(refusal), "konst_symb");
    EXPECT_EQ(firm.dialogue.last().text, "Není zadán konstantní symbol.");

    // Two chairs of 1 000 Kč at 25 Kč for a euro, less the partner's discount of 10 %.
    invoice.enter(f::kurz, 25);
    EXPECT_EQ(show(invoice.rows[0], {f::kusova, f::zaklad}), "40|72");
}

TEST(ExchangeRate, GoodsWaitingForTheRateTakeTheFirmsPriceWhenTheDocumentTurnsToCrowns)
{
    TestFirm firm;
    firm.db().insert(
        Record(t::zbozi).set(f::cislo_text, "ZIDLE").set(f::nazev, "Židle").set(f::prod_zaklad, 1000));
    IssuedInvoice invoice(firm.context);
    invoice.nacti(OpenMode::New);
    invoice.head.set(f::mena, "EUR").set(f::kurz, 0).set(f::kurzcz, 0);
    invoice.enter(0, f::zbozi, "ZIDLE").enter(0, f::mnozstvi, 3);
    EXPECT_EQ(invoice.rows[0][f::zaklad], 0);
    // An empty currency means crowns, where no rate is needed, so the waiting row takes the card's
    // price as it is: 3 * 1000 = 3000, the same in both amounts.
    invoice.enter(f::mena, "");
    EXPECT_EQ(show(invoice.rows[0], {f::kusova, f::zaklad, f::zakladcz}), "1000|3000|3000");
}

TEST(ExchangeRate, GoodsPricedFromTheirCardFollowTheCurrencyAndRateChosenAfterThem)
{
    for (const GoodsKind& kind : kindsWithGoods) {
        SCOPED_TRACE(kind.name);
        TestFirm firm(kind.mode);
        addChair(firm.db());
        addTable(firm.db());
        const std::unique_ptr<Document> document = newDocument(kind, firm.context);
        // In crowns: two chairs from the card, a table and a chair whose prices the user types.
        document->enter(0, f::zbozi, "ZIDLE").enter(0, f::mnozstvi, 2);
        const int table = document->appendRow();
        document->enter(table, f::zbozi, "STUL").enter(table, f::kusova, 150);
        const int chair = document->appendRow();
        // The same goods as in row 0, so what sets this row apart is the typed price and not its
        // card.
        document->enter(chair, f::zbozi, "ZIDLE").enter(chair, f::kusova, 45);
        // The card's price must be in the row before the currency changes, or the conversions
        // below would prove nothing.
        ASSERT_EQ(document->rows[0][f::kusova], kind.crowns);

        const auto prices = [&] { return show(document->rows, {f::kusova}).join(" "); };
        // Euros at 25 and then at 20: the card's crowns are converted, 1 000 Kč to 40 and to 50 EUR.
        document->head.set(f::mena, "EUR").set(f::kurzcz, 1);
        document->enter(f::kurz, 25);
        // 1000 / 25 = 40 for a sale and 600 / 25 = 24 for a purchase; the two typed prices keep
        // their numbers whatever the rate.
        EXPECT_EQ(prices(), QString("%1 150 45").arg((kind.crowns / 25).toString()));
        EXPECT_EQ(document->rows[0][f::zaklad] * 25, 2 * kind.crowns);
        EXPECT_EQ(worth(*document), 2 * kind.crowns);
        document->enter(f::kurz, 20);
        // Converted again from the card's crowns, 1000 / 20 = 50 or 600 / 20 = 30, and not from
        // the 40 or 24 the row held before.
        EXPECT_EQ(prices(), QString("%1 150 45").arg((kind.crowns / 20).toString()));

        // Back in crowns the chair is the card's again, not 50 Kč.
        document->head.set(f::mena, "").set(f::kurzcz, 0);
        // The currency was cleared on the head directly, so it is this call that makes the
        // document reprice its rows.
        document->enter(f::kurz, 0);
        EXPECT_EQ(prices(), QString("%1 150 45").arg(kind.crowns.toString()));
        EXPECT_EQ(worth(*document), 2 * kind.crowns);
    }
}

TEST(ExchangeRate, APriceTakenOnAReceiptFollowsTheRateOnceTheDocumentPaysOut)
{
    // Both kinds have a direction that can be turned after the goods are chosen. They get a card
    // without a purchase price, so the 1000 can come only from the sale.
    const GoodsKind cashKinds[] = {
        {"cash receipt", plain<CashDocument>(), 1000},
        {"receipt of the cash journal", plain<CashEntry>(), 1000, TestFirm::TaxRecords},
    };
    for (const GoodsKind& kind : cashKinds) {
        SCOPED_TRACE(kind.name);
        TestFirm firm(kind.mode);
        firm.db().insert(
            Record(t::zbozi).set(f::cislo_text, "ZIDLE").set(f::nazev, "Židle").set(f::prod_zaklad, 1000));
        const std::unique_ptr<Document> document = kind.make(firm.context);
        document->nacti(OpenMode::New);
        document->enter(f::p_v, "P");
        document->enter(0, f::zbozi, "ZIDLE").enter(0, f::mnozstvi, 2);
        const int typed = document->appendRow();
        // The same chair with a typed price, to tell it from the row that took the card's.
        document->enter(typed, f::zbozi, "ZIDLE").enter(typed, f::kusova, 150);
        ASSERT_EQ(document->rows[0][f::kusova], 1000);

        // Turned into a payment, the row still holds the card's 1 000 Kč: in euros at 25 that is 40 EUR, not
        // 1 000 EUR worth 25 000 Kč. The typed price keeps its number.
        document->enter(f::p_v, "V");
        document->head.set(f::mena, "EUR").set(f::kurzcz, 1);
        document->enter(f::kurz, 25);
        EXPECT_EQ(show(document->rows[0], {f::kusova, f::zaklad}), "40|80");
        // 80 EUR * 25 = 2000, the two chairs at their price in crowns.
        EXPECT_EQ(worth(*document), 2000);
        EXPECT_EQ(document->rows[typed][f::kusova], 150);

        // Goods chosen anew while it pays out take no price: what is paid out is left to the user.
        const int chosen = document->appendRow();
        document->enter(chosen, f::zbozi, "ZIDLE");
        EXPECT_EQ(document->rows[chosen][f::kusova], 0);
    }
}

TEST(ExchangeRate, APriceTakenFromTheCardWaitsWhenTheCurrencyComesWithoutItsRate)
{
    TestFirm firm;
    firm.db().insert(
        Record(t::zbozi).set(f::cislo_text, "ZIDLE").set(f::nazev, "Židle").set(f::prod_zaklad, 1000));
    IssuedInvoice invoice(firm.context);
    invoice.nacti(OpenMode::New);
    invoice.enter(0, f::zbozi, "ZIDLE").enter(0, f::mnozstvi, 3);
    ASSERT_EQ(invoice.rows[0][f::zaklad], 3000);

    // The list knows no rate of euros: 1 000 Kč are not 1 000 EUR, the row waits.
    invoice.enter(f::mena, "EUR");
    EXPECT_EQ(firm.dialogue.last().text,
              "Nelze přepočítat cenu zboží podle měny. Není zadán kurs měny.\nŘádek zůstane bez ceny; cena "
              "zboží se do něj přepočte, jakmile doklad dostane kurs.");
    EXPECT_EQ(show(invoice.rows[0], {f::kusova, f::zaklad}), "0|0");
    firm.dialogue.answer(Button::Ne);
    EXPECT_EQ(outcome(invoice.save()), "kusova");

    // 1 000 / 25.125 = 39.801, three chairs 119.40 EUR, worth 2 999.93 Kč.
    invoice.enter(f::kurz, 25.125_d);
    // The unit price is rounded to 39.80 first, so 3 * 39.80 = 119.40 and 119.40 * 25.125 =
    // 2999.925, rounded to 2999.93. That is why the worth is not the 3000 of the card.
    EXPECT_EQ(show(invoice.rows[0], {f::kusova, f::zaklad, f::zakladcz}), "39.8|119.4|2999.93");
}

TEST(ExchangeRate, AStoredDocumentKeepsItsPricesWhenItsCurrencyChanges)
{
    TestFirm firm;
    invoicing::addCodeLists(firm.db());
    IssuedInvoice invoice(firm.context);
    invoicing::begin(invoice);
    invoicing::addGoods(invoice, "ZIDLE", 1);
    invoice.enter(0, f::lokace, "HL");
    // Answers for the questions that the complete save may ask.
    for (int answer = 0; answer < 4; ++answer)
        firm.dialogue.answer(Button::Ano);
    ASSERT_EQ(invoicing::outcomeOf(invoice.save()), "saved");

    // Its prices were taken when it was made, and the card's may have changed since: what it holds stays.
    invoice.nacti(OpenMode::Edit, invoice.key());
    firm.dialogue.answer(Button::Ano);
    invoice.enter(f::mena, "EUR");
    // Makes sure the rate has really arrived; without it, unchanged prices would say nothing.
    ASSERT_EQ(invoice.head[f::kurz], 25.125_d);
    // The numbers stay and only their currency changes: 1000 less 10 % is still 900.
    EXPECT_EQ(show(invoice.rows[0], {f::kusova, f::sleva, f::zaklad}), "1000|10|900");
}

// Ties a template to the document made from it: the agenda and rules build the template, make
// builds the document, and the two must belong together for FromTemplate to load.
struct TemplateKind {
    const char* name;
    const DocumentKind& agenda;
    DocumentTemplate::Rules rules;
    Make make;
    /// The card's price that the row takes: of a sale 1 000 Kč, of a purchase 600 Kč.
    Money crowns;
};

// Both orders share one set of rules and differ in the agenda, which also decides between the
// purchase and the sale price.
const TemplateKind templatesWithGoods[] = {
    {"issued invoice", kinds::fa_vydane, addIssuedInvoiceRules, plain<IssuedInvoice>(), 1000},
    {"received invoice", kinds::fa_prijate, addReceivedInvoiceRules, plain<ReceivedInvoice>(), 600},
    {"delivery note", kinds::dodaci, addDeliveryNoteRules, plain<DeliveryNote>(), 1000},
    {"order sent", kinds::objednavky, addOrderRules, plain<OrderSent>(), 600},
    {"order received", kinds::nabidka, addOrderRules, plain<OrderReceived>(), 1000},
};

TEST(ExchangeRate, GoodsOfATemplateWithoutItsRateArePricedOnceTheDocumentMadeFromItHasOne)
{
    for (const TemplateKind& kind : templatesWithGoods) {
        SCOPED_TRACE(kind.name);
        TestFirm firm;
        firm.db().insert(Record(t::zbozi)
                             .set(f::cislo_text, "ZIDLE")
                             .set(f::nazev, "Židle")
                             .set(f::prod_zaklad, 1000)
                             .set(f::nakupni_cena, 600));
        // Typed while the list had no rate of euros: the chairs wait, a typed price of the table stays.
        DocumentTemplate pattern(firm.context, kind.agenda, kind.rules);
        pattern.nacti(OpenMode::New);
        pattern.head.set(f::mena, "EUR").set(f::kurz, 0).set(f::kurzcz, 0).set(f::menu, "Židle");
        pattern.enter(0, f::zbozi, "ZIDLE").enter(0, f::mnozstvi, 2);
        const int typed = pattern.appendRow();
        pattern.enter(typed, f::text, "Stůl").enter(typed, f::kusova, 150);
        // The save does not ask about the waiting price, and the row goes into the table at 0.
        ASSERT_EQ(outcome(pattern.save()), "saved");
        ASSERT_EQ(firm.db().scalar<Money>("SELECT kusova FROM sablony_r WHERE id = 1"), 0);

        // Added after the template was stored, so the template itself still has no rate.
        firm.db().insert(Record(t::kurzy)
                             .set(f::mena, "EUR")
                             .set(f::datum, QDate(2026, 6, 1))
                             .set(f::jednotka_kurzu, 1)
                             .set(f::kurz, 25));
        const std::unique_ptr<Document> document = kind.make(firm.context);
        // Queued before nacti(), because loading from the template already asks about the rate of
        // the day.
        for (int answer = 0; answer < 2; ++answer)
            firm.dialogue.answer(Button::Ano);
        document->nacti(OpenMode::FromTemplate, pattern.key());
        ASSERT_EQ(document->head[f::mena], "EUR");
        // The rate of the day, asked about, prices the chairs.
        ASSERT_FALSE(lacksRate(firm.context, document->head));
        EXPECT_EQ(document->rows[0][f::kusova] * 25, kind.crowns);
        // Entering the same rate once more must not divide the price again: 1000 stays 40 and 600
        // stays 24.
        document->enter(f::kurz, 25);
        EXPECT_EQ(document->rows[0][f::kusova] * 25, kind.crowns);
        EXPECT_EQ(document->rows[0][f::zaklad] * 25, 2 * kind.crowns);
        // The typed price came through the template as a number in euros and is not converted.
        EXPECT_EQ(document->rows[1][f::kusova], 150);
    }
}

// The stored invoice has a currency and a unit but no rate, and its worth equals its amount, as if
// a euro were a crown. It is inserted directly, since save() would refuse it.
struct PaidWithoutRate : testing::Test {
    PaidWithoutRate()
    {
        // An invoice in euros that an older version saved without a rate.
        firm.db().insert(Record(t::fa_vydane_m)
                             .set(f::doklad, "FV")
                             .set(f::cislo, 12600001)
                             .set(f::odberatel, 1)
                             .set(f::vystaveno, QDate(2026, 3, 1))
                             .set(f::mena, "EUR")
                             .set(f::kurzcz, 1)
                             .set(f::celkem, 100)
                             .set(f::celkemcz, 100)
                             .set(f::zustatek, 100)
                             .set(f::zustatekcz, 100));
    }

    TestFirm firm;
};

TEST_F(PaidWithoutRate, ABankPaymentOfItIsRefusedNamingIt)
{
    BankDocument bank(firm.context);
    bank.nacti(OpenMode::New);
    bank.enter(f::doklad, "B").enter(f::k_d, "K");
    bank.enter(0, f::celkem, 2500).enter(0, f::ucet, "311010");
    // Set past enter(), so that the pairing is first looked at in save() and it is the save that
    // has to refuse it.
    bank.rows[0].set(f::parovano, "YFV 12600001");

    const std::optional<Refusal> refusal = bank.save();
    ASSERT_TRUE(refusal);
    EXPECT_EQ(outcome(refusal), "parovano");
    EXPECT_EQ(refusal->row, 0);
    EXPECT_EQ(firm.dialogue.last().text, "Hrazený doklad v měně 'EUR' nemá kurs, úhradu nelze přepočítat.");
    EXPECT_EQ(firm.dialogue.last().footer, "Doklad FV  126 00001");
    EXPECT_EQ(firm.count(t::banka_m), 0);
    // The refused payment leaves the balance of the invoice as it was.
    EXPECT_EQ(firm.db().scalar<Money>("SELECT zustatek FROM fa_vydane_m"), 100);
}

TEST_F(PaidWithoutRate, ItIsNotPairedAtAnAmountConvertedAsIfAtOne)
{
    CashDocument cash(firm.context);
    cash.nacti(OpenMode::New);
    cash.enter(f::doklad, "P").enter(f::p_v, "P");
    // Pairing through the helper fails already here: the row gets neither the reference nor an
    // amount, so nothing is left that would have to be taken back.
    dopln(cash, 0, {"YFV 12600001", {}});
    EXPECT_EQ(firm.dialogue.last().text, "Hrazený doklad v měně 'EUR' nemá kurs, úhradu nelze přepočítat.");
    EXPECT_EQ(show(cash.rows[0], {f::parovano, f::celkem}), "|0");
}

TEST_F(PaidWithoutRate, AnInternalRowPayingItKeepsTheTypedWorth)
{
    InternalDocument internal(firm.context);
    internal.nacti(OpenMode::New);
    internal.rows[0].set(f::parovano, "YFV 12600001").set(f::mena, "EUR");
    // The worth is typed first and the amount in euros after it. Entering the amount would
    // otherwise calculate the worth, and at a rate taken as one the 2400 would turn into 100.
    internal.enter(0, f::castkacz, 2400).enter(0, f::castka, 100);
    EXPECT_EQ(internal.rows[0][f::castkacz], 2400);
}

} // namespace
} // namespace zepo
