/*
 * Plays a user at the keyboard in the journal lists, entry forms and template forms, for a firm
 * with tax records and for one with double entry. Each of the two fixtures fixes the kind of firm
 * and adds helpers that type a whole entry or payment. Tests usually put invoices or documents
 * straight into storage, open a form, act on it, and then compare the grids, messages and focus
 * with the stored rows, the journal and the unpaid remainders. Helpers act on whichever form is in
 * front, so the order of opening, saving and answering messages matters throughout.
 */
#include "programy/documents/document_view.h"
#include "programy/documents/parpole.h"
#include "programy/documents/series_balances.h"
#include "programy/framework/filter_grid.h"
#include "programy/framework/list_form.h"
#include "tests/programy/journals/journals_fixture.h"

namespace zepo {
namespace {

using namespace journals;

struct TaxRecordsBooks : AtTheKeyboard {
    TaxRecordsBooks() : AtTheKeyboard(TestFirm::TaxRecords) {}

    // Runs the New command of the form in front, so the list has to be open already. Kind and
    // direction are given by their displayed names, not by the stored letters.
    void begin(const QString& kind, const QString& direction, const QString& date)
    {
        run(Command::tcmdnew);
        user.fill("modul", kind);
        user.fill("p_v", direction);
        user.fill("datum", date);
    }
    // The total is typed with VAT included and the rate splits it: 3630 at 21 becomes 3000 and
    // 630. An empty rate leaves the rate cell untouched. The category code also serves as the
    // entry's text, which saving requires.
    void book(const QString& kind, const QString& direction, const QString& date, const QString& analytika,
              const QString& total, const QString& rate = {})
    {
        begin(kind, direction, date);
        user.fill("text", analytika);
        cell(f::celkem, total);
        if (!rate.isEmpty())
            cell(f::dph_proc, rate);
        cell(f::analytika, analytika);
        save();
    }
    // Enter takes the line the chooser stands on without searching for it, so the caller must
    // leave just one open invoice in the given direction. The amount comes from that invoice and
    // is never typed.
    void payOnlyOpenInvoice(const QString& direction, const QString& date, const QString& analytika)
    {
        begin("Banka", direction, date);
        cell(f::analytika, analytika);
        user.click("Úhrada");
        user.press("Enter");
        user.snapshot("denik_edit");
        user.click("Statistika");
        user.snapshot("denik_edit_statistika");
        save();
    }
    // Being back in the list is the proof that the entry form accepted the data; if it did not,
    // the message on screen is printed. ASSERT_EQ leaves this helper alone, so a test carries on
    // after a failure here.
    void save()
    {
        user.click("Uložit");
        ASSERT_EQ(user.formName(), "denik") << user.message().text.toStdString();
    }
    QStringList table(const QString& name, const std::vector<AnyField>& fields) const
    {
        return show(user.control<Grid>(name).rows(), fields);
    }
};

TEST_F(TaxRecordsBooks, AMonthAgreesWithSumsMadeByHand)
{
    const PairingChoice issued = payable(
        context, kinds::fa_vydane,
        "doklad=FV|druh=F|vystaveno=2026-06-01|splatnost=2026-06-10|odberatel=1|firma1=Alfa|celkem=12100|celkemcz=12100",
        {"zaklad=10000|dph_proc=21|dph=2100"});
    const PairingChoice received = payable(
        context, kinds::fa_prijate,
        "doklad=FP|druh=F|prijato=2026-06-01|splatnost=2026-06-10|dodavatel=1|firma1=Alfa|celkem=2420|celkemcz=2420",
        {"zaklad=2000|dph_proc=21|dph=420"});
    user.open("denik");
    // The deposit of 31 May and the private withdrawal of 1 July lie outside the June filter on
    // purpose. The first must still count in the bank balance but not in the turnover, and the
    // second in neither cash figure.
    book("Banka", "Příjem", "31.5.2026", "VKLAD", "50000");
    book("Banka", "Výdej", "2.6.2026", "NACESTU", "5000");
    book("Pokladna", "Příjem", "2.6.2026", "ZCESTY", "5000");
    book("Pokladna", "Příjem", "5.6.2026", "PSLUZBY", "3630", "21");
    book("Pokladna", "Výdej", "8.6.2026", "VPHM", "1210", "21");
    book("Interní doklad", "Výdej", "9.6.2026", "VPHM", "300");
    payOnlyOpenInvoice("Příjem", "10.6.2026", "PSLUZBY");
    payOnlyOpenInvoice("Výdej", "11.6.2026", "VMATERIAL");
    book("Pokladna", "Výdej", "1.7.2026", "OSOBNI", "7000");
    EXPECT_EQ(remainder(db(), issued), "0|0");
    EXPECT_EQ(remainder(db(), received), "0|0");
    user.snapshot("denik");

    user.run([&] { user.form<ListForm>().filter().setValue("Datum dokladu", "1.6.2026..30.6.2026"); });
    user.click("Statistika");
    user.snapshot("denik_statistika");
    const QString rule = QString(40, '-') + "|0|0|0";
    // Cash: 5000 + 3630 - 1210 = 7420. Bank: the 50000 from May - 5000 + 12100 - 2420 = 54680,
    // while June alone turns over 12100 - 7420 = 4680. The dates in the headings are those of the
    // last June entry in cash and in the bank.
    EXPECT_EQ(table("TempSalda", {f::popis, f::celkem, f::zakladcz, f::dphcz}),
              QStringList({
                  // clang-format off
        "Pokladny k 08.06.2026|7420|0|0",
        "P - Pokladna|0|0|0",
        "    Zůstatek k 08.06.2026|7420|0|0",
        "    Počet dokladů|3|0|0",
        "    Obrat|7420|7000|420",
        "        Příjem|8630|8000|630",
        "        Výdej|1210|1000|210",
        rule,
        "Banky k 11.06.2026|54680|0|0",
        "B - Běžný účet|0|0|0",
        "    Zůstatek k 11.06.2026|54680|0|0",
        "    Počet dokladů|3|0|0",
        "    Obrat|4680|3000|1680",
        "        Kredit|12100|10000|2100",
        "        Debet|7420|7000|420",
        rule,
        "Interní doklady|0|0|0",
        "ID - Interní doklady|0|0|0",
        "    Počet dokladů|1|0|0",
        "        Příjem|0|0|0",
        "        Výdej|300|300|0",
                  // clang-format on
              }));
    // Categories are summed across cash, bank and internal entries, with expenses negative:
    // PSLUZBY is 3630 + 12100 = 15730 and VPHM is -1210 - 300 = -1510.
    EXPECT_THAT(
        table("TempAnalytika", {f::analytika, Field<Money>("SumCelkem")}),
        ElementsAre("PSLUZBY|15730", "VMATERIAL|-2420", "VPHM|-1510", "NACESTU|-5000", "ZCESTY|5000"));

    // The list stands on the payment of the received invoice. Deleting it is refused while the
    // pairing exists, so the payment is first cancelled in the edit form and saved. Nine entries
    // were booked, so eight remain, and the invoice owes its full 2420 again.
    user.click("Deník");
    run(Command::tcmddelete);
    EXPECT_EQ(user.answer(Button::Storno).text, "Musíte zrušit úhradu pohledávky nebo závazku.");
    run(Command::tcmdedit);
    run(Command::tcmduhrada);
    user.answer(Button::Ano);
    save();
    run(Command::tcmddelete);
    user.answer(Button::Ano);
    EXPECT_EQ(firm.count(t::denik_m), 8);
    EXPECT_EQ(remainder(db(), received), "2420|2420");
}

TEST_F(TaxRecordsBooks, EntryOfATripIsNeitherCopiedNorDeleted)
{
    const Record entry =
        storeDocument(context, kinds::denik,
                      make(kinds::denik, "modul=P|doklad=P|p_v=V|datum=2026-06-01", {"text=a"}))
            .head;
    // A trip carrying the entry's spojeni is all that ties the two together, and that link alone
    // must block both copying and deleting.
    db().insert(make(t::jizdy, "datum=2026-06-01").set(f::spojeni, entry[f::spojeni]));
    user.open("denik");
    run(Command::tcmdkopie);
    EXPECT_EQ(user.answer(Button::Storno).instruction, "Doklad nelze kopírovat");
    run(Command::tcmddelete);
    EXPECT_EQ(user.answer(Button::Storno).expanded, "Doklad je zaúčtován z deníku jízd.");
    EXPECT_EQ(firm.count(t::denik_m), 1);
}

TEST_F(TaxRecordsBooks, AnEntryWithoutACategoryNamesTheRow)
{
    user.open("denik");
    begin("Pokladna", "Výdej", "8.6.2026");
    user.fill("text", "Benzín");
    cell(f::celkem, "1210");
    user.click("Uložit");
    // The message is kept before it is answered, because the focus can be checked only after the
    // message has closed. The cursor must then stand in the cell that is missing its code.
    const Message told = user.message();
    user.snapshot("denik_edit_chybna_analytika");
    EXPECT_EQ(told.text, "Chybná analytika.");
    EXPECT_EQ(told.footer, "Řádek 1: kód analytiky není zadán");
    user.answer(Button::Storno);
    EXPECT_EQ(user.focused(), "Grid1");
    EXPECT_EQ(user.grid().columns()[user.grid().currentColumn()].field.name(), "analytika");
}

TEST_F(TaxRecordsBooks, TemplateStartsAnEntry)
{
    user.call("denik_sablony", {"N"});
    user.fill("menu", "Benzín");
    user.fill("modul", "Pokladna");
    user.fill("doklad", "P");
    user.fill("p_v", "Výdej");
    cell(f::celkem, "1210");
    cell(f::dph_proc, "21");
    goTo(f::analytika);
    // The code is left unfinished as "VPH" when the next row is asked for. It must be completed to
    // VPHM first, as the new row takes over both the code and the rate. Down then adds a row that
    // is still empty.
    user.type("VPH");
    run(Command::tcmdnew);
    user.press("Down");
    EXPECT_THAT(show(user.grid().rows(), {f::analytika, f::dph_proc}),
                ElementsAre("VPHM|21", "VPHM|21", "|0"));
    EXPECT_FALSE(user.form().offers(Command::tcmduhrada));
    user.snapshot("denik_sablony");
    user.click("Uložit");

    // The template's key comes from the result of the form just saved. The total of 1 210,00 shows
    // that the second template row took over no amount, and the text is asked for because the
    // template was given none.
    user.call("denik_edit", {"S", Value(user.result().value())});
    EXPECT_EQ(user.text("txtCelkem").trimmed(), "1 210,00");
    EXPECT_FALSE(user.sees("vypis"));
    user.click("Uložit");
    EXPECT_EQ(user.answer(Button::Storno).text, "Není zadán text dokladu.");
    EXPECT_EQ(user.focused(), "text");
}

TEST_F(TaxRecordsBooks, StatementLineBecomesAPaidBankEntry)
{
    const PairingChoice debt =
        payable(context, kinds::ost_zavazky,
                "doklad=OZ|splatnost=2026-06-01|dodavatel=1|text=Nájem|celkem=800|celkemcz=800");
    context.oschook.dalsinovy = true;
    // The argument carries the statement's date, direction, series and number, and one line with
    // its amount, text, symbol and the key of the liability it pays. That leaves the category as
    // the one thing to type.
    user.call("denik_edit", Arguments{"I"}.with(Parpole{
                                QDate(2026, 6, 3), "V", "B", 12, {{800, "platba", "77", debt.parovano}}}));
    EXPECT_EQ(user.form().windowTitle(), "Peněžní deník - Nový doklad z bankovního výpisu");
    cell(f::analytika, "VNAJEM");
    user.click("Uložit");
    ASSERT_TRUE(user.result());
    // The text of the paired liability wins over "platba" from the statement line.
    EXPECT_THAT(show(db().select(t::denik_m, "1"), {f::datum, f::vypis, f::text}),
                ElementsAre("2026-06-03|12|úhrada OZ Alfa"));
    EXPECT_EQ(remainder(db(), debt), "0|0");
}

TEST_F(TaxRecordsBooks, AnEntryInEurosWithoutItsRatePaysNothing)
{
    addEuro(db());
    user.call("denik_edit", {"N"});
    user.fill("modul", "Banka");
    user.fill("p_v", "Příjem");
    user.fill("doklad", "BE");
    // Choosing the series BE brings in the euro and the question about its rate. Ne leaves the
    // entry without one, which is the state the payment has to refuse.
    EXPECT_EQ(user.answer(Button::Ne).text, "Aktualizovat kurs měny 'EUR' ?");
    user.click("Úhrada");
    EXPECT_EQ(user.answer(Button::Storno).text,
              "Doklad v měně 'EUR' nemá kurs, úhradu nelze přepočítat.\nKurs zadejte na stránce Statistika.");
    // The rate is on the Statistika page, so the refusal has to switch pages as well as move the
    // focus.
    EXPECT_EQ(user.focused(), "kurz");
}

TEST_F(TaxRecordsBooks, NonPayerSeesNoVat)
{
    // Set before the form is opened, since the columns are compared as the form first shows them.
    context.oschook.platcedph = 1;
    user.call("denik_edit", {"N"});
    EXPECT_EQ(captions(), "Popis|Množství|Kusová cena|Celkem|Analytika");
}

TEST_F(TaxRecordsBooks, RateIsTypedOnlyInAnEntryWithACurrency)
{
    addEuro(db());
    // Both entries are stored with the rate 1 to 1, so the rate itself cannot explain a
    // difference; what sets them apart is the series and the currency. The state is read before
    // Esc closes the form.
    const auto rateEnabled = [&](const QString& head) {
        const DocumentData stored = storeDocument(
            context, kinds::denik,
            make(kinds::denik, head + "|modul=B|p_v=P|datum=2026-03-02|text=Úrok|kurz=1|kurzcz=1"));
        user.call("denik_edit", {"E", stored.head[f::spojeni]});
        user.click("Statistika");
        const bool enabled =
            user.control<QWidget>("kurz").isEnabled() && user.control<QWidget>("kurzcz").isEnabled();
        user.press("Esc");
        return enabled;
    };
    // A rate left on an entry in crowns is not one to type over.
    EXPECT_FALSE(rateEnabled("doklad=B"));
    EXPECT_TRUE(rateEnabled("doklad=BE|mena=EUR"));
}

TEST_F(TaxRecordsBooks, ListNamesTheKindOfEveryEntryAndSignsItsSums)
{
    // Stored straight into the tables, as no form writes them: the partner 99 is not in the address book,
    // the cash entry has no rows, and the third entry has neither a known kind nor a direction.
    db().insert(make(t::denik_m, "spojeni=1|modul=P|doklad=P|cislo=2|p_v=V|datum=2026-03-01|celkem=100|"
                                 "celkemcz=100|firma=99"));
    db().insert(make(t::denik_m, "spojeni=2|modul=B|doklad=B|cislo=1|p_v=P|datum=2026-03-01|celkem=121|"
                                 "celkemcz=121|firma=1"));
    db().insert(make(t::denik_r, "spojeni=2|id=1|zaklad=100|zakladcz=100|dph=21|dphcz=21|celkem=121"));
    db().insert(
        make(t::denik_m, "spojeni=3|modul=X|doklad=ID|cislo=3|datum=2026-03-01|celkem=50|celkemcz=50"));
    db().insert(make(t::denik_r, "spojeni=3|id=1|zaklad=50|zakladcz=50|celkem=50"));
    user.open("denik");
    const Grid& grid = user.grid();
    // Kind and partner are compared as the text the grid displays, not as stored values. A partner
    // missing from the address book must give an empty cell without losing the entry.
    QStringList shown;
    for (const Record& row : grid.rows()) {
        shown << grid.columns()[grid.sloupec(f::modul)].textOf(row) + '|'
                     + grid.columns()[grid.sloupec(f::firma_a)].textOf(row);
    }
    // On one date the bank comes first.
    EXPECT_THAT(shown, ElementsAre("Banka|Alfa", "Pokladna|", "Interní|"));
    // The cash entry has no rows and still has to be listed, with its 100 as expense but no base
    // or VAT. The entry without a direction counts as an expense, so its base of 50 is shown as
    // -50.
    EXPECT_THAT(show(grid.rows(), {f::spojeni, f::prijem, f::vydej, f::zaklad, f::dph}),
                ElementsAre("2|121|0|100|21", "1|0|100|0|0", "3|0|50|-50|0"));
}

struct DoubleEntryBooks : AtTheKeyboard {
    DoubleEntryBooks() : AtTheKeyboard(TestFirm::DoubleEntry) {}

    // Fills one row, which must already exist. F6 in the pairing cell opens the chooser, and the
    // series is enough to find the invoice as long as the series holds a single open one. The
    // search sits in a lambda returning void because ASSERT_TRUE needs that.
    void pay(int row, const QString& series, const QString& madati, const QString& dal)
    {
        goTo(f::parovano, row);
        user.press("F6");
        user.run([&] { ASSERT_TRUE(user.grid().locate(f::doklad, series)); });
        user.press("Enter");
        cell(f::madati, madati, row);
        cell(f::dal, dal, row);
    }
    // Restricted to internal documents, so that lines posted by other kinds cannot disturb the
    // comparison, and ordered by id to give the lines in posting order.
    QStringList journal() const
    {
        return show(db().select(t::denik, "modul = 'I' ORDER BY id"), {f::madati, f::dal, f::castkacz});
    }
};

TEST_F(DoubleEntryBooks, ReceivableIsSetOffAgainstALiability)
{
    const PairingChoice issued = payable(
        context, kinds::fa_vydane,
        "doklad=FV|druh=F|vystaveno=2026-06-01|splatnost=2026-06-10|odberatel=1|celkem=5000|celkemcz=5000");
    const PairingChoice received = payable(
        context, kinds::fa_prijate,
        "doklad=FP|druh=F|prijato=2026-06-01|splatnost=2026-06-10|dodavatel=1|variabilni=42|celkem=3000|celkemcz=3000");
    user.open("interni");
    run(Command::tcmdnew);
    pay(0, "FV", "395010", "311010");
    // The chooser offered the full 5000 of the receivable. Cutting it to 3000 matches the
    // liability, so account 395010 ends at zero and 2000 of the receivable stays open.
    cell(f::castka, "3000");
    user.press("Down");
    pay(1, "FP", "321010", "395010");
    user.snapshot("interni_edit");

    // The second pass reopens the saved document and saves it unchanged. Saving must replace its
    // earlier effects: adding them again would take another 3000 off the receivable and leave four
    // journal lines and two events.
    for (const bool again : {false, true}) {
        if (again)
            run(Command::tcmdedit);
        user.click("Uložit");
        ASSERT_EQ(user.formName(), "interni");
        EXPECT_EQ(remainder(db(), issued), "2000|2000");
        EXPECT_EQ(remainder(db(), received), "0|0");
        EXPECT_THAT(journal(), ElementsAre("395010|311010|3000", "321010|395010|3000"));
        EXPECT_EQ(firm.count(t::event, "modul = 'I'"), 1);
    }
    user.snapshot("interni");
    run(Command::tcmddelete);
    EXPECT_EQ(user.answer(Button::Storno).text, "Musíte zrušit úhradu pohledávky nebo závazku.");
}

TEST_F(DoubleEntryBooks, StatisticsAddEurosAndCrownsOnlyInCrowns)
{
    // Stores a document with the given rows, opens it and returns the two totals from its
    // statistics page. The first total is in the rows' own currency and stays empty when they have
    // no common one; the second is in crowns.
    const auto totals = [&](const QStringList& rows) {
        const DocumentData stored = storeDocument(
            context, kinds::interni, make(kinds::interni, "doklad=ID|datum=2026-06-01|popis=Převody", rows));
        user.call("interni_edit", {"E", stored.head[f::spojeni]});
        user.click("Statistika");
        const QString shown = user.text("Celkem") + "|" + user.text("Celkem ve vztažné měně");
        user.press("Esc");
        return shown;
    };
    const QString euros = "madati=211010|dal=221010|mena=EUR|castka=100|castkacz=2500|id=1";
    const QString crowns = "madati=211010|dal=221010|castka=1000|castkacz=1000|id=2";
    // replace() changes the string it is called on, so it is given a copy; the two rows need
    // different ids.
    EXPECT_EQ(totals({euros, QString(euros).replace("id=1", "id=2")}), "200,00|5 000,00");
    EXPECT_EQ(totals({crowns}), "1 000,00|1 000,00");
    // Crowns named by their code are the crowns of a row that names none.
    EXPECT_EQ(totals({crowns, QString(crowns).replace("id=2", "id=3|mena=CZK")}), "2 000,00|2 000,00");
    // 100 euros and 1 000 crowns are no 1 100 of anything.
    EXPECT_EQ(totals({euros, crowns}), "|3 500,00");
}

TEST_F(DoubleEntryBooks, TheListsRowsInAnotherCurrencySayWhichAndTheirCrowns)
{
    // Collects the captions of visible columns only, in header order, so a hidden currency column
    // is missing from the result.
    const auto rowCaptions = [&] {
        QStringList shown;
        const Grid& rows = user.control<Grid>("Grid2");
        for (const int column : rows.header().shownColumns())
            shown << rows.columns()[column].caption;
        return shown.join('|');
    };
    storeDocument(context, kinds::interni,
                  make(kinds::interni, "doklad=ID|datum=2026-06-01|popis=Koruny",
                       {"madati=211010|dal=221010|castka=500|castkacz=500|id=1"}));
    user.open("interni");
    EXPECT_EQ(rowCaptions(), "Úhrada fa.|Text|Částka|Má dáti|Dal|Druh|Variabilní");
    // The list is closed and opened again so that it reads the document stored in between.
    user.press("Esc");

    // 100 euros beside 500 crowns under one heading read as 100 crowns.
    storeDocument(context, kinds::interni,
                  make(kinds::interni, "doklad=ID|datum=2026-06-02|popis=Eura",
                       {"madati=211010|dal=221010|mena=EUR|castka=100|castkacz=2500|id=1",
                        "madati=211010|dal=221010|castka=500|castkacz=500|id=2"}));
    user.open("interni");
    user.snapshot("interni_radky_v_menach");
    EXPECT_EQ(rowCaptions(), "Úhrada fa.|Text|Měna|Částka|Částka Kč|Má dáti|Dal|Druh|Variabilní");
}

TEST_F(DoubleEntryBooks, ARowGivenACurrencyAfterItsAmountIsNotBookedAsCrowns)
{
    user.call("interni_edit", {"N"});
    user.fill("popis", "Převod");
    cell(f::castka, "100");
    cell(f::mena, "EUR");
    // The 100 was typed as crowns, and naming the euro afterwards must clear that worth, or 100
    // EUR would be booked as 100 Kč.
    EXPECT_EQ(user.grid().current()[f::castkacz], 0);
    cell(f::madati, "211010");
    cell(f::dal, "221010");
    user.click("Uložit");
    EXPECT_EQ(user.message().text, "Řádek 1 má částku 100,00 EUR, ale žádnou částku v Kč, a nic se z něj "
                                   "nezaúčtuje.\nChcete doklad přesto uložit ?");
    // The column that the message sends the user to, named as its heading is.
    EXPECT_THAT(user.message().expanded.toStdString(), testing::HasSubstr("do sloupce Částka Kč, který"));
    user.snapshot("interni_edit-bez-castky-v-kc");
    user.answer(Button::Ne);
    EXPECT_EQ(user.grid().columns()[user.grid().currentColumn()].field.name(), "castkacz");
    EXPECT_EQ(firm.count(t::interni_m), 0);

    // After Ne the cursor already stands in the crown column, so the amount is typed without
    // moving there; the tab completes the cell.
    user.type("2500\t");
    user.click("Uložit");
    EXPECT_THAT(journal(), ElementsAre("211010|221010|2500"));
}

TEST_F(DoubleEntryBooks, TemplateFromTheChooserIsPosted)
{
    user.call("interni_sablony", {"N"});
    EXPECT_EQ(captions(), "Kontace|Text|Částka|Má dáti|Dal|Druh DPH");
    user.fill("menu", "Výběr");
    user.fill("doklad", "ID");
    user.fill("text", "Výběr hotovosti");
    cell(f::zaklad, "500");
    // In a template the two accounts are held in ucet and ucet_dph, shown under Má dáti and Dal,
    // and must reach the document as its debit and credit sides.
    cell(f::ucet, "211010");
    cell(f::ucet_dph, "221010");
    user.snapshot("interni_sablony");
    user.click("Uložit");

    user.open("interni");
    run(Command::tcmdsablony);
    user.run([&] { ASSERT_TRUE(user.grid().locate(f::menu, "Výběr")); });
    user.press("Enter");
    user.click("Uložit");
    EXPECT_THAT(journal(), ElementsAre("211010|221010|500"));

    // This document pays no invoice, so a plain confirmation is enough to delete it, and its
    // journal lines must go with it.
    run(Command::tcmddelete);
    user.answer(Button::Ano);
    EXPECT_THAT(journal(), IsEmpty());
}

TEST_F(DoubleEntryBooks, VatCodesAreThoseOfTheDocumentsDate)
{
    user.call("interni_edit", {"N"});
    // Both dates are tried in the same document. In the first pass the search also moves to 210D,
    // and Enter puts it in the row. In the second the code is not on offer, and the row must end
    // up empty instead of keeping the code from 2008.
    for (const auto& [date, offered] : {std::pair{"1.6.2008", true}, {"1.6.2026", false}}) {
        user.fill("datum", date);
        goTo(f::dph_radek);
        user.press("F6");
        ASSERT_EQ(user.formName(), "interni_dph");
        user.snapshot("interni_dph");
        EXPECT_EQ(user.grid().locate(Field<QString>("radek"), "210D"), offered);
        user.press("Enter");
        EXPECT_EQ(user.grid().current()[f::dph_radek], offered ? "210D" : "");
    }
}

TEST_F(DoubleEntryBooks, JournalLineLeadsToItsDocument)
{
    // The amounts 1 and 2 tell the two lines of a document apart. The year-end document reuses the
    // first line, so only the text and the date mark it as different.
    const QStringList lines{"madati=211010|dal=221010|castka=1|castkacz=1|id=1",
                            "madati=221010|dal=211010|castka=2|castkacz=2|id=2"};
    storeDocument(
        context, kinds::interni,
        make(kinds::interni, "doklad=ID|datum=2026-12-31|ultimo=1|modul=_|popis=Uzavření", {lines[0]}));
    storeDocument(context, kinds::interni,
                  make(kinds::interni, "doklad=ID|datum=2026-12-31|modul=I|popis=Převod", lines));
    user.open("ucetni_denik");
    user.snapshot("ucetni_denik");
    // The journal opens on the line of the year-end document, whose date is prefixed with U. Its
    // document cannot be edited from here, and the journal offers no new entry of its own.
    EXPECT_EQ(user.grid().current()[Field<QString>("udatum")], "U31.12.2026");
    EXPECT_FALSE(user.form().ecmd(Command::tcmdnew));
    run(Command::tcmdedit);
    EXPECT_EQ(user.answer(Button::OK).instruction, "Nelze editovat");

    user.press("Up");
    run(Command::tcmdedit);
    ASSERT_EQ(user.formName(), "interni_edit");
    user.fill("popis", "Oprava");
    user.click("Uložit");
    // Saving returns to the journal, where the current line must already show the new text, so the
    // list has been read again after the document was posted anew.
    EXPECT_EQ(show(user.grid().current(), {f::popis, f::castkacz}), "Oprava|1");
}

} // namespace
} // namespace zepo
