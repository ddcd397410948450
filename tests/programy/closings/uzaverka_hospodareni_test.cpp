/*
 * Opens the closing window on books that the tests store themselves and compares its result lines
 * and form fields with amounts worked out by hand. The fixture is itself the program: its helpers
 * store documents, then the user object opens the window, sets the filter and reads the grid.
 * Books have to be stored before the window is opened or the filter is applied again, since that
 * is when the figures are computed. Lines are compared in order, so an extra line with an amount
 * fails a test just as a wrong amount does.
 */
#include "programy/closings/result_overview.h"
#include "programy/framework/filter_grid.h"
#include "programy/framework/list_form.h"
#include "tests/support/books.h"
#include "tests/support/program.h"
#include "tools/sample/sample_firms.h"

namespace zepo {
namespace {

class UzaverkaHospodareniForm : public testing::Test, public Program {
protected:
    UzaverkaHospodareniForm() : Program(TestFirm::TaxRecords) {}

    void save(const DocumentKind& kind, const QString& head, const QStringList& rows = {})
    {
        storeDocument(context, kind, make(kind, head, rows));
    }

    // One amount fills both totals of the head and the base of the single row, so the row adds up
    // to its head and no tax is involved.
    void entry(const QString& head, const QString& amount, const QString& row)
    {
        save(kinds::denik, "doklad=P|" + head + "|celkem=" + amount + "|celkemcz=" + amount,
             {row + "|zakladcz=" + amount});
    }

    // The dates sit on both edges of 2026: 2025-12-31 belongs to the opening state, 2026-01-01 and
    // 2026-12-31 count within the year, and 2027-01-01 lies outside it. Invoice 1 over 500 is thus
    // unpaid at 500 to start and at 400 to end, because the second payment comes a day too late.
    void keepBooks()
    {
        save(kinds::fa_vydane, "doklad=FV|cislo=1|druh=F|vystaveno=2025-12-20|celkem=500|celkemcz=500",
             {"zakladcz=500"});
        save(kinds::ost_zavazky, "doklad=OZ|splatnost=2026-03-01|celkem=70|celkemcz=70|stredisko=A");
        entry("modul=P|p_v=P|datum=2025-12-31", "1000", "analytika=VKLAD");
        entry("modul=B|p_v=P|datum=2026-01-01|parovano=YFV        1", "100", "analytika=PSLUZBY|stredisko=A");
        entry("modul=P|p_v=V|datum=2026-02-01", "30", "analytika=VREZIE");
        entry("modul=P|p_v=V|datum=2026-02-02", "5", "analytika=VZBOZI");
        // Money in transit is no expense: it leaves the cash at 1000 - 30 - 5 - 200 = 765 and
        // appears as 200 under "Průběžné položky".
        entry("modul=P|p_v=V|datum=2026-12-31", "200", "analytika=NACESTU");
        // An internal entry moves no money, so its 5 lowers the result but neither cash nor bank.
        entry("modul=I|p_v=V|datum=2026-12-31", "5", "analytika=VCESTOVNE");
        entry("modul=B|p_v=P|datum=2027-01-01|parovano=YFV        1", "400", "analytika=PSLUZBY");
        save(kinds::dkp, "doklad=DM|porizeno=2025-01-01|vyrazeno=2026-01-01|pocet_kusu=2|cena_kus=8");
        // The asset opens at 90 - 20 = 70 and closes at 60; the 10 between them is the year's
        // depreciation.
        save(kinds::im, "doklad=IM|porizeno=2025-02-01|zarazeno=2025-02-01",
             {"datum=2025-02-01|kod=A|pohyb=90", "datum=2025-12-31|kod=O|pohyb=-20",
              "datum=2026-12-31|kod=O|pohyb=-10"});
    }

    void choose(const QString& row, const QString& value)
    {
        user.click("Filtr");
        user.run([&] { user.form<ListForm>().filter().setValue(row, value); });
        user.click("Deník");
    }

    /// The lines with an amount other than zero.
    QStringList figures() const
    {
        QStringList lines;
        for (const Record& line : user.form<ListForm>().grid().rows()) {
            const Money start = line[uzaverka::pocatek], end = line[uzaverka::konec],
                        within = line[uzaverka::zaobdobi];
            const QString title = line[uzaverka::polozka].trimmed() + ' ';
            // A state takes precedence: the amount within the period is shown only when start and
            // end are both zero, as in "Vyřazeno 16".
            if (!start.isZero() || !end.isZero())
                lines << title + start.toString() + " > " + end.toString();
            else if (!within.isZero())
                lines << title + within.toString();
        }
        return lines;
    }
};

TEST_F(UzaverkaHospodareniForm, ShowsTheOpenYearAndStoresNothing)
{
    keepBooks();
    // SQLite counts the rows changed on this connection since it was opened, so an equal number
    // before and after shows that opening the window wrote nothing through it.
    const auto writes = [this] { return db().scalar<qint64>("SELECT total_changes()"); };
    const qint64 before = writes();
    user.open("uzaverka_hospodareni");
    EXPECT_EQ(user.form().windowTitle(), "Uzávěrka hospodaření dle výběru za období 01.01.2026 - 31.12.2026");
    EXPECT_THAT(figures(),
                ElementsAre("FINANČNÍ JMĚNÍ 1000 > 1065", "Pokladna 1000 > 765", "Běžný účet 0 > 100",
                            "Průběžné položky 0 > 200", "PŘÍJMY Z PODNIKÁNÍ 100", "Prodej služeb 100",
                            "VÝDAJE NA PODNIKÁNÍ -35", "Nákup zboží -5", "Provozní režie -30",
                            "VÝDAJE NA PODNIKÁNÍ -5", "Cestovní náhrady -5", "neuhrazené (vč.DPH) 500 > 400",
                            "OSTATNÍ ZÁVAZKY 70", "neuhrazené 0 > 70", "DROBNÝ MAJETEK 16 > 0", "Vyřazeno 16",
                            "HMOTNÝ A NEHMOTNÝ MAJETEK 70 > 60", "V pořizovacích cenách 90 > 90",
                            "Odpisy za období 10"));
    EXPECT_EQ(user.text("vydaje"), "-40,00");
    // Receipts of 100 less expenses of 40 less depreciation of 10.
    EXPECT_EQ(user.text("kezdaneni"), "50,00");
    EXPECT_EQ(writes(), before);
}

TEST_F(UzaverkaHospodareniForm, CostCentreLeavesOutMoneyAndRemainders)
{
    db().insert(make(t::strediska, "kod=A"));
    keepBooks();
    user.open("uzaverka_hospodareni");
    choose("Středisko", "A");
    EXPECT_THAT(figures(), ElementsAre("PŘÍJMY Z PODNIKÁNÍ 100", "Prodej služeb 100", "OSTATNÍ ZÁVAZKY 70",
                                       "V pořizovacích cenách 90 > 90"));
    // The expenses in the books carry no cost centre and depreciation is left out, so the receipt
    // of 100 stands undiminished.
    EXPECT_EQ(user.text("kezdaneni"), "100,00");
}

TEST_F(UzaverkaHospodareniForm, GoodsAreValuedAtCostAndATransferIsNeitherReceiptNorIssue)
{
    // The two T rows add and take one piece on the same day. Their 10 must appear neither in
    // "Příjem" nor in "Výdej".
    for (const char* movement : {"typ=N|datum=2025-12-31|mnozstvi=1|kusova=10|cena=10",
                                 "typ=N|datum=2026-01-01|mnozstvi=3|kusova=10|cena=30",
                                 "typ=P|datum=2026-12-31|mnozstvi=-1|kusova=25|cena=-25",
                                 "typ=T|datum=2026-05-01|mnozstvi=1|kusova=10|cena=10",
                                 "typ=T|datum=2026-05-01|mnozstvi=-1|kusova=10|cena=-10"})
        db().insert(make(t::zbozi_polozky, movement));
    user.open("uzaverka_hospodareni");
    // One piece at 10 to start; three bought at 10, one sold for 25, three left at 10 each. The sale
    // leaves the stock at its cost of 10, not at its price.
    EXPECT_THAT(figures(), ElementsAre("ZBOŽÍ 10 > 30", "Příjem 30", "Výdej -10"));
}

TEST_F(UzaverkaHospodareniForm, PeriodIsARangeOrTheWholeHistory)
{
    user.open("uzaverka_hospodareni");
    // A reversed range, a single date and an unreadable end are all refused, and the grid must be
    // empty afterwards.
    for (const char* wrong : {"31.12.2010..1.1.2010", "1.1.2010", "1.1.2010..x"}) {
        choose("Účetní období", wrong);
        EXPECT_EQ(user.answer(Button::Storno).text, "Chyba výpočtu.");
        EXPECT_FALSE(user.form<ListForm>().hasRows());
        EXPECT_EQ(user.focused(), "Filtr1");
    }
    choose("Účetní období", "");
    EXPECT_TRUE(user.form().windowTitle().endsWith("15.06.2026 - 15.06.2026"));
    keepBooks();
    // A blank period spans all the books, from the small asset bought on 2025-01-01 to the payment
    // of 2027-01-01. Job X, which no document carries, does not narrow it.
    choose("Účetní období", " ");
    choose("Zakázka", "X");
    EXPECT_TRUE(user.form().windowTitle().endsWith("01.01.2025 - 01.01.2027"));
}

TEST_F(UzaverkaHospodareniForm, PeriodStartsWhereThePreviousEnded)
{
    fillSample(context, 40);
    user.open("uzaverka_hospodareni");
    user.snapshot("uzaverka_hospodareni");
    const auto states = [this](const Field<Money>& field) {
        Records lines = user.form<ListForm>().grid().rows();
        // Lines without a state on the compared side are dropped, as the two periods may differ in
        // them.
        std::erase_if(lines, [&](const Record& line) { return line[field].isZero(); });
        return show(lines, {uzaverka::polozka, field});
    };
    choose("Účetní období", "1,1,26 .. 31,3,26");
    const QStringList ends = states(uzaverka::konec);
    choose("Účetní období", "1.4.2026..30.6.2026");
    // Guards against two nearly empty lists passing as equal.
    EXPECT_GT(ends.size(), 3);
    EXPECT_EQ(states(uzaverka::pocatek), ends);
}

} // namespace
} // namespace zepo
