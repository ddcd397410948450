/*
 * Drives the year-end form konec_roku through simulated input and checks the journal, printouts
 * and notes that come of it. The fixture joins the program harness to a few helpers: a test posts
 * documents, closes the year through the form and reads the booked rows back. Closing writes two
 * internal documents, one dated the last day of the year and one the first day of the next. They
 * stay as stored when the year's accounts change later, and count as outdated until the closing is
 * run again.
 */
#include "core/print_data.h"
#include "programy/closings/year_end.h"
#include "programy/framework/grid.h"
#include "tests/support/books.h"
#include "tests/support/program.h"
#include "tools/sample/sample_firms.h"

#include <QScrollArea>
#include <QScrollBar>

namespace zepo {
namespace {

class KonecRokuForm : public testing::Test, public Program {
protected:
    // The closing is run from the year's closing period. A test that switches to the ordinary
    // period must set this flag again before it opens konec_roku.
    KonecRokuForm() { context.ultimodatum = true; }

    // Stores the document directly, past the edit form, so none of that form's messages appear. An
    // empty value in a row, as in dal=, leaves that side without an account.
    void post(const QString& date, const QStringList& rows)
    {
        storeDocument(context, kinds::interni, make(kinds::interni, "doklad=ID|modul=I|datum=" + date, rows));
    }

    // Leaves no form open. The printout comes up by itself and is closed first; the number of
    // messages after it is not fixed, so the loop answers what comes and fails on an error icon. A
    // failed ASSERT returns from this helper only, and the calling test goes on.
    void closeYear()
    {
        user.click("Uzavřít rok");
        ASSERT_EQ(user.formName(), "tisk");
        user.press("Esc");
        while (user.hasMessage())
            ASSERT_NE(user.answer(Button::OK).icon, MessageIcon::Error);
        ASSERT_EQ(user.formName(), "konec_roku");
        user.press("Esc");
        ASSERT_EQ(user.formName(), "");
    }

    QStringList rowsOf(qint64 number) const
    {
        return show(
            db().select(
                t::interni_r,
                "spojeni IN (SELECT spojeni FROM interni_m WHERE doklad = '_' AND cislo = ?) ORDER BY id",
                number),
            {f::id, f::madati, f::dal, f::castkacz, f::popis});
    }

    // Returns the text of the refusal, or an empty string when the change was saved. A refused
    // edit form is still open, so Esc closes it for the next call. The page Změna účtu must be
    // shown already, as the command for a new row is off when the form opens.
    QString addChange(const QString& from, const QString& to)
    {
        user.press("Ctrl+N");
        user.fill("olducet", from);
        user.fill("newucet", to);
        user.click("Uložit");
        if (!user.hasMessage())
            return {};
        const QString refusal = user.answer(Button::Storno).text;
        user.snapshot("konec_roku_edit");
        user.press("Esc");
        return refusal;
    }

    Records statement(const QString& name)
    {
        user.open("sestavy");
        user.fill("sestava", name);
        user.click("Výpočet");
        const Records rows = user.control<Grid>("vypocet").rows();
        user.press("Esc");
        return rows;
    }
};

Field<Money> column(std::string_view name)
{
    return Field<Money>(name);
}

// Takes the first row whose popis equals the text exactly. Without a match the index is one past
// the last row, so the text must be in the statement.
Money valueIn(const Records& rows, const QString& text, std::string_view name)
{
    const auto row = std::ranges::find(rows, text, [](const Record& each) { return each[f::popis]; });
    return rows.at(row - rows.begin())[column(name)];
}

TEST_F(KonecRokuForm, BooksWhatIsStoredAtThatMomentAndReplacesAnEarlierRun)
{
    post("2026-03-01", {"madati=311010|dal=602010|castkacz=1000", "madati=518010|dal=321010|castkacz=600"});
    user.open("konec_roku");
    EXPECT_EQ(user.text("vysledek"), "400,00");
    user.snapshot("konec_roku");
    closeYear();

    user.open("konec_roku");
    user.click("Změna účtu");
    EXPECT_EQ(addChange("31101", "31501"), "");
    user.snapshot("konec_roku_zmena");
    user.click("Obecné");
    // Posted while the form is already open: costs rise from 600 to 1250, so the next run must
    // book other amounts than the earlier one did.
    post("2026-12-31", {"madati=518010|dal=321010|castkacz=650"});
    const QStringList earlierRun = rowsOf(12600002);
    // Makes the run fail at the first journal row of the opening. RAISE(ABORT) takes back just the
    // failed statement, so whatever else the run has written by then needs a rollback of its own,
    // or the earlier closing would not be found unchanged.
    db().execScript("CREATE TEMP TRIGGER disk_full BEFORE INSERT ON denik WHEN new.datum = '2027-01-01' "
                    "BEGIN SELECT RAISE(ABORT, 'full'); END");
    user.click("Uzavřít rok");
    EXPECT_EQ(user.answer(Button::Storno).instruction, "Chyba při zpracování dat");
    EXPECT_EQ(rowsOf(12600002), earlierRun);
    db().execScript("DROP TRIGGER disk_full");
    closeYear();

    // Account 710010 has costs of 1250 as debit and income of 1000 as credit. The loss of 250
    // evens it out against 702010, which then has 1250 on both sides.
    EXPECT_THAT(rowsOf(12600002), ElementsAre("1|702010|311010|1000|311010 Zavření účtu",
                                              "2|321010|702010|1250|321010 Zavření účtu",
                                              "3|710010|518010|1250|518010 Zavření účtu",
                                              "4|602010|710010|1000|602010 Zavření účtu",
                                              "5|702010|710010|250|Hospodářský výsledek - zavření účtu"));
    // The balance of 311010 opens under 315010 because of the account change, and the text keeps
    // the old account. The loss opens as a debit of 431010.
    EXPECT_THAT(rowsOf(12700001), ElementsAre("1|315010|701010|1000|315010 Otevření účtu (311010 v roce 2026",
                                              "2|701010|321010|1250|321010 Otevření účtu",
                                              "5|431010|701010|250|Hospodářský výsledek - otevření účtu"));
    // The list of internal documents shows each row's amount, as of any row in crowns.
    user.open("interni");
    user.press("Ctrl+End");
    EXPECT_THAT(show(user.control<Grid>("Grid2").rows(), {f::id, f::castka, f::castkacz}),
                ElementsAre("1|1000|1000", "2|1250|1250", "3|1250|1250", "4|1000|1000", "5|250|250"));
    user.press("Esc");
    EXPECT_EQ(firm.count(t::denik, "modul = '_' AND ultimo AND datum = '2026-12-31'"), 5);
    EXPECT_EQ(firm.count(t::denik, "modul = '_' AND ultimo AND datum = '2027-01-01'"), 3);

    context.obdobirok = 2027;
    user.open("konec_roku");
    closeYear();
    // Nothing was posted in 2027, so its own result is 0 and still gets a row. The loss of 2026 is
    // by now an ordinary balance of 431010 and is carried over as one.
    EXPECT_THAT(rowsOf(12800001), ElementsAre("1|315010|701010|1000|315010 Otevření účtu",
                                              "2|701010|321010|1250|321010 Otevření účtu",
                                              "3|431010|701010|250|431010 Otevření účtu",
                                              "4|431010|701010|0|Hospodářský výsledek - otevření účtu"));
    EXPECT_EQ(firm.count(t::interni_m, "modul = '_'"), 4);
    EXPECT_EQ(storedTurnovers(db()), journalTurnovers(db()));
}

TEST_F(KonecRokuForm, PrintsAClosedYearAtAnyTimeAndTellsWhenItsBooksChangedSince)
{
    post("2026-03-01",
         {"madati=311010|dal=602010|castkacz=1000", "madati=518010|dal=321010|castkacz=1234.5"});
    user.open("konec_roku");
    EXPECT_FALSE(user.form().ecmd(Command::tcmdprint));
    EXPECT_FALSE(user.isEnabled("tisk"));
    user.click("Uzavřít rok");
    ASSERT_EQ(user.formName(), "tisk");
    user.press("Esc");
    while (user.hasMessage())
        ASSERT_NE(user.answer(Button::OK).icon, MessageIcon::Error);
    // The window stays for the other printouts.
    ASSERT_EQ(user.formName(), "konec_roku");
    const QString closed = "Rok 2026 je uzavřen. Jeho doklady a zůstatky vytisknete příkazem Tisk.";
    EXPECT_EQ(user.text("stav"), closed);
    // The window grows with the note that the closing gave it: its buttons are not cut.
    const auto scrolls = [&] {
        // QScrollArea puts its widget into a viewport, hence the two steps up. A form without a
        // scroller counts as scrolling, so the check fails instead of passing with no bar to look
        // at.
        const auto* scroller = qobject_cast<const QScrollArea*>(user.form().parentWidget()->parentWidget());
        return !scroller || scroller->verticalScrollBar()->isVisible();
    };
    EXPECT_FALSE(scrolls());
    user.click("Tisk");
    ASSERT_EQ(user.formName(), "tisk");
    user.press("Esc");
    user.press("Esc");
    ASSERT_EQ(user.formName(), "");

    // A document saved into the closed year afterwards: the printouts keep to the stored documents.
    const QStringList stored = rowsOf(12600002);
    post("2026-12-31", {"madati=518010|dal=321010|castkacz=100"});
    user.open("konec_roku");
    EXPECT_TRUE(user.form().ecmd(Command::tcmdprint));
    const PrintData data = dynamic_cast<Printable&>(user.form()).printData();
    // Rows computed anew would have 1334.5 on 518010, as another 100 was posted after the closing;
    // the stored row has 1234.5.
    EXPECT_EQ(show(data.tables.at("zavreni"), {f::id, f::madati, f::dal, f::castkacz, f::popis}), stored);
    EXPECT_EQ(data.variables[Field<qint64>("cislo_otevreni")], 12700001);
    EXPECT_EQ(
        user.text("stav"),
        "Účty roku 2026 se po jeho uzavření změnily, otevření roku 2027 jim\nuž neodpovídá: uzavřete rok znovu.");
    user.run([&] { user.form().tcmd(Command::tcmdprint); });
    ASSERT_EQ(user.formName(), "tisk");
    user.press("Esc");
    user.press("Esc");

    context.obdobirok = 2027;
    user.open("konec_roku");
    EXPECT_FALSE(user.form().ecmd(Command::tcmdprint));
    EXPECT_EQ(user.text("stav"), "Otevření roku 2027 neodpovídá účtům roku 2026, které se po jeho uzavření\n"
                                 "změnily: v roce 2026 spusťte Konec roku znovu.");
    // The window is as tall as the note makes it.
    EXPECT_FALSE(scrolls());
    user.press("Esc");

    context.obdobirok = 2026;
    user.open("konec_roku");
    closeYear();
    EXPECT_FALSE(closingOutdated(context, 2026));
    EXPECT_THAT(rowsOf(12600002), testing::Contains("3|710010|518010|1334.5|518010 Zavření účtu"));
    context.obdobirok = 2027;
    user.open("konec_roku");
    EXPECT_FALSE(user.sees("stav"));
}

TEST_F(KonecRokuForm, ASaveIntoTheClosedYearSaysThatTheNextOpeningNoLongerMatches)
{
    post("2026-03-01", {"madati=211010|dal=602010|castkacz=1000"});
    user.open("konec_roku");
    closeYear();
    // Back in the year's ordinary period, where its documents are changed.
    context.ultimodatum = false;
    // Changes just the description, so the save itself moves no balance. Whether a message follows
    // depends on how the accounts stand against the closing.
    const auto save = [&](qint64 spojeni) {
        user.call("interni_edit", {"E", spojeni});
        user.fill("popis", "Opraveno");
        user.click("Uložit");
    };
    const qint64 first = db().scalar<qint64>("SELECT spojeni FROM interni_m WHERE doklad = 'ID'");
    save(first);
    EXPECT_FALSE(user.hasMessage());

    post("2026-06-01", {"madati=518010|dal=211010|castkacz=300"});
    // The amount came in through post(), which shows no message; the next save through the form
    // reports it, although that save alters only a text.
    save(db().scalar<qint64>("SELECT max(spojeni) FROM interni_m WHERE doklad = 'ID'"));
    const Message note = user.answer(Button::OK);
    EXPECT_EQ(note.instruction, "Otevření roku 2027 neodpovídá účtům roku 2026");
    EXPECT_EQ(
        note.text,
        "Účty roku 2026 se po jeho uzavření změnily. V uzávěrkovém období roku 2026 spusťte znovu Konec roku, který oba "
        "jeho doklady nahradí.");
    EXPECT_FALSE(user.hasMessage());
    // So does a deletion from it.
    user.open("interni");
    user.press("Ctrl+Home Ctrl+Del");
    user.answer(Button::Ano);
    EXPECT_EQ(user.answer(Button::OK).instruction, "Otevření roku 2027 neodpovídá účtům roku 2026");
    EXPECT_EQ(firm.count(t::interni_m, "doklad = 'ID'"), 1);
    user.press("Esc");

    // The trial balance of the next year says the same, until the closing is run again.
    context.obdobirok = 2027;
    const auto trialBalance = [&] {
        user.open("sestavy");
        user.fill("sestava", "Obratová předvaha analyticky");
        user.click("Výpočet");
        const QString shown = user.hasMessage() ? user.answer(Button::OK).instruction : QString();
        user.press("Esc");
        return shown;
    };
    EXPECT_EQ(trialBalance(), "Otevření roku 2027 neodpovídá účtům roku 2026");
    context.obdobirok = 2026;
    context.ultimodatum = true;
    user.open("konec_roku");
    closeYear();
    context.obdobirok = 2027;
    EXPECT_EQ(trialBalance(), "");
}

TEST_F(KonecRokuForm, RefusesBooksThatDoNotBalanceAndMissingAccounts)
{
    db().exec("DELETE FROM osnova WHERE ucet = '702010'");
    user.open("konec_roku");
    user.click("Uzavřít rok");
    EXPECT_EQ(user.answer(Button::Storno).text, "Není zadán konečný účet rozvahový.");
    user.fill("ucet3", "70101");

    // 211010 is a balance account but 701010 counts as neither balance nor result, so one side
    // alone enters the sums: 0.01 against 0.00. An open form refuses this on the click; a newly
    // opened one refuses at once and does not stay.
    post("2026-03-01", {"madati=211010|dal=701010|castkacz=0.01"});
    user.click("Uzavřít rok");
    EXPECT_EQ(user.answer(Button::Storno).instruction, "Chyba v účtování");
    user.press("Esc");
    user.open("konec_roku");
    // A result of nought is written as such; the account of the line whose other side is not closed is named
    // as the journal shows it.
    const Message cent = user.answer(Button::Storno);
    EXPECT_EQ(cent.footer, "Rozvahové: 0,01 Kč\nVýsledkové: 0,00 Kč");
    EXPECT_EQ(cent.text,
              "Hospodářský výsledek rozvahových účtů neodpovídá účtům výsledkovým. Rozdíl je 0,01 Kč.");
    const QString where =
        "Rozdíl dělají zápisy roku 2026 s účtem rozvahovým či výsledkovým jen na jedné straně, na druhé je:\n";
    const QString mend = "\nOpravte účet v zápisu, nebo druh účtu v účtové osnově.";
    EXPECT_EQ(cent.expanded, where + "701 01: 0,01 Kč" + mend);
    EXPECT_EQ(user.formName(), "");

    // Costs booked against an account missing from the chart and without a credit account, the largest first.
    post("2026-04-01", {"madati=518010|dal=999999|castkacz=100", "madati=518010|dal=|castkacz=0.5",
                        "madati=888888|dal=518010|castkacz=0.02"});
    user.open("konec_roku");
    const Message more = user.answer(Button::Storno);
    // Costs are 100 + 0.50 - 0.02 = 100.48, and with the earlier cent the difference is 100.49.
    // Accounts are ordered by size regardless of sign, so -0.02 is named and 0.01 is left to the
    // count of others.
    EXPECT_EQ(more.footer, "Rozvahové: 0,01 Kč\nVýsledkové: 100,48 Kč");
    EXPECT_EQ(more.text,
              "Hospodářský výsledek rozvahových účtů neodpovídá účtům výsledkovým. Rozdíl je 100,49 Kč.");
    EXPECT_EQ(
        more.expanded,
        where
            + "999 999 (mimo osnovu): 100,00 Kč\nbez účtu: 0,50 Kč\n888 888 (mimo osnovu): -0,02 Kč\na 1 další"
            + mend);
    EXPECT_EQ(user.formName(), "");

    // Large amounts leave room for fewer accounts, never a cut of what to do: a message box shows 250
    // characters of a text, and three accounts here would take 255.
    post("2026-05-01", {"madati=518010|dal=777777|castkacz=123456789.12"});
    user.open("konec_roku");
    EXPECT_EQ(user.answer(Button::Storno).expanded,
              where + "777 777 (mimo osnovu): 123 456 789,12 Kč\n999 999 (mimo osnovu): 100,00 Kč\na 3 další"
                  + mend);
    EXPECT_EQ(firm.count(t::interni_m, "modul = '_'"), 0);
}

TEST_F(KonecRokuForm, ChecksAccountChangesAndDeletesThemWithTheNextSave)
{
    // A change of another year, which the closing must leave alone: it is the row still there at
    // the end. It also causes the refusal of 32101 below, so that check does not depend on the
    // year.
    db().insert(make(t::ucet_prevod, "rok=2025|olducet=321010|newucet=325010"));
    user.open("konec_roku");
    EXPECT_FALSE(user.form().ecmd(Command::tcmdnew));
    user.click("Změna účtu");
    EXPECT_EQ(addChange("31101", ""), "Musí být zadány oba účty.");
    EXPECT_EQ(addChange("31101", "31101"), "Původní i nový účet jsou stejné.");
    EXPECT_EQ(addChange("31101", "50101"), "Můžete měnit jen rozvahové účty.");
    EXPECT_EQ(addChange("32101", "37901"), "Původní účet již existuje !");
    // Accepted on saving, since both are balance accounts. That 43101 is the account of the result
    // is checked when the year is closed.
    EXPECT_EQ(addChange("42801", "43101"), "");
    user.click("Obecné");
    user.click("Uzavřít rok");
    EXPECT_EQ(user.answer(Button::Storno).text, "Nemůžete měnit účet HV.");

    user.click("Změna účtu");
    user.run([&] { user.form().tcmd(Command::tcmddelete); });
    // The deletion is pending: both rows are still stored. The closing removes the row and is no
    // longer refused, so a change marked as deleted has stopped counting.
    EXPECT_EQ(firm.count(t::ucet_prevod), 2);
    user.click("Obecné");
    closeYear();
    EXPECT_EQ(firm.count(t::ucet_prevod), 1);
}

TEST_F(KonecRokuForm, AgreesWithTheStatementsOfTheSampleFirm)
{
    context.ultimodatum = false;
    fillSample(context, 40);
    const Records before = statement("Obratová předvaha analyticky");
    context.ultimodatum = true;
    user.open("konec_roku");
    closeYear();

    // Gives the result a sign: 710010 as debit means a profit, as credit a loss, so a row
    // 702010|710010|250 gives -250. The pattern keeps out the opening's row, whose text goes on
    // with otevření.
    const auto booked = db().scalar<Money>(
        "SELECT iif(madati = '710010', castkacz, -castkacz) FROM denik WHERE modul = '_' AND popis LIKE '%výsledek - zav%'");
    ASSERT_NE(booked, 0);
    for (const char* name : {"Výkaz zisku a ztráty", "Výkaz zisku a ztráty ve zkráceném rozsahu"})
        EXPECT_EQ(statement(name).back()[column("sloupec1")], booked) << name;
    const Money assets = valueIn(statement("Rozvaha"), "AKTIVA CELKEM", "sloupec3");
    EXPECT_GT(assets, 0);

    context.obdobirok = 2027;
    for (const char* name : {"Rozvaha", "Rozvaha ve zkráceném rozsahu"}) {
        const Records rows = statement(name);
        EXPECT_EQ(valueIn(rows, "PASIVA CELKEM", "sloupec4"), assets) << name;
        EXPECT_EQ(valueIn(rows, "PASIVA CELKEM", "sloupec3"), valueIn(rows, "AKTIVA CELKEM", "sloupec3"))
            << name;
    }
    // The balances taken before the closing lack the result, so it is put on 43101 here, a profit
    // as a credit and thus negative. The += below joins it to a balance that 43101 may already
    // have.
    std::map<QString, Money> closing{{"43101", -booked}};
    for (const Record& row : before) {
        // Compared as text, so accounts starting with 0 to 4 pass; costs and income do not carry
        // over. Zero balances are skipped in both maps, which must have the same keys to be equal.
        if (row[f::kod] < "5" && !row[column("sloupec4")].isZero())
            closing[row[f::kod]] += row[column("sloupec4")];
    }
    std::map<QString, Money> opening;
    for (const Record& row : statement("Obratová předvaha analyticky")) {
        if (!row[column("sloupec1")].isZero())
            opening[row[f::kod]] = row[column("sloupec1")];
    }
    EXPECT_EQ(opening, closing);
}

} // namespace
} // namespace zepo
