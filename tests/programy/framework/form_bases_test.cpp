/*
 * Drives a record editor, a wizard and a set of small dialogs by keys and clicks, then checks the
 * focus, the messages, the returned value and the stored rows. Forms are registered under a name
 * and opened with user.call, and their answer is read from user.result(). Dialogs are built
 * directly and asked inside user.run, which comes back while ask() is still waiting, so the lines
 * after it play the user. Whatever the waiting lambda refers to must therefore live until the
 * dialog is closed.
 */
#include "programy/framework/lookups.h"
#include "programy/framework/mscomdlg.h"
#include "programy/framework/pruvodce.h"
#include "programy/framework/record_editor.h"
#include "programy/framework/saving.h"
#include "programy/framework/small_dialogs.h"
#include "tests/programy/framework/sample_forms.h"

#include <QFileDialog>
#include <QLabel>

#include <gmock/gmock.h>

namespace zepo {
namespace {

using testing::ElementsAre;

// An editor with just enough in it to fail in different ways: a required field that is not on the
// first page, a field that must be unique, and a second insert that the database can refuse.
class Card : public RecordEditor {
public:
    explicit Card(const Opening& opening) : RecordEditor(opening, t::adresar, f::cislo)
    {
        setWindowTitle("Karta");
        // The letter after each ampersand is the page's Alt key, so Alt+O, Alt+E and Alt+N turn
        // the pages in the tests below.
        setBody(pages({
            {"&Obecné", "Obecné údaje",
             fields({
                 {"Firma", ui.text(f::firma_nazev).wide()},
                 {"PSČ Město", ui.text(f::psc).picture("######"), ui.text(f::mesto).wide()},
                 {"IČO", ui.text(f::ico), "DIČ", ui.text(f::dic).upper()},
                 {"Stát", ui.pick(f::stat, lookups::staty),
                  ui.sayEntry(f::stat, lookups::staty, f::nazev_zeme)},
                 {heading("Banka")},
                 {"Číslo účtu", ui.text(f::cis_uctu), "/", ui.pick(f::kod_banky, lookups::banky)},
                 {"Sleva", ui.number(f::sleva).picture("@Z 99.99"), "Splatnost",
                  ui.spinner(f::fa_splat, -1, 99)},
                 {ui.check(f::uzavreno, "Uzavřeno")},
             })},
            {"Spoj&ení", "Kontaktní údaje", group("Kontakt", fields({{"Osoba", ui.text(f::kontakt)}}))},
            {"Poz&námka", "Poznámky", ui.memo(f::poznamka)},
        }));
    }

private:
    // The checks stop at the first one that fails, so a repeated firma is reported before an empty
    // kontakt, and the user sees one message at a time.
    bool check() override { return requireUniqueCode(f::firma_nazev) && require(f::kontakt, "Chybí osoba."); }

    // Adds a row to strediska whose kod is the kontakt just entered. The base class writes its
    // record first, so when this insert is refused there is already a written row that has to be
    // undone. It also means that two cards cannot be saved with the same kontakt.
    void write(Record& copy) override
    {
        RecordEditor::write(copy);
        db().insert(Record(t::strediska).set(f::kod, copy[f::kontakt]));
    }
};

class Editors : public FormTest {
protected:
    Editors() { registry.add<Card>("karta"); }
};

TEST_F(Editors, ARefusedFieldIsFocusedOnItsPageAndASaveReturnsTheKey)
{
    // The first argument says how the card opens: N for a new record, E for the record with the
    // given key, K for a new one that starts from the values of the given key.
    user.call("karta", {"N"});
    user.fill("firma", "Alfa");
    user.fill("stat", "cz");
    EXPECT_FALSE(user.text("nazev_zeme").isEmpty());
    user.snapshot("editace");
    // The save is asked for from the first page, yet the refused field is on the second, so the
    // editor has to turn the page before it can set the focus.
    user.press("Alt+U");
    EXPECT_EQ(user.message().text, "Chybí osoba.");
    user.press("Enter");
    EXPECT_EQ(user.focused(), "kontakt");
    user.type("A");
    user.press("Alt+U");
    const Record saved = firm.db().find(t::adresar, "firma = 'Alfa'").value();
    EXPECT_EQ(user.result(), Value(saved[f::cislo]));
    EXPECT_EQ(saved[f::kontakt], "A");

    // The copy still has the firma of the record it came from, so saving it unchanged breaks the
    // uniqueness rule.
    user.call("karta", {"K", saved[f::cislo]});
    user.click("Uložit");
    EXPECT_EQ(user.message().text, "Kód v číselníku již existuje !");
}

TEST_F(Editors, AFailedWriteKeepsTheEntriesForAnotherTry)
{
    // Takes the code that the card will try to insert, so the card's second insert fails after its
    // first one has succeeded. The count of 0 below shows that the first was rolled back with it.
    firm.db().insert(Record(t::strediska).set(f::kod, "A"));
    user.call("karta", {"N"});
    user.fill("firma", "Alfa");
    user.fill("kontakt", "A");
    user.click("Uložit");
    EXPECT_EQ(user.message().text, "Nepodařilo se uložit položku!");
    EXPECT_TRUE(user.message().footer.startsWith("Chyba č. 1884\n"));
    EXPECT_EQ(firm.count(t::adresar, "firma = 'Alfa'"), 0);
    user.answer(Button::Storno);

    // Only kontakt is filled in again. The row found below still has its firma, so the failed
    // attempt did not empty the form.
    user.fill("kontakt", "B");
    user.click("Uložit");
    EXPECT_EQ(firm.count(t::adresar, "firma = 'Alfa' AND kontakt = 'B'"), 1);
}

// Text being typed reaches the record when its control is left, and a page can be turned without a
// normal move of the focus. The three parts turn it by Ctrl+Tab, by the page's letter and by a
// click on the tab, and then look for both typed values in the saved row.
TEST_F(Editors, CtrlTabAndAPagesLetterLeaveTheControlBeforeThePageTurns)
{
    user.call("karta", {"N"});
    user.focus("firma");
    user.type("Alfa");
    user.press("Ctrl+Tab");
    EXPECT_EQ(user.focused(), "kontakt");
    user.type("A");
    user.press("Ctrl+Shift+Tab");
    user.press("Alt+U");
    EXPECT_EQ(firm.count(t::adresar, "firma = 'Alfa' AND kontakt = 'A'"), 1);

    // Each part uses a new firma and a new kontakt, because the card refuses a repeated firma and
    // its extra insert refuses a repeated code.
    user.call("karta", {"N"});
    user.focus("firma");
    user.type("Beta");
    user.press("Alt+E");
    EXPECT_EQ(user.focused(), "kontakt");
    user.type("B");
    user.press("Alt+O Alt+U");
    EXPECT_EQ(firm.count(t::adresar, "firma = 'Beta' AND kontakt = 'B'"), 1);

    user.call("karta", {"N"});
    user.focus("firma");
    user.type("Gama");
    user.click("Spojení");
    user.focus("kontakt");
    user.type("C");
    user.click("Obecné");
    user.press("Alt+U");
    EXPECT_EQ(firm.count(t::adresar, "firma = 'Gama' AND kontakt = 'C'"), 1);
}

TEST_F(Editors, EscReturnsAnEmptyKeyAndAVanishedRecordDoesNotOpen)
{
    user.call("karta", {"N"});
    user.press("Ctrl+Tab");
    EXPECT_EQ(user.focused(), "kontakt");
    user.press("Alt+N");
    EXPECT_EQ(user.focused(), "poznamka");
    // From the last page Ctrl+Tab goes round to the first.
    user.press("Ctrl+Tab");
    EXPECT_EQ(user.focused(), "firma");
    user.press("Esc");
    // The key field is a number, so leaving without saving returns 0. The caller gets the same 0
    // when the record could not be opened at all.
    EXPECT_EQ(user.result(), Value(0));

    user.call("karta", {"E", 999});
    EXPECT_EQ(user.message().instruction, "Záznam nenalezen");
    user.press("Enter");
    EXPECT_EQ(user.result(), Value(0));
}

// Runs without a window, so the message is read from the dialogue of the test firm.
TEST(Saving, ARefusedDeletionIsExplainedAndNothingIsWritten)
{
    TestFirm firm;
    firm.db().insert(Record(t::strediska).set(f::kod, "A"));
    // The row in denik refers to the code A, which is why the deletion below is refused.
    firm.db().insert(Record(t::denik).set(f::str_dal, "A"));
    // The insert of B succeeds and the DELETE after it fails. As both run inside one ulozittabulky
    // call, B must disappear too, leaving the single row A. The message speaks of deleting, unlike
    // the one for the refused insert in the editor.
    EXPECT_FALSE(ulozittabulky(firm.context, [&] {
        firm.db().insert(Record(t::strediska).set(f::kod, "B"));
        firm.db().exec("DELETE FROM strediska WHERE kod = 'A'");
    }));
    EXPECT_EQ(firm.dialogue.last().text, "Nepodařilo se smazat položku!");
    EXPECT_EQ(firm.count(t::strediska), 1);
}

// Two steps, each with a check that is asked before the wizard moves on. The check of the last
// step also sets the value the wizard returns.
class Wizard : public Pruvodce {
public:
    explicit Wizard(const Opening& opening) : Pruvodce(opening)
    {
        addStep("Název", fields({{note("Zadejte název firmy.")}, {"Název", ui.text(m_name).named("nazev")}}),
                [this] { return !m_name.isEmpty(); });
        // The return value is set even when consent is not given. That does no harm, because a
        // refused step leaves the wizard open and the caller gets no result until it finishes.
        addStep("Souhlas", ui.check(m_agreed, "Souhlasím"), [this] {
            setNavratovykod(m_name);
            return m_agreed;
        });
    }

private:
    // The controls write into these two members, and the checks read them when the user wants to
    // move on.
    QString m_name;
    bool m_agreed = false;
};

using Dialogs = FormTest;

TEST_F(Dialogs, AWizardMovesOnOnlyPastItsChecks)
{
    registry.add<Wizard>("pruvodce");
    user.call("pruvodce");
    EXPECT_FALSE(user.sees("Zpět"));
    user.click("Další");
    // Pages are numbered from 1, so this says that the empty name kept the wizard on its first
    // step.
    EXPECT_EQ(user.form<Wizard>().page(), 1);
    user.fill("nazev", "Alfa");
    user.snapshot("pruvodce");
    user.press("Enter");
    user.click("Zpět");
    EXPECT_EQ(user.focused(), "nazev");
    user.click("Další");
    user.click("Dokončit");
    // Without consent the last step is refused and there is no result yet, although the return
    // value has already been set.
    EXPECT_FALSE(user.result());
    user.click("Souhlasím");
    user.click("Dokončit");
    EXPECT_EQ(user.result(), Value("Alfa"));
}

TEST_F(Dialogs, OdDoGivesAMonthOfTheOpenYearAndASeries)
{
    // A leap year, so that a February period has to end on the 29th, which a fixed table of month
    // lengths would miss.
    firm.context.obdobirok = 2024;
    addPickList("druhydokladu", "FV");
    OdDo dialog(workspace, "*");
    user.run([&] { number = dialog.ask(); });
    const auto labels = user.form().findChildren<QLabel*>();
    EXPECT_TRUE(std::ranges::any_of(labels, [](const QLabel* label) {
        return label->text().startsWith("Vyberte období, které se má vytisknout.");
    }));
    EXPECT_EQ(user.text("do_datum"), "31.12.2024");
    // The first keys turn the proposed whole year into February, F6 opens the pick list of series
    // and Enter takes FV from it. The dialog itself is still open afterwards and needs the second
    // Enter.
    user.press("Right Tab Down Tab F6 Enter");
    user.snapshot("od_do");
    user.press("Enter");
    EXPECT_EQ(number, 1);
    EXPECT_EQ(dialog.odDatum(), QDate(2024, 2, 1));
    EXPECT_EQ(dialog.doDatum(), QDate(2024, 2, 29));
    EXPECT_EQ(dialog.doklad, "FV");
    EXPECT_THAT(log, ElementsAre("", "PBIFY"));
}

TEST_F(Dialogs, MenaKursReachesTheCurrentYear)
{
    firm.context.obdobirok = 2025;
    MenaKurs dialog(workspace, "EUR");
    user.run([&] { number = dialog.ask(); });
    EXPECT_FALSE(user.isEnabled("datum"));
    user.press("Tab Up Up");
    user.snapshot("mena_kurs");
    user.press("Esc");
    // The open year is 2025, yet a later year can be reached. The chosen year stays in the dialog
    // even though Esc makes ask() return 0, so a caller has to look at the returned number before
    // using rok.
    EXPECT_EQ(dialog.rok, 2026);
    EXPECT_EQ(number, 0);
}

TEST_F(Dialogs, InventuraAddRefusesIncompleteAndRepeatedPairs)
{
    const Records rows{Record(t::zbinv_r).set(f::zbozi, "Z1").set(f::lokace, "L1")};
    // Each case breaks one rule: no item, no location, and a pair that is already among the rows
    // given to the dialog.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"", "L1", "Není vybráno číslo zboží."},
        {"Z1", "", "Není vybrán kód lokace."},
        {"Z1", "L1", "Zboží na lokaci existuje."}};
    firm.db().insert(Record(t::zbozi).set(f::cislo_text, "Z1"));
    for (const auto& [zbozi, lokace, text] : cases) {
        InventuraAdd dialog(workspace, rows);
        dialog.zbozi = zbozi;
        dialog.lokace = lokace;
        user.run([&] { dialog.ask(); });
        user.press("Enter");
        EXPECT_EQ(user.message().text, text);
        // Enter closes the message and Esc the dialog behind it. Both must be gone before the pass
        // ends, since the dialog is a local object of the loop.
        user.press("Enter Esc");
    }
}

TEST_F(Dialogs, TheOthersProposeTheirDefaults)
{
    Msgevent events(workspace);
    Inventura inventura(workspace);
    FaNeuhrazene unpaid(workspace);
    OpakujLeasing repeat(workspace);
    // Msgevent proposes the day before the one FaNeuhrazene proposes, the 14th against the 15th.
    const std::tuple<Dialogy*, const char*, const char*> cases[] = {{&events, "Pdatabox", "14.06.2026"},
                                                                    {&inventura, "uzavreno", "1"},
                                                                    {&unpaid, "kedni", "15.06.2026"},
                                                                    {&repeat, "perioda", "Měsíc"}};
    for (const auto& [dialog, control, text] : cases) {
        // The pointer is copied into the lambda, which goes on waiting after this statement. Each
        // dialog confirmed with Enter adds 1, hence the 4 at the end.
        user.run([this, asked = dialog] { number += asked->ask(); });
        EXPECT_EQ(user.text(control), text);
        user.snapshot(dialog->name());
        user.press("Enter");
    }
    EXPECT_EQ(number, 4);
}

// A dialog without a help topic of its own takes that of the form it was opened over, here 184,
// and so does a message. Msgevent has its own topic, 138, and keeps it.
TEST_F(Dialogs, F1ExplainsAQuestionOrMessageWhereTheFormThatAsksItIsExplained)
{
    add("zbozi_inventura", Pform::Kind::Agenda, [](Pform& form) { form.setHelpId(184); });
    user.open("zbozi_inventura");
    const Records rows;
    EXPECT_EQ(InventuraAdd(workspace, rows).helpId(), 184);
    EXPECT_EQ(OdDo(workspace).helpId(), 184);
    EXPECT_EQ(Msgevent(workspace).helpId(), 138);
    user.run([&] { firm.context.messagebox(inputError("Není zadán kód.")); });
    EXPECT_EQ(user.form().helpId(), 184);
    user.answer(Button::Storno);
}

TEST_F(Dialogs, TheFileDialogOffersAllFilesLastAndGivesThePath)
{
    const FileRequest request{FileRequest::PutPict, "Obrázek (*.bmp)|*.bmp", "logo.bmp", firm.scratch({})};
    user.run([&] { word = mscomdlg(workspace, request); });
    // The pattern is offered in upper case as well, so files named in capitals are not hidden
    // where the file system tells the cases apart.
    EXPECT_THAT(workspace.findChild<QFileDialog*>()->nameFilters(),
                ElementsAre("Obrázek (*.bmp) (*.bmp *.BMP)", "Všechny soubory (*.*) (*)"));
    user.press("Enter");
    EXPECT_EQ(word, firm.scratch("logo.bmp"));
    // word still holds the path from the first call, so the empty string shows that Esc really
    // replaced it.
    user.run([&] { word = mscomdlg(workspace, request); });
    user.press("Esc");
    EXPECT_EQ(word, "");
}

TEST_F(Dialogs, AFileIsSavedOnlyIntoAFolderThatExists)
{
    // The proposed name contains a folder that does not exist yet under the scratch folder.
    const FileRequest request{FileRequest::PutFile, "Text (*.txt)|*.txt", "chybi/vypis.txt",
                              firm.scratch({})};
    user.run([&] { word = mscomdlg(workspace, request); });
    user.press("Enter");
    EXPECT_EQ(user.message().text,
              "Složka " + QDir::toNativeSeparators(firm.scratch("chybi")) + " neexistuje.");
    user.answer(Button::Storno);
    // The dialog is there again, and gives a path once the folder is one that exists.
    auto* dialog = workspace.findChild<QFileDialog*>();
    // The same mscomdlg call is still running: after the message it shows its dialog again instead
    // of returning. The check has to stop the test here, because the pointer is used below.
    ASSERT_TRUE(dialog && dialog->isVisible());
    QDir(firm.scratch({})).mkdir("chybi");
    dialog->selectFile(firm.scratch("chybi/vypis.txt"));
    user.press("Enter");
    EXPECT_EQ(word, firm.scratch("chybi/vypis.txt"));
}

TEST_F(Dialogs, AFolderDialogStartsInTheFolderGivenOrElseInTheDocuments)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    for (const QString& given : {firm.scratch({}), QString()}) {
        user.run([&] { word = chooseFolder(workspace, "Vyberte adresář", given); });
        // Canonical paths are compared, so a folder reached through a symbolic link still counts
        // as the same one.
        EXPECT_EQ(workspace.findChild<QFileDialog*>()->directory().canonicalPath(),
                  QDir(given.isEmpty() ? documents : given).canonicalPath());
        user.press("Esc");
        EXPECT_EQ(word, "");
    }
}

} // namespace
} // namespace zepo
