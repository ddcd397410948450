#include "platform/lock_wait.h"
#include "programy/framework/edit_grid.h"
#include "programy/framework/grid_header.h"
#include "tests/programy/invoices/invoicing.h"
#include "tests/support/full_disk.h"
#include "tests/support/program.h"
#include "tests/support/show.h"

#include <QLabel>
#include <QMenu>
#include <QScopeGuard>

#include <string_view>
#include <thread>

namespace zepo {
namespace {

using namespace invoicing;
using testing::ElementsAre;

// The default mode gives the constructor without arguments that TEST_F needs, while a derived
// fixture can still pass another kind of bookkeeping. The window gets a fixed size so that
// snapshots do not depend on the screen.
struct InvoiceEditors : testing::Test, Program {
    explicit InvoiceEditors(TestFirm::Mode mode = TestFirm::DoubleEntry) : Program(mode)
    {
        addCodeLists(firm.db());
        user.resize(1366, 768);
    }

    /// An issued invoice for 1 000 and 21 %.
    qint64 storedInvoice()
    {
        // Works on the invoice object directly, so no window is open afterwards. What save()
        // returns is false in a condition when the save succeeded, hence EXPECT_FALSE. With VAT of
        // 210 the stored total is 1210, the figure that later tests multiply by a rate or turn
        // negative.
        IssuedInvoice invoice(firm.context);
        begin(invoice);
        addService(invoice, 1000);
        EXPECT_FALSE(invoice.save());
        return invoice.key();
    }

    // Looked up again on each call, because the grid belongs to the editor that is open at the
    // moment and a kept reference would not survive its closing.
    Grid& grid() const { return user.control<Grid>("Grid1"); }
    QString cell() const { return grid().columns()[grid().currentColumn()].field.name(); }
    QString shownColumns() const
    {
        QStringList names;
        // The header yields indexes into columns(), in the order shown, so hidden columns drop out
        // of the joined names.
        for (const int column : grid().header().shownColumns())
            names << grid().columns()[column].field.name();
        return names.join(' ');
    }
    void typeInto(const AnyField& field, const QString& keys)
    {
        // Focus is moved inside user.run and the keys follow as ordinary typing. Keys that end in
        // a tab leave the cell and so finish its value; without one the value is still being
        // edited when the next step begins, as with "100,3" in the rounding test.
        user.run([&] { grid().nastfocus(field); });
        user.type(keys);
    }
};

struct InvoiceEditorsInTaxRecords : InvoiceEditors {
    InvoiceEditorsInTaxRecords() : InvoiceEditors(TestFirm::TaxRecords) {}
};

TEST_F(InvoiceEditors, IssuedInvoiceFromTheKeyboardAlone)
{
    user.call("fa_vydane_edit", {"N"});
    EXPECT_EQ(user.form().windowTitle(), "Faktury vydané - Nový doklad");

    // Each tab leaves one header field, so the string depends on the tab order of the form: a
    // field added or moved there shifts what follows. The lower-case and shortened codes are
    // completed by the fields, as the stored bank account B shows.
    user.type("fv\t\tNov\t\t308\tP\tb\t\t\t\t");
    user.type("Fakturujeme Vám:\t");
    ASSERT_EQ(user.focused(), "Grid1");
    // Goods, rule, text, quantity, price, base, account, rate, kind, VAT, account, type; the location is
    // skipped.
    user.type("\nslu\nMontáž\n2\n500\n\n\n21\n\n\n\n\n");
    // The empty quantity counts as one: the base is 200.5, and 12 % of it is 24.06. With the first
    // row's 1000 and 210 the total is 1000 + 210 + 200.5 + 24.06 = 1434.56.
    user.type("\nslu\nDoprava\n\n200,5\n\n\n12\n");
    EXPECT_EQ(user.text("txtCelkem"), "1 434,56");
    user.snapshot("fa_vydane_edit");
    user.press("Alt+U");

    // The editor's result is the key of the saved invoice. Reading the key without a condition
    // works because this is the one invoice in the table.
    EXPECT_EQ(user.result(), Value(firm.db().scalar<qint64>("SELECT spojeni FROM fa_vydane_m")));
    EXPECT_EQ(firm.count(t::fa_vydane_m, "hlava = 'Fakturujeme Vám:' AND bank_ucet = 'B' AND mesto = 'Brno'"),
              1);
    // Both bases share an account pair and are booked as one sum of 1200.5, while the VAT is split
    // by rate: 210 for 21 % and 24.06 for 12 %.
    EXPECT_THAT(journal(firm.db()),
                ElementsAre("311010/602010 1200.5", "311010/343020 210", "311010/343010 24.06"));
}

TEST_F(InvoiceEditors, ReceivedInvoiceWithReverseChargeAndItsPages)
{
    user.call("fa_prijate_edit", {"N"});
    user.type("fp\t\tNov\t\t2026077\t308\t\t\t30.6.\t");
    // Two chairs at 600 make 1200. The type "eu" at the end of the row brings the reverse charge,
    // so the total to pay stays without VAT.
    user.type("zid\n\nzbo\n\n2\n\n\n\n\neu\n");
    EXPECT_EQ(user.text("txtCelkem"), "1 200,00");
    user.snapshot("fa_prijate_edit");

    user.click("Fakturace");
    EXPECT_EQ(user.text("nazev_zeme"), "Česká republika");
    user.snapshot("fa_prijate_edit-fakturace");
    user.click("Statistika");
    // The tax is still worked out, 21 % of 1200 = 252, and shown under its rate, but the VAT total
    // stays empty because the supplier is not paid it. The rate of exchange is disabled on this
    // invoice in crowns.
    EXPECT_EQ(user.text("DPH základní"), "252,00");
    EXPECT_EQ(user.text("DPH celkem"), "");
    EXPECT_FALSE(user.isEnabled("kurz"));
    user.snapshot("fa_prijate_edit-statistika");
    user.click("Zaúčtování");
    EXPECT_EQ(user.control<Grid>("zauctovani").rows().size(), 4u);
    user.snapshot("fa_prijate_edit-zauctovani");

    user.click("Uložit");
    // The tax is booked once in each direction between 343020 and 349010, so the two entries of
    // 252 cancel out and the debt to the supplier on 321010 is 1200.
    EXPECT_THAT(journal(firm.db()),
                ElementsAre("504010/321010 1200", "349010/343020 252", "343020/349010 252"));
}

// Two problems are prepared at once, a due date in the past of the invoice and a closed VAT
// account, to see that they are raised one after the other and that each refusal leads to its own
// place.
TEST_F(InvoiceEditors, RefusalsPointAtTheFieldOrCell)
{
    user.call("fa_vydane_edit", {"E", storedInvoice()});
    user.fill("splatnost", "1.1.2026");
    typeInto(f::dph_proc, "12\t");
    // 343010 is the account for the 12 % rate that was just typed. It is closed behind the
    // editor's back, after the row has been filled, so it is the save that has to notice it.
    firm.db().exec("UPDATE osnova SET uzavreno = 1 WHERE ucet = '343010'");
    user.click("Fakturace");
    user.snapshot("fa_vydane_edit-fakturace");

    user.click("Uložit");
    user.answer(Button::Ne);
    EXPECT_EQ(user.focused(), "splatnost");

    // Saving starts the checks again from the beginning: the due date is asked about once more,
    // and after Ano the question about the account follows. Ne to that one puts the focus on the
    // account's cell instead of the date.
    user.click("Uložit");
    user.answer(Button::Ano);
    user.answer(Button::Ne);
    EXPECT_EQ(user.focused() + " " + cell(), "Grid1 ucet_dph");

    user.press("Esc");
    // Leaving without a save gives the result 0, and the stored row still has its 21 % although 12
    // was typed in the editor.
    EXPECT_EQ(user.result(), Value(0));
    EXPECT_EQ(firm.count(t::fa_vydane_r, "dph_proc = 21"), 1);
}

// The question comes on saving, since the type alone may be changed before the amount is. Ne means
// that the amount should not stay positive, so the focus goes to the base to be corrected.
TEST_F(InvoiceEditors, PositiveCreditNoteIsAskedAboutAndGoesToItsBase)
{
    user.call("fa_vydane_edit", {"E", storedInvoice()});
    user.fill("Typ", "Dobropis");
    user.click("Uložit");
    const Message asked = user.answer(Button::Ne);
    EXPECT_EQ(asked.instruction, "Dobropis");
    EXPECT_EQ(asked.text, "Dobropis se účtuje zápornou částkou.\nChcete ponechat částku kladnou ?");
    EXPECT_EQ(user.focused() + " " + cell(), "Grid1 zaklad");
    user.snapshot("fa_vydane_edit-dobropis");

    user.type("-1000\t");
    user.click("Uložit");
    EXPECT_EQ(user.result(), Value(firm.db().scalar<qint64>("SELECT spojeni FROM fa_vydane_m")));
    const Record saved = firm.db().select(t::fa_vydane_m, "1").at(0);
    // A base of -1000 carries VAT of -210, so both the total and the open balance become -1210.
    // The letter D is the stored form of the type chosen by name.
    EXPECT_EQ(show(saved, {f::druh, f::celkemcz, f::zustatekcz}), "D|-1210|-1210");
}

TEST_F(InvoiceEditors, BaseTypedOnRightAfterTheCreditNoteQuestionReachesItsCell)
{
    user.call("fa_vydane_edit", {"E", storedInvoice()});
    user.fill("Typ", "Dobropis");
    user.click("Uložit");
    // Enter answers Ne, the default; the keys typed on before the question has closed go to the base.
    user.typeAhead("Enter - 1 0 0 0 Tab Alt+U");
    // An empty form name means that the editor has closed, so Alt+U, the last of the keys typed
    // ahead, did save. Had the digits been lost, the total below would not be negative.
    EXPECT_EQ(user.formName(), "");
    const Record saved = firm.db().select(t::fa_vydane_m, "1").at(0);
    EXPECT_EQ(show(saved, {f::druh, f::celkemcz, f::zustatekcz}), "D|-1210|-1210");
}

// The rate of the invoice and the listed rate are kept apart: a typed rate is what the invoice is
// saved with, and a copy asks before it takes the listed one.
TEST_F(InvoiceEditors, TypedRateHoldsUntilACopyOffersTheListedOne)
{
    const qint64 key = storedInvoice();
    user.call("fa_vydane_edit", {"E", key});
    user.fill("odberatel", "Web");
    EXPECT_EQ(user.answer(Button::OK).text, "Kurs měny 'EUR' byl aktualizován.");
    user.click("Statistika");
    user.fill("kurz", "26");
    // 1210 EUR × 26 = 31460 Kč. The same figure must be stored as the balance in crowns, so the
    // listed 25.125 may not come back during the save.
    EXPECT_EQ(user.text("K úhradě ve vztažné měně"), "31 460,00");
    user.click("Uložit");
    EXPECT_EQ(firm.db().scalar<Money>("SELECT zustatekcz FROM fa_vydane_m"), 31460);

    user.call("fa_vydane_edit", {"K", key});
    // Ano accepts the listed rate, which replaces the 26 of the copied invoice.
    user.answer(Button::Ano);
    EXPECT_EQ(user.text("kurz"), "25,1250");
    EXPECT_EQ(user.focused(), "doklad");
}

// Guards against a foreign amount being booked one to one: without a rate, 500.50 EUR could pass
// for 500.50 Kč. The save has to refuse, store nothing and lead to the rate.
TEST_F(InvoiceEditors, ReceivedInvoiceInEurosIsNotBookedAsCrownsWithoutItsRate)
{
    user.call("fa_prijate_edit", {"N"});
    user.type("fp\t\tWeb\t");
    // Ne declines the offered rate, which leaves the rate empty and sets up the case under test.
    EXPECT_EQ(user.answer(Button::Ne).text, "Aktualizovat kurs měny 'EUR' ?");
    user.type("\t2026077\t308\t\t\t30.6.\t");
    typeInto(f::zaklad, "500,50\t");
    typeInto(f::ucet, "504010\t");
    EXPECT_EQ(user.text("txtCelkem"), "500,50");
    user.click("Uložit");
    // The message is read without being closed, because its details are opened and photographed
    // before Storno answers it.
    const Message refusal = user.message();
    EXPECT_EQ(refusal.text,
              "Doklad v měně 'EUR' nelze uložit bez kursu.\nKurs zadejte na stránce Statistika.");
    user.click("Zobrazit podrobnosti");
    user.snapshot("fa_prijate_edit-bez-kursu");
    user.answer(Button::Storno);
    // The rate is on another page than the one that was open, so the refusal has to turn the page
    // as well as move the focus. The amount in crowns stays empty rather than showing a false
    // zero.
    EXPECT_EQ(user.focused(), "kurz");
    EXPECT_EQ(user.text("K úhradě ve vztažné měně"), "");
    user.snapshot("fa_prijate_edit-statistika-bez-kursu");
    EXPECT_EQ(firm.count(t::fa_prijate_m), 0);
    EXPECT_THAT(journal(firm.db()), testing::IsEmpty());

    // A rate cleared by hand is refused the same way.
    user.fill("kurz", "25");
    // Filling in a valid rate first makes sure that the check looks at the present value and not
    // at whether a rate was entered at some time.
    user.fill("kurz", "");
    user.click("Uložit");
    EXPECT_EQ(user.answer(Button::Storno).text,
              "Doklad v měně 'EUR' nelze uložit bez kursu.\nKurs zadejte na stránce Statistika.");

    user.fill("kurz", "25");
    // 500.50 × 25 = 12512.50, the same sum that is then expected in the journal and in the
    // balance.
    EXPECT_EQ(user.text("K úhradě ve vztažné měně"), "12 512,50");
    user.click("Uložit");
    EXPECT_THAT(journal(firm.db()), ElementsAre("504010/321010 12512.5"));
    EXPECT_EQ(firm.db().scalar<Money>("SELECT zustatekcz FROM fa_prijate_m"), 12512.50_d);
    // The unit left empty by Ne is the one unit that the rate counted for.
    EXPECT_EQ(firm.db().scalar<qint64>("SELECT kurzcz FROM fa_prijate_m"), 1);
}

// The price of goods is kept in crowns, so without a rate it cannot be turned into euros. The row
// stays without a price and is filled in when the rate arrives, with no need to enter the goods
// again.
TEST_F(InvoiceEditors, GoodsOfAReceivedInvoiceInEurosWaitForItsRate)
{
    user.call("fa_prijate_edit", {"N"});
    user.type("fp\t\tWeb\t");
    EXPECT_EQ(user.answer(Button::Ne).text, "Aktualizovat kurs měny 'EUR' ?");
    user.type("\t2026077\t308\t\t\t30.6.\t");
    typeInto(f::zbozi, "zidle\t");
    const Message told = user.message();
    EXPECT_EQ(told.text, "Nelze přepočítat cenu zboží podle měny. Není zadán kurs měny.\nŘádek zůstane bez "
                         "ceny; cena zboží se do něj přepočte, jakmile doklad dostane kurs.");
    user.snapshot("fa_prijate_edit-zbozi-bez-kursu");
    user.answer(Button::OK);
    EXPECT_EQ(user.text("txtCelkem"), "0,00");

    user.click("Statistika");
    user.fill("kurz", "25");
    // The unit was not typed; it is completed to 1 together with the rate.
    EXPECT_EQ(user.text("kurzcz"), "1");
    // 600 Kč are 24 EUR, and 21 % of VAT makes 29,04 EUR.
    EXPECT_EQ(user.text("K úhradě ve vztažné měně"), "726,00");
    user.click("Obecné");
    EXPECT_EQ(user.text("txtCelkem"), "29,04");
    typeInto(f::predkontac, "zbozi\t");
    user.click("Uložit");
    EXPECT_EQ(firm.db().scalar<Money>("SELECT kusova FROM fa_prijate_r"), 24);
    // The journal is in crowns: 24 EUR × 25 = 600 and the VAT of 5.04 EUR × 25 = 126. The last
    // purchase price of the goods returns to exactly 600 Kč as well.
    EXPECT_THAT(journal(firm.db()), ElementsAre("504010/321010 600", "343020/321010 126"));
    EXPECT_EQ(firm.db().scalar<Money>("SELECT posl_porizeni FROM zbozi WHERE cislo = 'ZIDLE'"), 600);
}

TEST_F(InvoiceEditors, AForintRateTypedWithoutItsUnitIsQuotedForAHundred)
{
    // Lists the forint for a unit of 100. Answering Ne below declines the rate of this record, yet
    // the unit shown beside a typed rate is still 100.
    firm.db().insert(Record(t::kurzy)
                         .set(f::mena, "HUF")
                         .set(f::datum, QDate(2026, 1, 2))
                         .set(f::jednotka_kurzu, 100)
                         .set(f::kurz, 6.297_d));
    user.call("fa_prijate_edit", {"N"});
    user.type("fp\t\tNov\t\t2026077\t308\t\t\t30.6.\t");
    user.fill("mena", "HUF");
    EXPECT_EQ(user.answer(Button::Ne).text, "Aktualizovat kurs měny 'HUF' ?");
    typeInto(f::zaklad, "12100\t");
    typeInto(f::ucet, "504010\t");
    user.click("Statistika");
    // As the national bank quotes forints: 7,50 Kč for a hundred.
    user.fill("kurz", "7,5");
    EXPECT_EQ(user.text("kurzcz"), "100");
    // 12100 × 7.5 / 100 = 907.50. If the unit were taken as 1, the same invoice would come to
    // 90750 Kč.
    EXPECT_EQ(user.text("K úhradě ve vztažné měně"), "907,50");
    user.snapshot("fa_prijate_edit-kurs-forintu");
    user.click("Uložit");
    EXPECT_EQ(firm.db().scalar<qint64>("SELECT kurzcz FROM fa_prijate_m"), 100);
    EXPECT_EQ(firm.db().scalar<Money>("SELECT zustatekcz FROM fa_prijate_m"), 907.50_d);
    EXPECT_THAT(journal(firm.db()), ElementsAre("504010/321010 907.5"));
}

// The order is the reverse of the test above: the goods are priced in crowns first and the
// currency changes under them, so the row's price has to be converted and not just relabelled.
TEST_F(InvoiceEditors, GoodsOfAReceivedInvoiceFollowASupplierInEurosChosenAfterThem)
{
    user.call("fa_prijate_edit", {"N"});
    user.type("fp\t\tNov\t\t2026077\t308\t\t\t30.6.\t");
    typeInto(f::zbozi, "zidle\t");
    typeInto(f::predkontac, "zbozi\t");
    // 600 Kč and 21 % of VAT.
    EXPECT_EQ(user.text("txtCelkem"), "726,00");

    user.fill("dodavatel", "Web");
    EXPECT_EQ(user.answer(Button::Ano).text, "Aktualizovat kurs měny 'EUR' ?");
    // 600 / 25.125 = 23.881: 23.88 EUR and VAT of 5.01 EUR, not 600 EUR.
    EXPECT_EQ(user.text("txtCelkem"), "28,89");
    user.snapshot("fa_prijate_edit-zbozi-po-zmene-meny");
    user.click("Uložit");
    EXPECT_EQ(firm.db().scalar<Money>("SELECT kusova FROM fa_prijate_r"), 23.88_d);
    // 23.88 × 25.125 = 599.985 and 5.01 × 25.125 = 125.876; a unit price keeps four places.
    EXPECT_THAT(journal(firm.db()), ElementsAre("504010/321010 599.99", "343020/321010 125.88"));
    EXPECT_EQ(firm.db().scalar<Money>("SELECT posl_porizeni FROM zbozi WHERE cislo = 'ZIDLE'"), 599.985_d);
}

// An empty text has no line to break, so Return moves on to the rows, as it would in a field of a
// single line.
TEST_F(InvoiceEditors, EnterPassesAnEmptyHeaderText)
{
    user.call("fa_vydane_edit", {"N"});
    user.focus("hlava");
    user.press("Return");
    EXPECT_EQ(user.focused(), "Grid1");
}

TEST_F(InvoiceEditors, FooterGrowsWhileTypedAndIsTidied)
{
    user.call("fa_vydane_edit", {"N"});
    const int oneLine = user.control("pata").height();
    user.focus("pata");
    user.type("Děkujeme.\n\n\nNa shledanou.");
    // Four typed lines make the box more than twice as high as an empty one. On leaving it shrinks
    // back to one line, and the two blank lines in the text are reduced to one.
    EXPECT_GT(user.control("pata").height(), 2 * oneLine);
    user.press("Tab");
    EXPECT_EQ(user.control("pata").height(), oneLine);
    EXPECT_EQ(user.text("pata"), "Děkujeme.\n\nNa shledanou.");
}

TEST_F(InvoiceEditors, RoundsTheTotalAndDeletesRows)
{
    user.call("fa_vydane_edit", {"E", storedInvoice()});
    // No tab follows, so the click on the rounding button has to finish the cell first. The total
    // is then 100.30 + 21.06 = 121.36.
    typeInto(f::zaklad, "100,3");
    user.click("Zaokrouhlení");
    // Picks the last entry of the rounding menu, which rounds to whole crowns, and closes the menu
    // itself, since triggering an action from code does not do that.
    user.run([&] {
        auto* menu = user.form().findChild<QMenu*>();
        menu->actions().last()->trigger();
        menu->close();
    });
    EXPECT_EQ(user.text("txtCelkem"), "121,00");
    // Rounding adds a row of its own with the difference, 121 - 121.36 = -0.36, and makes it the
    // current one. That is why the first Ctrl+Del below takes the rounding away and the second one
    // the service.
    EXPECT_EQ(grid().current()[f::zaklad], -0.36_d);

    user.press("Ctrl+Del");
    EXPECT_EQ(user.text("txtCelkem"), "121,36");
    user.press("Ctrl+Del");
    EXPECT_EQ(user.text("txtCelkem"), "0,00");
    // Deleting the last filled row leaves one empty row, so there is still a place to type into.
    EXPECT_EQ(grid().rows().size(), 1u);
}

// Two settings are told apart here: dalsinovy by itself does not keep a copy open, with ikopii the
// editor stays for another copy, and editing an existing invoice closes in either case.
TEST_F(InvoiceEditors, StaysOpenForTheNextOneAsTheSettingsSay)
{
    const qint64 original = storedInvoice();
    firm.context.oschook.dalsinovy = true;
    user.call("fa_vydane_edit", {"K", original});
    user.click("Uložit");
    EXPECT_EQ(user.result(), Value(original + 1));

    firm.context.oschook.ikopii = true;
    user.call("fa_vydane_edit", {"K", original});
    user.click("Uložit");
    // The number is empty because the form now holds an unsaved invoice. For the same reason the
    // command for links is disabled, while it is enabled for the stored one further down.
    EXPECT_EQ(user.text("cislo"), "");
    EXPECT_EQ(user.focused(), "doklad");
    EXPECT_FALSE(user.form().ecmd(Command::tcmdodkazy));
    user.press("Esc");
    // Esc drops the new copy but still returns the key of the last one saved.
    EXPECT_EQ(user.result(), Value(original + 2));

    user.call("fa_vydane_edit", {"E", original});
    EXPECT_TRUE(user.form().ecmd(Command::tcmdodkazy));
    user.click("Uložit");
    EXPECT_EQ(user.result(), Value(original));
}

TEST_F(InvoiceEditors, FailedWriteIsReportedAndCanBeRepeated)
{
    user.call("fa_vydane_edit", {"K", storedInvoice()});
    // The trigger fails the insert into the journal, so the save breaks part of the way through
    // and has to be undone as a whole.
    firm.db().execScript(
        "CREATE TEMP TRIGGER full_disk BEFORE INSERT ON denik BEGIN SELECT RAISE(ABORT, 'insert'); END");
    user.click("Uložit");
    EXPECT_EQ(user.message().instruction, "Chyba při zpracování dat");
    user.answer(Button::Storno);
    EXPECT_EQ(user.form().navratovykod(), Value(0));

    firm.db().execScript("DROP TRIGGER full_disk");
    user.click("Uložit");
    // The repeated save gets the second number of the series, so the failed one used none up. Raw
    // SQL sees money in ten-thousandths: 1210 × 10000 = 12100000.
    EXPECT_EQ(firm.count(t::fa_vydane_m, "cislo = 12600002 AND celkem = 12100000"), 1);
}

TEST_F(InvoiceEditors, AFailedWriteSaysWhatHappenedToTheFileAndWhatToDo)
{
    // Another workstation in the middle of its own save lets this one read but not write.
    LockWait::setPatience(std::chrono::milliseconds(500));
    // The patience is set by a static call and would carry over to later tests. The guard puts
    // back 15 seconds on any way out, including a failed assertion.
    const auto patience = qScopeGuard([] { LockWait::setPatience(std::chrono::milliseconds(15'000)); });
    std::unique_ptr<Database> other;
    std::optional<FullDisk> fullDisk;
    // Each case pairs the step that makes a fault with the step that mends it. The three disk
    // faults differ in their cause but must give the same footer and advice. For the lock, BEGIN
    // IMMEDIATE takes the right to write and still lets others read, and destroying the connection
    // ends its transaction.
    const struct {
        const char* fault;
        std::function<void()> make;
        std::function<void()> mend;
        QString footer;
        QString advice;
    } cases[] = {
        {"full disk", [&] { fullDisk.emplace(0); }, [&] { fullDisk.reset(); },
         "Chyba č. 13\nNa disku není dost místa.", "Uvolněte na něm místo"},
        {"over the quota", [&] { fullDisk.emplace(0, EDQUOT); }, [&] { fullDisk.reset(); },
         "Chyba č. 13\nNa disku není dost místa.", "Uvolněte na něm místo"},
        {"no free entries for files", [&] { fullDisk.emplace(FullDisk::plenty, ENOSPC, 0); },
         [&] { fullDisk.reset(); }, "Chyba č. 13\nNa disku není dost místa.", "Uvolněte na něm místo"},
        {"read-only", [&] { firm.db().exec("PRAGMA query_only = 1"); },
         [&] { firm.db().exec("PRAGMA query_only = 0"); },
         "Chyba č. 8\nDo databáze nelze zapisovat. Soubor nebo jeho složka je jen pro čtení.",
         "Požádejte správce počítače nebo sítě o právo zápisu"},
        {"locked",
         [&] {
             other = std::make_unique<Database>(firm.db().path());
             other->exec("BEGIN IMMEDIATE");
         },
         [&] { other.reset(); }, "Chyba č. 1705\nData právě používá jiný uživatel.",
         "S daty právě pracuje jiný uživatel nebo program"},
    };
    const qint64 original = storedInvoice();
    for (const auto& fault : cases) {
        const qint64 invoices = firm.count(t::fa_vydane_m);
        // The copy is opened before the fault is made, so the fault meets the save and not the
        // opening of the form.
        user.call("fa_vydane_edit", {"K", original});
        fault.make();
        user.click("Uložit");
        const Message told = user.message();
        EXPECT_EQ(told.instruction, "Chyba při zpracování dat") << fault.fault;
        EXPECT_EQ(told.text, "Nepodařilo se uložit položku!") << fault.fault;
        EXPECT_EQ(told.footer, fault.footer) << fault.fault;
        EXPECT_TRUE(told.expanded.contains(fault.advice))
            << fault.fault << ": " << told.expanded.toStdString();
        // Advice about optimising the data would mislead here, since none of these faults comes
        // from the data itself.
        EXPECT_FALSE(told.expanded.contains("optimalizaci")) << fault.fault;
        user.answer(Button::Storno);
        fault.mend();
        // Counted after mending, when the file can be read again: the failed save has left no
        // invoice behind. The second click then saves from the same open form, which shows that
        // the typed data survived.
        EXPECT_EQ(firm.count(t::fa_vydane_m), invoices) << fault.fault;

        user.click("Uložit");
        EXPECT_EQ(firm.count(t::fa_vydane_m), invoices + 1) << fault.fault;
    }
}

TEST_F(InvoiceEditors, AFileThatAnotherProgramHoldsGivesOneMessageAndLosesNothing)
{
    LockWait::setPatience(std::chrono::milliseconds(100));
    const auto patience = qScopeGuard([] { LockWait::setPatience(std::chrono::milliseconds(15'000)); });
    const qint64 original = storedInvoice();
    const qint64 invoices = firm.count(t::fa_vydane_m);
    Database other(firm.db().path());
    user.call("fa_vydane_edit", {"K", original});
    // EXCLUSIVE shuts out readers too, so even looking up a series fails. It starts after the
    // editor has opened, because opening has to read the same file.
    other.execScript("BEGIN EXCLUSIVE");

    // The click leaves the series, which is looked up, and the focus stays in it.
    // The user reads each message for longer than the patience: what the windows behind read again when it
    // closes still belongs to the action that told.
    const auto read = [] {
        // The sleep runs past the patience, 100 + 50 = 150 ms, so a wait measured from the start
        // of the action would have run out by the time the message closes.
        std::this_thread::sleep_for(LockWait::patience() + std::chrono::milliseconds(50));
    };
    user.focus("doklad");
    user.click("Uložit");
    read();
    EXPECT_EQ(
        user.answer(Button::Zavrit).text,
        "Nepodařilo se otevřít všechny potřebné tabulky.\nPotřebujete je mít otevřeny pro výhradní použití.");
    // One action may give one message. A second one here would mean that a window behind tried the
    // locked file again by itself.
    EXPECT_FALSE(user.hasMessage());
    EXPECT_EQ(user.focused(), "doklad");

    // From a field that looks nothing up the save itself fails, and says so.
    user.focus("hlava");
    user.click("Uložit");
    read();
    const Message told = user.answer(Button::Storno);
    EXPECT_EQ(told.instruction, "Chyba při zpracování dat");
    EXPECT_EQ(told.footer, "Chyba č. 1705\nData právě používá jiný uživatel.");
    EXPECT_FALSE(user.hasMessage());
    // The editor is still open after both failures, and the save below succeeds once the lock is
    // gone.
    EXPECT_EQ(user.formName(), "fa_vydane_edit");

    other.execScript("ROLLBACK");
    user.click("Uložit");
    EXPECT_EQ(firm.count(t::fa_vydane_m), invoices + 1);
}

TEST_F(InvoiceEditors, ASaveByItsUnderlinedLetterIsANewActionThatWaitsAndTellsAgain)
{
    // Long enough that the second save comes while the first one's giving up is fresh.
    LockWait::setPatience(std::chrono::milliseconds(1000));
    const auto patience = qScopeGuard([] { LockWait::setPatience(std::chrono::milliseconds(15'000)); });
    const qint64 original = storedInvoice();
    const qint64 invoices = firm.count(t::fa_vydane_m);
    Database other(firm.db().path());
    user.call("fa_vydane_edit", {"K", original});
    user.focus("hlava");
    other.execScript("BEGIN EXCLUSIVE");

    // The save is asked for twice under the same lock, by mouse and by keyboard, and each has to
    // end in its own message. A keyboard save mistaken for a part of the first action would fail
    // silently.
    for (const char* how : {"click", "Alt+U"}) {
        // The names are plain C strings, so comparing them with == directly would compare
        // addresses; string_view compares the text.
        if (std::string_view(how) == "click")
            user.click("Uložit");
        else
            user.press(how);
        // Stops the test here when no message came, because the next line needs one to answer.
        ASSERT_TRUE(user.hasMessage()) << how;
        EXPECT_EQ(user.answer(Button::Storno).footer, "Chyba č. 1705\nData právě používá jiný uživatel.")
            << how;
    }

    other.execScript("ROLLBACK");
    user.press("Alt+U");
    EXPECT_EQ(firm.count(t::fa_vydane_m), invoices + 1);
}

// The patience is left alone here, so the lock of 1.3 seconds ends well before the save would give
// up, and the wait should turn into a normal save.
TEST_F(InvoiceEditors, AWaitForAnotherProgramIsShownInTheStatusBarUntilItsSaveGoesThrough)
{
    const qint64 original = storedInvoice();
    const qint64 invoices = firm.count(t::fa_vydane_m);
    user.call("fa_vydane_edit", {"K", original});
    user.focus("hlava");

    // What the status bar has painted, for nothing returns to the event loop meanwhile.
    struct Painted : QObject {
        QStringList texts;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            // Records the text at the moment of painting, which proves that the label was really
            // redrawn during the wait. Returning false lets the label go on to paint itself.
            if (event->type() == QEvent::Paint)
                texts << qobject_cast<QLabel*>(watched)->text();
            return false;
        }
    } painted;
    auto& message = *window.findChild<QLabel*>("statusMessage");
    message.installEventFilter(&painted);

    Database other(firm.db().path());
    other.execScript("BEGIN EXCLUSIVE");
    // The lock has to be released from another thread, as the click below does not return while
    // the save is waiting. The main thread leaves the second connection alone until join.
    std::thread letsGo([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1300));
        other.execScript("ROLLBACK");
    });
    user.click("Uložit");
    // Joined before the checks: a thread still running when its object is destroyed would end the
    // whole program.
    letsGo.join();

    EXPECT_FALSE(user.hasMessage());
    EXPECT_EQ(firm.count(t::fa_vydane_m), invoices + 1);
    EXPECT_TRUE(painted.texts.contains("Data právě používá jiný uživatel. Čekám, až je uvolní..."))
        << painted.texts.join(" | ").toStdString();
    // The notice has to go once the save is through, or it would claim a wait that is over.
    EXPECT_NE(message.text(), "Data právě používá jiný uživatel. Čekám, až je uvolní...");
}

TEST_F(InvoiceEditors, AnotherYearIsOnlyViewed)
{
    const qint64 key = storedInvoice();
    // The year is changed after the invoice was stored, so the invoice now lies outside the
    // current one. The call still asks for editing with E, and the editor itself falls back to
    // viewing.
    firm.context.obdobirok = 2027;
    user.resize(790, 500);
    user.call("fa_vydane_edit", {"E", key});
    EXPECT_EQ(user.form().windowTitle(), "Faktury vydané - Prohlížení dokladu");
    EXPECT_EQ(user.text("cislo"), "126 00001");
    EXPECT_FALSE(user.isEnabled("Uložit"));
    user.snapshot("fa_vydane_edit-small");
}

// Checks both sides of hiding: the columns and controls for accounts and VAT are gone, and the
// remaining ones still add up, here to the plain price of 250 with no tax on top.
TEST_F(InvoiceEditorsInTaxRecords, NonPayerSeesNeitherAccountsNorVat)
{
    firm.context.oschook.platcedph = 1;
    user.call("fa_vydane_edit", {"N"});
    EXPECT_EQ(shownColumns(), "zbozi lokace text mnozstvi kusova zaklad typ");
    EXPECT_FALSE(user.sees("povinost") || user.sees("txtUcet") || user.sees("zauctovani"));
    // Disabled while the rows hold no goods; entering the book enables it.
    EXPECT_FALSE(user.isEnabled("nezbozi"));

    typeInto(f::zbozi, "kniha\t");
    EXPECT_EQ(user.text("txtCelkem"), "250,00");
    EXPECT_TRUE(user.isEnabled("nezbozi"));
    user.snapshot("fa_vydane_edit-neplatce");
}

TEST_F(InvoiceEditors, TemplatesNeedOnlyANameAndGiveInvoices)
{
    // The same steps run for both agendas, since their forms are named by the same pattern of
    // suffixes.
    for (const QString agenda : {"fa_vydane", "fa_prijate"}) {
        user.call(agenda + "_sablony", {"N"});
        user.type("\t");
        user.fill("firma", "Novák");
        typeInto(f::zaklad, "5000");
        user.click("Uložit");
        EXPECT_EQ(user.message().text, "Není zadán název šablony.");
        user.answer(Button::Storno);
        // Typed without moving the focus first, so the refusal must have put it into the field for
        // the name.
        user.type("Nájem");
        user.snapshot(agenda + "_sablony");
        user.click("Uložit");

        // S opens the ordinary editor filled from the template whose key the previous form
        // returned. Esc then leaves without storing an invoice.
        user.call(agenda + "_edit", {"S", user.result().value()});
        EXPECT_EQ(user.text("firma1"), "Novák a syn");
        EXPECT_EQ(user.text("txtCelkem"), "5 000,00");
        user.press("Esc");
    }
    EXPECT_EQ(firm.count(t::sablony_m, "menu = 'Nájem' AND druh IN ('Y', 'F')"), 2);
}

TEST_F(InvoiceEditors, ChoosingTheCustomerProposesTheDueDateOfTheirCard)
{
    user.call("fa_vydane_edit", {"N"});
    EXPECT_EQ(user.text("splatnost"), "29.06.2026");
    // Weber pays within 30 days, Novák as the firm's settings say (14).
    user.fill("odberatel", "Weber");
    EXPECT_EQ(user.answer(Button::Ano).text, "Aktualizovat kurs měny 'EUR' ?");
    // Counted from the day of issue, which is 14 days before the first date shown: 30 days from
    // the same day give this one, and going back to the first customer restores the 14.
    EXPECT_EQ(user.text("splatnost"), "15.07.2026");
    user.fill("odberatel", "Nov");
    EXPECT_EQ(user.text("splatnost"), "29.06.2026");
    // A typed due date stays while the customer does.
    user.fill("splatnost", "1.7.2026");
    user.focus("odberatel");
    user.press("F6");
    user.press("Enter");
    EXPECT_EQ(user.text("firma1"), "Novák a syn");
    EXPECT_EQ(user.text("splatnost"), "01.07.2026");
    // A new day of issue does replace the typed due date, again with 14 days added, although
    // choosing the same customer again did not.
    user.fill("vystaveno", "16.6.2026");
    EXPECT_EQ(user.text("splatnost"), "30.06.2026");
}

// With no earlier invoice to copy from, the series, the constant symbol and the form of payment
// start empty. After the first save they are taken over, while the customer and the number are
// not.
TEST_F(InvoiceEditors, FirstInvoiceOfANewFirmAsksForWhatLaterOnesTakeOver)
{
    firm.context.oschook.dalsinovy = true;
    user.call("fa_vydane_edit", {"N"});
    EXPECT_EQ(user.focused(), "doklad");
    EXPECT_EQ(user.text("doklad") + user.text("konst_symb") + user.text("forma_uhr"), "");
    EXPECT_EQ(user.text("splatnost"), "29.06.2026");
    EXPECT_EQ(grid().current()[f::dph_proc], 0);

    // The only series of the module is still offered in the pick list rather than taken unasked.
    user.press("Tab");
    EXPECT_EQ(user.formName(), "druhydokladu");
    user.press("Return");
    EXPECT_EQ(user.text("doklad"), "FV");
    user.fill("odberatel", "Nov");
    user.fill("konst_symb", "308");
    user.fill("forma_uhr", "Převodem");
    typeInto(f::predkontac, "slu\nMontáž\n1\n1000\n\n\n21\n");
    user.click("Uložit");
    EXPECT_EQ(firm.count(t::fa_vydane_m, "doklad = 'FV' AND konst_symb = 308 AND forma_uhr = 'P'"), 1);

    // The editor is still open because dalsinovy is set and this was a new invoice, not a copy.
    EXPECT_EQ(user.formName(), "fa_vydane_edit");
    EXPECT_EQ(user.text("doklad") + ' ' + user.text("konst_symb") + ' ' + user.text("forma_uhr"),
              "FV 0308 Převodem");
    EXPECT_EQ(user.text("odberatel") + user.text("cislo"), "");
    // The VAT rate is not among the values taken over: the row starts at 0 although the last
    // invoice used 21.
    EXPECT_EQ(grid().current()[f::dph_proc], 0);
    user.press("Esc");
}

/// A fast typist's keys after a code that the field did not find go on into the pick list that leaving the
/// field opened, and choose there; none of them reaches the menu's search box. The list of an agenda still
/// hands a typed character to the search box.
TEST_F(InvoiceEditors, KeysTypedOnIntoAPickListChooseInIt)
{
    // Adds two series beside the existing FV, so that a single F is ambiguous and has to open the
    // list.
    firm.db().execScript("INSERT INTO druhdokladu (modul, kod, popis) VALUES ('Y', 'FV1', 'Služby'), "
                         "('Y', 'FV2', 'Zboží')");
    firm.db().insert(Record(t::adresar).set(f::cislo, 3).set(f::firma_nazev, "Novotný Petr"));

    user.call("fa_vydane_edit", {"N"});
    // F begins three series, so the list opens on F; V2 lengthens it to the one that Enter takes.
    user.typeAhead("F Tab V 2 Enter");
    EXPECT_EQ(user.formName(), "fa_vydane_edit");
    EXPECT_EQ(user.text("doklad"), "FV2");
    EXPECT_EQ(workspace.searchText(), "");

    // The partner's box is a text: No begins both partners, and "vo" leads to the second.
    user.focus("odberatel");
    user.typeAhead("N o Tab v o Enter");
    EXPECT_EQ(user.formName(), "fa_vydane_edit");
    EXPECT_EQ(user.text("odberatel"), "Novotný Petr");
    EXPECT_EQ(workspace.searchText(), "");

    // A series typed full that does not exist opens the list, which keeps the rest of the keys.
    user.focus("doklad");
    user.typeAhead("X Y 1 2 3");
    EXPECT_EQ(user.formName(), "druhydokladu");
    EXPECT_EQ(user.focused(), "GridY");
    EXPECT_EQ(workspace.searchText(), "");
    // Its search box is still at hand.
    user.press("Ctrl+F");
    EXPECT_EQ(user.focused(), "txtSearch");
    user.press("Escape");
    EXPECT_EQ(user.formName(), "druhydokladu");
    user.press("Escape");
    EXPECT_EQ(user.text("doklad"), "");
    user.closeEverything();

    // A cell of the rows: Z begins two goods, and R leads to the mirror.
    firm.db().insert(Record(t::zbozi).set(f::cislo_text, "ZRCADLO").set(f::nazev, "Zrcadlo"));
    // A fresh editor is needed, since everything was closed after the series was left unresolved.
    user.call("fa_vydane_edit", {"N"});
    user.run([&] { grid().nastfocus(f::zbozi); });
    user.typeAhead("Z Tab R Enter");
    EXPECT_EQ(user.formName(), "fa_vydane_edit");
    EXPECT_EQ(grid().current()[f::zbozi], "ZRCADLO");
    EXPECT_EQ(workspace.searchText(), "");
    user.closeEverything();

    // Opened by itself and not from a field, the same list has no code to look for, so typing
    // starts a search instead.
    user.open("druhydokladu");
    user.type("fv");
    EXPECT_EQ(workspace.searchText(), "fv");
    EXPECT_EQ(user.focused(), "txtSearch");
}

/// A partner made with Ctrl+N in the pick list of an invoice's partner is a customer of an issued invoice and
/// a supplier of a received one, so that the card is saved at once and the invoice takes it.
TEST_F(InvoiceEditors, APartnerMadeFromTheInvoicesPickListIsWhatTheInvoiceNeeds)
{
    // The two editors mirror each other: the flag that must be set in one is the flag that must
    // stay clear in the other.
    const struct {
        QString editor;
        QString box;
        Field<bool> kind;
        Field<bool> other;
    } cases[] = {{"fa_vydane_edit", "odberatel", f::je_odberatel, f::je_dodavatel},
                 {"fa_prijate_edit", "dodavatel", f::je_dodavatel, f::je_odberatel}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.editor.toStdString());
        const QString name = "Nový " + each.box;
        user.call(each.editor, {"N"});
        user.focus(each.box);
        user.press("F6");
        ASSERT_EQ(user.formName(), "adresar");
        user.press("Ctrl+N");
        ASSERT_EQ(user.formName(), "adresar_edit");
        // The flags are on this page of the card, so it has to be opened before they can be read.
        user.click("Výběr");
        EXPECT_EQ(user.text(each.kind.name()), "1");
        EXPECT_EQ(user.text(each.other.name()), "0");
        user.fill("firma", name);
        user.press("Alt+U");
        EXPECT_FALSE(user.hasMessage());
        ASSERT_EQ(user.formName(), "adresar");
        // The list comes back with the new partner current, so Enter alone hands it to the
        // invoice.
        user.press("Enter");
        EXPECT_EQ(user.formName(), each.editor);
        EXPECT_EQ(user.text(each.box), name);
        EXPECT_EQ(firm.count(t::adresar, "firma = '" + name + "'"), 1);
        user.closeEverything();
    }
    // From the menu, a new card is neither, as before.
    user.open("adresar");
    user.press("Ctrl+N");
    user.click("Výběr");
    EXPECT_EQ(user.text(f::je_odberatel.name()), "0");
    EXPECT_EQ(user.text(f::je_dodavatel.name()), "0");
}

} // namespace
} // namespace zepo
