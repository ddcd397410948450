/*
 * Drives the invoice lists and the template chooser as a user would, by clicks, keys and commands,
 * and compares grids, labels and enabled commands with what was stored. The fixture is a whole
 * Program, so the stored documents and the opened windows share one database. Documents come
 * either from invoice(), which enters and saves one field by field, or from store(), which hands
 * ready records to storeDocument. The helpers look a widget up anew at each call, so they speak of
 * the form open at that moment. A command that asks something is started first and answered
 * afterwards.
 */
#include "programy/documents/document_list.h"
#include "programy/framework/filter_grid.h"
#include "programy/framework/grid_header.h"
#include "tests/programy/invoices/invoicing.h"
#include "tests/support/books.h"
#include "tests/support/program.h"

#include <QLabel>
#include <QTabWidget>

namespace zepo {
namespace {

using namespace invoicing;

// GoogleTest constructs a fixture without arguments, so the mode has a default here and another
// mode needs a derived struct.
struct InvoiceLists : testing::Test, Program {
    explicit InvoiceLists(TestFirm::Mode mode = TestFirm::DoubleEntry) : Program(mode)
    {
        // The partners have to exist before invoice() is called, because begin() enters one of
        // them by number.
        addCodeLists(db());
        context.oschook.dalsinovy = 0;
        user.resize(1366, 720);
    }

    /// An invoice for the base and 21 %.
    template <class Kind = IssuedInvoice>
    Record invoice(Money base, const QString& changes = {})
    {
        // The variable hides the method of the same name. Its type picks the overload of begin(),
        // which fills the head of an issued or of a received invoice.
        Kind invoice(context);
        begin(invoice);
        addService(invoice, base);
        // GoogleTest allows ASSERT macros only in functions returning void, so a failed save is
        // reported here and the helper goes on.
        EXPECT_EQ(outcomeOf(invoice.save()), "saved");
        // Written straight to the table after the save, so a test can have what save() would
        // refuse or ask about, such as a date in another year.
        if (!changes.isEmpty())
            db().update(change(invoice.head, changes));
        return invoice.head;
    }
    // Takes the head and each row as text of the form "field=value|field=value" and returns the
    // key of the stored document.
    qint64 store(const DocumentKind& kind, const QString& head, const QStringList& rows = {})
    {
        return storeDocument(context, kind, make(kind, head, rows)).head[f::spojeni];
    }

    DocumentList& list() const { return user.form<DocumentList>(); }
    Grid& grid(const QString& name) const { return user.control<Grid>(name); }
    QString label(const QString& name) const { return user.control<QLabel>(name).text(); }
    bool canSeePayments() const { return user.control<QTabWidget>("Pageframe1").isTabEnabled(3); }
    // Calls tcmd without asking ecmd whether the command is enabled. A question it raises is still
    // open when this returns, and the test answers it with user.answer().
    void run(Command command)
    {
        user.run([&] { user.form().tcmd(command); });
    }
    // Joins the captions of the shown columns in header order. A column with an empty caption
    // still counts, which is why the expected text for Grid1 starts with a bar.
    QString captions(const QString& gridName) const
    {
        QStringList captions;
        for (const int column : grid(gridName).header().shownColumns())
            captions << grid(gridName).columns()[column].caption;
        return captions.join('|');
    }
    QString commands() const
    {
        using enum Command;
        // The words come out in the order of this table, so the expected strings must keep it too.
        const std::pair<Command, const char*> all[] = {
            {tcmdnew, "new"},       {tcmdedit, "edit"},    {tcmdkopie, "copy"},  {tcmdsablony, "templates"},
            {tcmddelete, "delete"}, {tcmdprint, "print"},  {tcmdexcel, "excel"}, {tcmdoznacit, "mark"},
            {tcmdodkazy, "links"},  {tcmddodaci, "dodaci"}};
        QStringList enabled;
        for (const auto& [command, name] : all) {
            if (user.form().ecmd(command))
                enabled << name;
        }
        return enabled.join(' ');
    }
};

struct InvoiceListsInTaxRecords : InvoiceLists {
    InvoiceListsInTaxRecords() : InvoiceLists(TestFirm::TaxRecords) {}
};

// One unpaid invoice is enough to see each page allow its own commands. After the delete the list
// is empty and only the commands that need no row remain.
TEST_F(InvoiceLists, CommandsFollowThePageAndTheRows)
{
    invoice(1000);
    user.open("fa_vydane");
    // The currency column is hidden while the list holds crowns only; the statistics test below
    // has an invoice in euros and finds it shown.
    EXPECT_TRUE(list().grid().isColumnHidden(list().grid().sloupec(f::mena)));
    EXPECT_EQ(commands(), "new edit copy templates delete print excel mark links dodaci");
    user.click("Úhrada");
    // The invoice has no payment, so nothing on this page can be edited or exported. With payments
    // the same page gives "edit excel".
    EXPECT_EQ(commands(), "");
    user.click("Filtr");
    EXPECT_EQ(commands(), "");
    EXPECT_FALSE(canSeePayments());
    user.click("Statistika");
    EXPECT_EQ(commands(), "print excel");
    EXPECT_FALSE(canSeePayments());

    user.click("Deník");
    run(Command::tcmddelete);
    EXPECT_EQ(user.answer(Button::Ano).footer, "FV 126 00001");
    EXPECT_EQ(commands(), "new templates");
    EXPECT_FALSE(canSeePayments());
    // Deleting from the list takes the journal lines away with the invoice.
    EXPECT_THAT(journal(db()), IsEmpty());
}

TEST_F(InvoiceLists, ShowsTheYearInOrderWithSumsAndThePresentName)
{
    // Stored first but expected last: the invoice marked with ultimo sorts after an ordinary one
    // of the same day and shows a U before its date.
    invoice(100, "vystaveno=2026-12-31|ultimo=1");
    invoice(200, "vystaveno=2026-12-31");
    invoice(300, "vystaveno=2025-03-06");
    const Record empty = invoice(400);
    // An invoice without rows must stay in the list, with an empty sum instead of a zero.
    db().exec("DELETE FROM fa_vydane_r WHERE spojeni = ?", empty[f::spojeni]);
    // The invoices were saved under the old name, so the new one can reach the list only from the
    // partner's card.
    db().exec("UPDATE adresar SET firma = 'Novák a vnuk' WHERE cislo = ?", novak);

    user.open("fa_vydane");
    EXPECT_THAT(
        show(list().grid().rows(), {f::udatum, f::firma_nazev}),
        ElementsAre(" 15.06.2026|Novák a vnuk", " 31.12.2026|Novák a vnuk", "U31.12.2026|Novák a vnuk"));
    EXPECT_TRUE(list().grid().rows()[0].value(f::zaklad).isNull());
    // The list opens on its last row, the one with a base of 100 and 21 of VAT. Pressing Up then
    // moves to the base of 200, and Grid2 follows.
    EXPECT_EQ(show(list().current(), {f::zaklad, f::dph, f::celkem}), "100|21|121");
    user.press("Up");
    EXPECT_THAT(show(grid("Grid2").rows(), {f::zaklad}), ElementsAre("200"));

    // Without the date filter the invoice of 2025 joins as row 0, and the other three move down by
    // one.
    user.run([&] { list().filter().setValue("Datum vystavení", ""); });
    const QAbstractItemModel& model = *list().grid().model();
    const auto background = [&](int row) { return model.index(row, 1).data(Qt::BackgroundRole); };
    ASSERT_EQ(model.rowCount(), 4);
    // Two backgrounds take turns: rows 1 and 2 share one, while the earlier year above them and
    // the closing period below them have the other.
    EXPECT_EQ(background(1), background(2));
    EXPECT_NE(background(0), background(1)) << "another year";
    EXPECT_EQ(background(3), background(0)) << "the closing period";
}

TEST_F(InvoiceLists, RefusedOrFailedDeleteLeavesTheInvoice)
{
    invoice(500);
    // The paid invoice is the second one, so it is the current row when the list opens and its
    // delete is tried first.
    receivePayment(context, invoice(1000), 100);
    user.open("fa_vydane");
    run(Command::tcmddelete);
    EXPECT_EQ(user.answer(Button::Storno).text, "Musíte zrušit úhradu v Bance.");

    // RAISE(ABORT) undoes only the failing statement in SQLite. The journal can therefore equal
    // its earlier state only if whatever the delete had already done is rolled back as well.
    db().execScript(
        "CREATE TEMP TRIGGER keep BEFORE DELETE ON fa_vydane_m BEGIN SELECT RAISE(ABORT, 'no'); END");
    const QStringList before = journal(db());
    user.press("Up");
    run(Command::tcmddelete);
    user.answer(Button::Ano);
    EXPECT_EQ(user.message().instruction, "Chyba při zpracování dat");
    user.press("Esc");
    EXPECT_EQ(list().grid().rows().size(), 2u);
    EXPECT_EQ(journal(db()), before);
}

TEST_F(InvoiceLists, StatisticsSumTheSelectionBySeries)
{
    // The series is closed, yet the statistics must still name it, because an invoice uses it.
    db().insert(make(t::druhdokladu, "kod=FA|popis=Vývoz|modul=Y|uzavreno=1"));
    receivePayment(context, invoice(1000), 210);
    // The advance is a row of type Z with a negative amount: 100 - 40 = 60 euros, and at a rate of
    // 25 this is 2500 - 1000 = 1500 crowns.
    store(kinds::fa_vydane,
          "doklad=FA|druh=F|vystaveno=2026-02-01|mena=EUR|kurz=25|kurzcz=1|celkem=60|celkemcz=1500",
          {"id=1|zaklad=100|zakladcz=2500|celkem=100|celkemcz=2500",
           "id=2|typ=Z|zaklad=-40|zakladcz=-1000|celkem=-40|celkemcz=-1000"});
    const auto lines = [&] {
        return show(grid("TempSalda").rows(), {f::popis, f::celkem, f::celkemcz, f::dphcz});
    };

    user.open("fa_vydane");
    // The invoice of 60 euros says so in the list, whose currency column is hidden at first.
    EXPECT_FALSE(list().grid().isColumnHidden(list().grid().sloupec(f::mena)));
    user.snapshot("fa_vydane_meny");
    user.click("Statistika");
    user.snapshot("fa_vydane_statistika");
    EXPECT_EQ(label("lblSoucty"), "Součty dle výběru za období 1.1.2026..31.12.2026");
    const QString series = "FV -" + db().scalar<QString>("SELECT popis FROM druhdokladu WHERE kod = 'FV'");
    // The invoice is 1000 + 210 = 1210, of which 210 was paid, so 1000 remains.
    const QStringList ofFv{
        series + "|0|0|0",      "    počet dokladů|1|1|0",    "    fakturováno|1210|1210|210",
        "        zálohy|0|0|0", "        uhrazeno|210|210|0", "        zůstatek|1000|1000|0"};
    // Crowns and euros make a sum only in crowns; the series of euros sums them in euros.
    EXPECT_EQ(
        lines(),
        (QStringList{"FAKTURY VYDANÉ celkem|0|0|0", "    počet dokladů|2|2|0", "    fakturováno|0|2710|210",
                     "        zálohy|0|-1000|0", "        uhrazeno|0|210|0", "        zůstatek|0|2500|0",
                     QString(20, '=') + "|0|0|0", "FA -Vývoz|0|0|0", "    počet dokladů|1|1|0",
                     "    fakturováno|60|1500|0", "        zálohy|-40|-1000|0", "        uhrazeno|0|0|0",
                     "        zůstatek|60|1500|0", QString(40, '-') + "|0|0|0"}
         + ofFv));
    // Rows 7 to 12 are the euro series and carry its currency. Row 13 is the dashed line after
    // them, which has none.
    EXPECT_EQ(show(grid("TempSalda").rows(), {f::mena}).mid(7, 7), QStringList(6, "EUR") << "");
    EXPECT_EQ(captions("TempSalda").trimmed(), "Popis|Měna|Celkem|Celkem Kč|Základ Kč|DPH Kč");
    // A number of invoices has no hellers, in either currency.
    const auto shown = [&](int row, const Field<Money>& field) {
        // Reads the text the model displays. The records themselves cannot tell this, because
        // show() prints a null as 0.
        const Grid& statistics = grid("TempSalda");
        return statistics.model()->index(row, statistics.sloupec(field)).data().toString();
    };
    EXPECT_EQ(shown(1, f::celkem), "2");
    EXPECT_EQ(shown(2, f::celkem), "");
    EXPECT_EQ(shown(2, f::celkemcz), "2 710,00");
    // The sums of crowns and euros have no figure in a currency, which is not a zero, whatever shows or
    // prints it; the euros' series paid nothing, which is.
    const Records& sums = grid("TempSalda").rows();
    for (const int line : {0, 2, 3, 4, 5})
        EXPECT_TRUE(sums[line].value(f::celkem).isNull()) << sums[line][f::popis].toStdString();
    EXPECT_FALSE(sums[5].value(f::celkemcz).isNull());
    EXPECT_EQ(sums[11][f::popis], "        uhrazeno");
    EXPECT_FALSE(sums[11].value(f::celkem).isNull());

    user.run([&] { list().filter().setValue("Datum vystavení", ""); });
    // With a single series left, its sums would only repeat the total, and the expected lines hold
    // no total block.
    user.run([&] { list().filter().setValue("Číselná řada", "FV"); });
    EXPECT_EQ(label("lblSoucty"), "Součty dle výběru");
    EXPECT_EQ(lines(), ofFv);
    user.run([&] { list().filter().setValue("Text", "nic takového"); });
    EXPECT_THAT(lines(), IsEmpty());
}

TEST_F(InvoiceLists, PaymentsComeFromEveryPayingRow)
{
    invoice<ReceivedInvoice>(1000);
    // The pairing key is the letter F for received invoices, then the series and the number. An
    // issued invoice has Y in the same place.
    const QString pays = "|parovano=FFP 12600001";
    // Row 2 has no pairing key, so its 7 crowns must not count as a payment although the rows
    // around it pay the invoice.
    store(kinds::banka, "doklad=B|k_d=D|datum=2026-06-20|popis=Výpis",
          {"id=1|popis=První|celkem=100|celkemcz=100" + pays, "id=2|popis=Jiné|celkem=7|celkemcz=7",
           "id=3|popis=Druhá|celkem=200|celkemcz=200" + pays});
    store(kinds::pokladna, "doklad=P|p_v=V|datum=2026-06-21|popis=Hotově",
          {"id=1|popis=Řádek|celkem=300|celkemcz=300" + pays});
    store(kinds::interni, "doklad=ID|datum=2026-06-16|popis=Zápočet", {"id=1|castka=10|castkacz=10" + pays});

    user.open("fa_prijate");
    // 1210 less 100, 200, 300 and 10.
    EXPECT_EQ(list().current()[f::zustatek], 600);
    user.click("Úhrada");
    user.snapshot("fa_prijate_uhrada");
    EXPECT_EQ(label("lblUhrada"), "Úhrada faktury:  FP  126 00001");
    // The lines run by date, though the internal document was stored last. Bank lines show the
    // text of the row; the cash line shows that of the head even where the row has its own.
    EXPECT_THAT(
        show(grid("TempUhrada").rows(), {f::druh, f::celkem, f::text}),
        ElementsAre("Interní|10|Zápočet", "Banka|100|První", "Banka|200|Druhá", "Pokladna|300|Hotově"));
    EXPECT_EQ(commands(), "edit excel");

    // Moves to the last payment, which must still be the current one after a visit to another
    // page.
    user.press("Down Down Down");
    user.click("Deník");
    user.click("Úhrada");
    EXPECT_EQ(grid("TempUhrada").current()[f::druh], "Pokladna");
}

TEST_F(InvoiceLists, APaymentInAThirdCurrencyShowsWhichAndItsCrowns)
{
    // The currency is changed in the stored record, so the invoice is 1210 euros without any
    // question about the rate.
    invoice(1000, "mena=EUR|kurz=25|kurzcz=1");
    store(kinds::banka, "doklad=B|k_d=K|datum=2026-06-20|popis=Výpis|mena=USD|kurz=20|kurzcz=1",
          {"id=1|popis=Dolary|celkem=1500|celkemcz=30000|parovano=YFV 12600001"});
    store(kinds::banka, "doklad=B|k_d=K|datum=2026-06-21|popis=Výpis",
          {"id=1|popis=Koruny|celkem=250|celkemcz=250"
           "|parovano=YFV 12600001"});

    user.open("fa_vydane");
    user.click("Úhrada");
    // 1 500 dollars stood as a bare 1 500,00 on an invoice in euros.
    EXPECT_EQ(captions("TempUhrada"), "Druh|Dokl|Číslo|Datum|Měna|Celkem|Celkem Kč|Text");
    EXPECT_THAT(show(grid("TempUhrada").rows(), {f::mena, f::celkem, f::celkemcz}),
                ElementsAre("USD|1500|30000", "|250|250"));
}

TEST_F(InvoiceLists, OpensThePaymentAndMakesADeliveryNote)
{
    // Takes the first number among the bank documents, so the payment becomes 126 00002 and cannot
    // be mistaken for the invoice 126 00001.
    store(kinds::banka, "doklad=B|k_d=K|datum=2026-01-02");
    receivePayment(context, invoice(1000), 100);
    user.open("fa_vydane");
    user.click("Úhrada");

    run(Command::tcmdedit);
    EXPECT_EQ(user.form().windowTitle(), "Banka - Změna dokladu");
    EXPECT_EQ(user.text("cislo"), "126 00002");
    user.press("Esc");

    run(Command::tcmddodaci);
    EXPECT_EQ(user.form().windowTitle(), "Dodací list - Nový doklad podle faktury vydané");
    EXPECT_EQ(user.text("odberatel"), "Novák a syn");
}

TEST_F(InvoiceListsInTaxRecords, NonPayerSeesNeitherAccountsNorVat)
{
    context.oschook.platcedph = 1;
    db().exec("UPDATE zbozi SET uzavreno = 1");
    store(kinds::fa_vydane, "doklad=FV|druh=F|vystaveno=2026-02-01|celkem=60|celkemcz=60",
          {"id=1|celkem=60"});
    // In tax records a payment is a journal document of its own, and its pairing key stands in the
    // head instead of a row.
    store(kinds::denik, "modul=B|doklad=B|p_v=P|datum=2026-03-01|celkem=60|celkemcz=60|parovano=YFV 12600001",
          {"id=1"});

    user.open("fa_vydane");
    EXPECT_EQ(captions("Grid1"), "|Vystaveno|Dokl|Číslo|Typ|Odběratel|Celkem|Splatnost|Zaplaceno|Zůstatek");
    EXPECT_EQ(captions("Grid2"), "Popis|Množství|Kusová cena|Sleva|Celkem|Typ");
    // sloupec() gives -1 for a column the grid does not have at all, as opposed to one that is
    // merely hidden.
    EXPECT_EQ(list().grid().sloupec(f::ucet), -1);
    user.click("Úhrada");
    EXPECT_THAT(show(grid("TempUhrada").rows(), {f::modul, f::druh, f::celkem}), ElementsAre("D|Banka|60"));
    user.click("Statistika");
    EXPECT_EQ(captions("TempSalda").trimmed(), "Popis|Celkem");

    Grid& sums = grid("TempSalda");
    const int narrow = sums.width();
    // Focus on the hidden crown column brings it into view, and the grid grows by exactly its
    // width instead of squeezing the others.
    user.run([&] { sums.nastfocus(f::celkemcz); });
    EXPECT_EQ(sums.width(), narrow + sums.columnWidth(sums.sloupec(f::celkemcz)));
}

TEST_F(InvoiceLists, TemplateIsMadeInTheChooserAndBecomesAnInvoice)
{
    // An empty chooser offers only "new", and Esc leads back to the list without making an
    // invoice.
    db().exec("DELETE FROM sablony_m WHERE druh = 'Y'");
    user.open("fa_vydane");
    run(Command::tcmdsablony);
    ASSERT_EQ(user.formName(), "sablony");
    EXPECT_EQ(commands(), "new");
    user.press("Esc");
    ASSERT_EQ(user.formName(), "fa_vydane");

    store(kinds::sablony, "druh=Y|modul=F|menu=Audit");
    run(Command::tcmdsablony);
    user.press("Ctrl+N");
    user.fill("menu", "Nájem");
    user.fill("konst_symb", "308");
    user.click("Uložit");
    ASSERT_EQ(user.formName(), "sablony");
    user.snapshot("sablony");
    EXPECT_EQ(captions("Grid1"), "Název šablony");
    // The new template is the current one after saving, so Enter uses it and not the one stored
    // before.
    EXPECT_EQ(user.grid().current()[f::menu], "Nájem");
    user.press("Enter");
    ASSERT_EQ(user.formName(), "fa_vydane_edit");
    // The constant symbol is shown with four digits, so 308 gets a leading zero.
    EXPECT_EQ(user.text("konst_symb"), "0308");
}

TEST_F(InvoiceListsInTaxRecords, ChooserOfTheCashJournalShowsKindsAndDeletes)
{
    db().exec("DELETE FROM sablony_m");
    store(kinds::sablony, "druh=D|modul=P|p_v=V|menu=Poštovné", {"id=1|text=Známky"});
    store(kinds::sablony, "druh=D|modul=B|p_v=P|menu=Úroky");
    user.call("sablony", {"D"});
    EXPECT_EQ(captions("Grid1"), "Druh|Př/Výd|Název šablony");
    EXPECT_EQ(user.grid().columns()[0].textOf(user.grid().current()), "Banka");

    // The bank template is listed first although it was stored second, so the cash one is a row
    // below.
    user.press("Down");
    run(Command::tcmddelete);
    EXPECT_EQ(user.answer(Button::Ano).footer, "Poštovné");
    EXPECT_THAT(show(user.grid().rows(), {f::menu}), ElementsAre("Úroky"));
    EXPECT_FALSE(db().exists("SELECT 1 FROM sablony_r WHERE text = 'Známky'"));
    user.press("Esc");
    // Leaving with Esc still gives a result, but an empty one.
    EXPECT_TRUE(user.result()->isEmpty());

    user.call("sablony", {"S"});
    run(Command::tcmdnew);
    EXPECT_EQ(user.answer(Button::Storno).text, "Šablona není definována.");
}

} // namespace
} // namespace zepo
