/*
 * Runs the whole program on a test installation and drives it through its windows: choosing,
 * creating, renaming and deleting firms, logging in, users and their rights, and the settings. A
 * test first stores firms and users, then calls start() and types and clicks as a user would.
 * Results are read from the messages, from the open firm's context and from the stored
 * configuration. The order matters: what is stored before start() decides whether a login is asked
 * for and what the chooser offers, and a second start() shows what the first run left behind.
 */
#include "core/open_firm.h"
#include "core/program_settings.h"
#include "platform/files.h"
#include "platform/folder_lock.h"
#include "tests/support/file_dialog.h"
#include "tests/support/files.h"
#include "tests/support/installation_test.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QTreeWidget>

namespace zepo {
namespace {

using testing::ElementsAre;

class Firms : public InstallationTest {
protected:
    // Reads the names off the list widget in row order, so a test compares what is shown and how
    // it is sorted, not what the configuration stores.
    QStringList listed()
    {
        QStringList names;
        for (const QListWidgetItem* item :
             program->user.control<QListWidget>("firmy").findItems("", Qt::MatchContains))
            names << item->text();
        return names;
    }

    // Clicks the middle of the item's rectangle, so the page changes the way it does for a user.
    // visualItemRect gives viewport coordinates, hence the click on the viewport and not on the
    // tree. The text must match an item exactly, at whatever depth, as at(0) has no answer for an
    // empty result.
    void goToSetting(const QString& text)
    {
        auto& tree = program->user.control<QTreeWidget>("strom");
        program->user.click(*tree.viewport(),
                            tree.visualItemRect(tree.findItems(text, Qt::MatchRecursive).at(0)).center());
    }

    bool folderExists(const FirmEntry& firm) { return QDir(station.context.pathdata).exists(firm.folder); }
};

TEST_F(Firms, TheChooserListsWhatTheUserMaySeeInCzechOrder)
{
    // The last member hides the firm. PETR gets a right to it below and still must not see it,
    // while "Cizí" is visible but not his.
    const FirmEntry hidden{"Skrytá", "PÚ", "Skrytá", true};
    konfig.addFirm(hidden);
    addFirm("Cizí");
    addUser("PETR", false, {addFirm("Chata"), addFirm("Hotel", "JÚ"), hidden});

    User& user = start();
    user.type("petr\npetr\n");
    // In Czech "ch" is a letter of its own that follows "h", so "Hotel" comes before "Chata". A
    // plain comparison of characters would turn the two round.
    EXPECT_THAT(listed(), ElementsAre("Hotel", "Chata"));
    user.snapshot("firma");
    user.click("Vymazat");
    EXPECT_EQ(answered(), "Smazat firmu může jen uživatel s administrátorským přístupovým právem!");
    // Esc does not leave the user without a firm here: the one that Down moved to is opened.
    user.press("Down Esc");
    EXPECT_EQ(openFirmName(), "Chata");
}

TEST_F(Firms, TheChooserOffersTheFirmOpenedLast)
{
    addFirm("Alfa");
    addFirm("Beta");
    addFirm("Gama", "JÚ");

    User& user = start();
    EXPECT_EQ(user.control<QListWidget>("firmy").currentItem()->text(), "Alfa");
    user.press("Down Enter");
    EXPECT_EQ(openFirmName(), "Beta");

    // The next start, and the menu's choice of another firm, offer it again.
    User& again = start();
    EXPECT_EQ(again.control<QListWidget>("firmy").currentItem()->text(), "Beta");
    again.press("Down Enter");
    EXPECT_EQ(openFirmName(), "Gama");
    again.open("OtevriFirmu");
    EXPECT_EQ(again.control<QListWidget>("firmy").currentItem()->text(), "Gama");
    again.press("Esc");
    EXPECT_EQ(openFirmName(), "Gama");
}

TEST_F(Firms, TheFourthRefusedChoiceEndsTheProgram)
{
    addUser("PETR", false, {addFirm("Alfa"), addFirm("Beta")});
    // The right is withdrawn in the table after both firms were granted, so the chooser opens but
    // whatever is chosen in it is refused.
    station.context.konfig().exec("UPDATE konfig SET u2 = 'Ne' WHERE typ = 'P'");

    User& user = start();
    user.type("petr\npetr\n");
    // Three refusals leave the chooser up for another try. The fourth gives the other message and
    // ends the program.
    for (int i = 0; i < 3; ++i) {
        user.press("Enter");
        EXPECT_EQ(answered(), "Pro vybranou firmu nemáte oprávnění.");
    }
    user.press("Enter");
    EXPECT_EQ(answered(), "Program bude ukončen.");
    EXPECT_TRUE(program->hasEnded());
}

TEST_F(Firms, AFirmHeldByAnotherProgramIsToldOfAndAnotherMayBeChosen)
{
    const FirmEntry held = addFirm("Alfa");
    addFirm("Beta");
    // Another program restores, backs up or optimises the firm, and holds it for itself meanwhile.
    FolderLock other(station.context.pathdata + '/' + held.folder);
    ASSERT_TRUE(other.makeExclusive());

    User& user = start();
    user.press("Enter");
    const Message told = user.message();
    EXPECT_EQ(told.instruction, "Firmu nelze otevřít.");
    EXPECT_EQ(told.text, "S daty firmy Alfa právě pracuje jiný uživatel nebo program: zálohuje je, obnovuje "
                         "nebo optimalizuje.");
    EXPECT_EQ(told.footer, "");
    // The refusal leads back to the chooser with no firm open, so the user can still take Beta.
    user.answer(Button::Storno);
    EXPECT_EQ(user.formName(), "firma");
    EXPECT_EQ(openFirmName(), "");
    user.press("Down Enter");
    EXPECT_EQ(openFirmName(), "Beta");

    // Choosing the firm that stayed open after the refusal logs it in again. The chooser offers it.
    user.open("OtevriFirmu");
    user.press("Up Enter");
    EXPECT_EQ(answered(), told.text);
    user.press("Down Enter");
    EXPECT_EQ(openFirmName(), "Beta");
    // Read from Beta's own log: the first opening, the leaving for Alfa, and the return after Alfa
    // was refused. The refused firm adds no line here. The rowid settles the order of events that
    // carry the same time.
    QStringList events;
    context().db().forEach("SELECT popis FROM event WHERE popis LIKE 'LOG%' ORDER BY datum, rowid", {},
                           [&](Record&& event) { events << event[f::popis].trimmed(); });
    EXPECT_EQ(events, QStringList({"LOGIN", "LOGOUT", "LOGIN"}));

    // Once the other program is done, the firm opens.
    other.makeShared();
    user.open("OtevriFirmu");
    user.press("Up Enter");
    EXPECT_FALSE(user.hasMessage());
    EXPECT_EQ(openFirmName(), "Alfa");
}

TEST_F(Firms, TheOneFirmHeldByAnotherProgramIsToldOfAndTheProgramStays)
{
    const FirmEntry held = addFirm("Alfa");
    FolderLock other(station.context.pathdata + '/' + held.folder);
    ASSERT_TRUE(other.makeExclusive());
    User& user = start();
    EXPECT_EQ(user.message().instruction, "Firmu nelze otevřít.");
    // With a single firm there is no other to choose, yet the refusal must not end the program: it
    // stays up without a firm.
    user.answer(Button::Storno);
    EXPECT_FALSE(program->hasEnded());
    EXPECT_EQ(openFirmName(), "");
}

TEST_F(Firms, AFirmIsDeletedUnlessItIsInUseOrTheLast)
{
    const FirmEntry doomed = addFirm("Alfa", "JÚ");
    const FirmEntry namesake = addFirm("Alfa", "PÚ");
    // A second context opens the firm as another workstation would, which is what makes the first
    // deletion fail. The two firms share a name and differ in their kind of books, so the test
    // tells them apart by typucetnictvi and by folder.
    attachFirm(station.context, doomed);

    User& user = start();
    user.press("Enter");
    ASSERT_EQ(context().oschook.typucetnictvi, "JÚ");
    user.open("OtevriFirmu");
    user.press("Ctrl+Del");
    // The question is waited for, since an answer given before it is up would meet no message.
    user.waitUntil([&] { return user.hasMessage(); });
    user.answer(Button::Ano);
    EXPECT_EQ(user.message().footer, "Chyba č. 1569");
    user.answer(Button::Zavrit);
    EXPECT_TRUE(folderExists(doomed));

    // With the other context gone nothing holds the folder, and the same steps now delete the
    // firm. Its namesake has to stay in the configuration.
    closeFirm(station.context);
    user.click("Vymazat");
    user.answer(Button::Ano);
    EXPECT_FALSE(folderExists(doomed));
    EXPECT_THAT(konfig.firms(), ElementsAre(namesake));

    user.click("Vymazat");
    EXPECT_EQ(answered(), "V programu musí zůstat nejméně jedna firma!");
    user.press("Enter");
    EXPECT_EQ(context().oschook.typucetnictvi, "PÚ");
}

TEST_F(Firms, AnotherDataFolderAsksForItsOwnLogin)
{
    Workstation server;
    const FirmEntry remote =
        createFirm(server.context, Record(t::firma).set(f::firma_nazev, "Síťová").set(f::ucetnictvi, "JÚ"));
    // EVA exists in both data folders with different passwords: "eva" here and "jiné" there. A
    // login carried over from one folder to the other would therefore show.
    Konfig(server.context).saveUser({"EVA", "", edheslo::hash("jiné"), true}, {remote});
    addUser("EVA", true, {addFirm("Alfa")});

    User& user = start();
    user.type("eva\neva\n");
    user.open("firma_nova");
    user.click("Vybrat datový adresář");
    user.click("Další");
    user.click("...");
    choosePath(program->user, server.context.pathdata);
    user.click("Další");

    // Changing the folder closes the firm and logs the user out before the new login is asked for.
    ASSERT_EQ(user.formName(), "heslo");
    EXPECT_EQ(openFirmName(), "");
    EXPECT_EQ(context().oschook.iduser, "");
    // The password of the old folder is wrong in the new one, and the third failure ends the
    // program.
    for (int i = 0; i < 3; ++i) {
        user.type("eva\neva\n");
        user.answer(Button::Storno);
    }
    EXPECT_TRUE(program->hasEnded());

    // The next start already works on the new folder although nobody managed to log in to it
    // before, and there the other password opens its firm.
    start().type("eva\njiné\n");
    EXPECT_EQ(openFirmName(), "Síťová");
}

TEST_F(Firms, TheWizardRefusesBadNames)
{
    addFirm("Alfa");
    User& user = start();
    user.open("firma_nova");
    user.click("Účetnictví (podvojné)");
    user.click("Další");
    user.fill("ico", "1");

    // Spaces around a name do not count and neither does the case of letters: " A " is one
    // character long, and " ALFA" is the existing "Alfa".
    const std::pair<QString, QString> cases[] = {{" ", "Chybí název firmy."},
                                                 {" A ", "Název firmy nemůže být jednoznakový"},
                                                 {" ALFA", "Zadaný název firmy již existuje."}};
    for (const auto& [name, refusal] : cases) {
        user.fill("Název firmy", name);
        user.click("Další");
        EXPECT_EQ(answered(), refusal);
        EXPECT_EQ(user.focused(), "firma");
    }

    user.click("Zpět");
    // The refused name is still filled in. It passes now because a name has to be unique within
    // one kind of books, and the existing Alfa keeps the double-entry ones.
    user.click("Daňová evidence (jednoduché účetnictví)");
    user.click("Další");
    user.click("Další");
    EXPECT_FALSE(user.hasMessage());
}

TEST_F(Firms, AWizardWithoutAKindOfBooksSendsTheFocusBackToTheKinds)
{
    addFirm("Alfa");
    User& user = start();
    user.open("firma_nova");
    user.click("Další");
    EXPECT_EQ(answered(), "Musíte vybrat typ účetnictví.");
    // The focus goes to the group of kinds, so the choice that is missing can be made from the
    // keyboard at once.
    EXPECT_EQ(user.focused(), "typ");
}

TEST_F(Firms, AnArrowChoosesTheKindOfBooksThatItComesTo)
{
    addFirm("Alfa");
    User& user = start();
    user.open("firma_nova");
    // Nothing is chosen when the page opens, so the first arrow has to check the button it comes
    // to and not merely move the focus there.
    user.press("Down");
    EXPECT_TRUE(user.control<QAbstractButton>("Účetnictví (podvojné)").isChecked());
    // Down leaves for the other kind and Up returns, and the choice must follow both moves.
    user.press("Down Up");
    EXPECT_TRUE(user.control<QAbstractButton>("Účetnictví (podvojné)").isChecked());
    user.click("Další");
    EXPECT_FALSE(user.hasMessage());
}

TEST_F(Firms, TheYearAndItsClosingPeriodAreChosen)
{
    addFirm("Alfa");
    addFirm("Beta", "JÚ");
    User& user = start("Alfa");
    user.open("obdobi");
    user.fill("obdobirok", "2025");
    user.click("Uzávěrkové období");
    user.snapshot("obdobi");
    // Esc closes this form without dropping anything: the year and the closing period already
    // hold.
    user.press("Esc");
    EXPECT_EQ(context().oschook.hlavickaprogramu, "Alfa 2025:  ");
    EXPECT_TRUE(context().ultimodatum);

    user.open("OtevriFirmu");
    user.press("Down Enter");
    // The year goes along to the next firm, the closing period does not. With the other kind of
    // books the form does not even offer it.
    EXPECT_EQ(context().oschook.hlavickaprogramu, "Beta 2025:  ");
    EXPECT_FALSE(context().ultimodatum);
    user.open("obdobi");
    EXPECT_FALSE(user.sees("ultimodatum"));
}

TEST_F(Firms, TheFirstUserSwitchesTheProtectionOnAndTheLastOff)
{
    const FirmEntry firm = addFirm("Alfa");
    User& user = start();
    user.open("uzivatele");
    user.click("Nový");
    user.answer(Button::OK);
    // The two passwords differ in one accent, "tajné" and "tajne", which is enough for a refusal.
    user.type("eva\nEva Malá\ntajné\ntajne\n");
    user.click("Uložit");
    EXPECT_EQ(answered(), "Heslo nebylo zadána 2x stejně");
    user.fill("znovu", "tajné");
    // The box starts checked for the first user, so this click clears it. Without an administrator
    // nobody could manage the users any more, hence the refusal.
    user.click("Administrátor");
    user.click("Uložit");
    EXPECT_EQ(answered(), "Alespoň jeden uživatel musí mít administrátorská práva.");
    user.click("Administrátor");
    user.snapshot("uzivatele_edit");
    user.click("Uložit");
    // Saving the first user also logs that user in, as from now on the program asks for a login.
    EXPECT_EQ(context().oschook.iduser, "EVA");
    user.snapshot("uzivatele");

    // A changed ID has to take everything tied to it along: the session, the password and the
    // right to the firm.
    user.click("Změna");
    user.fill("u4", "evka");
    user.click("Uložit");
    EXPECT_EQ(context().oschook.iduser, "EVKA");
    EXPECT_TRUE(edheslo::verify("tajné", konfig.findUser("EVKA").value().passwordHash));
    EXPECT_TRUE(konfig.hasRight("EVKA", firm));

    // This is the logged-in user, who may be deleted as the last one. With no users left the
    // protection is off and the session has no user.
    user.click("Vymazat");
    user.answer(Button::Ano);
    EXPECT_FALSE(konfig.hasUsers());
    EXPECT_EQ(context().oschook.iduser, "");
}

TEST_F(Firms, OnlyAnAdministratorGrantsRights)
{
    const FirmEntry alfa = addFirm("Alfa");
    const FirmEntry beta = addFirm("Beta");
    addUser("EVA", true, {alfa, beta});

    User& user = start("Alfa");
    user.type("eva\neva\n");
    user.open("uzivatele");
    user.click("Nový");
    user.type("eva\n");
    user.click("Uložit");
    EXPECT_EQ(answered(), "Uživatel s tímto ID již existuje.");
    user.fill("u4", "petr");
    user.focus("prava");
    // Goes to the second firm's row and sets the right there, so PETR may open Beta and not Alfa.
    user.press("Down Right");
    user.type("A");
    user.click("Uložit");
    EXPECT_FALSE(konfig.mayOpen("PETR", alfa));
    EXPECT_TRUE(konfig.mayOpen("PETR", beta));

    user.focus("Grid");
    // Up leaves the new PETR for EVA, who is logged in and cannot delete herself while another
    // user remains.
    user.press("Up");
    user.click("Vymazat");
    EXPECT_EQ(answered(), "Nemůžete vymazat právě přihlášeného uživatele.");

    User& petr = start("Beta");
    // The password was left empty when PETR was made, so an empty line logs him in.
    petr.type("petr\n\n");
    petr.open("uzivatele");
    petr.click("Změna");
    EXPECT_EQ(answered(), "Upravovat přístupová práva může jen administrátor.");
    petr.press("Esc");
    petr.open("firma_edit");
    petr.click("Uložit");
    EXPECT_EQ(answered(), "Upravovat data firmy může jen administrátor.");
}

TEST_F(Firms, ProgramSettingsKeepWhatTheFormDoesNotShow)
{
    addFirm("Alfa", "JÚ");
    // The form has no control for jesaldovy. It is stored as false here so that a save that fell
    // back to a default would be noticed.
    storeSettings(station.settings, {.jesaldovy = false});
    User& user = start();
    user.open("nastaveni");
    goToSetting("Splatnost faktur");
    user.fill("pocet", "30");
    // Esc throws the typed 30 away, and the 14 days stay.
    user.press("Esc");
    EXPECT_EQ(context().oschook.splatfakt, 14);

    user.open("nastaveni");
    user.click("Základní");
    goToSetting("Barevné schéma");
    user.click("Černé");
    goToSetting("Splatnost faktur");
    user.fill("pocet", "30");
    goToSetting("Rychlé zálohy");
    user.click("Ne");
    user.snapshot("nastaveni");
    user.click("Uložit");
    // The due days hold at once, but the running program keeps its colours: colortheme is still 1
    // while 3 is what was stored.
    EXPECT_EQ(context().oschook.splatfakt, 30);
    EXPECT_EQ(context().oschook.colortheme, 1);

    // Saving again without a change must not write the running 1 over the stored 3. getset then
    // reads the settings afresh to show what is stored.
    user.open("nastaveni");
    user.click("Uložit");
    getset(station.context);
    EXPECT_EQ(station.context.oschook.colortheme, 3);
    EXPECT_FALSE(station.context.oschook.rychlezalohy);
    EXPECT_FALSE(station.context.oschook.jesaldovy);

    user.open("nastaveni");
    user.click("Vymazat");
    EXPECT_EQ(user.message().instruction, "Smazat nastavení");
    user.answer(Button::Ano);
    EXPECT_TRUE(program->hasEnded());
    // The deletion takes the program's settings and leaves the path to the data, so the next start
    // still finds the firms.
    EXPECT_EQ(station.settings.regvalue("_Setting"), "");
    EXPECT_NE(station.settings.regvalue("_DataSklad"), "");
}

TEST_F(Firms, TurningToTheVatPagePutsTheFocusOnTheStoredStatus)
{
    addFirm("Alfa");
    User& user = start();
    user.open("firma_edit");
    // Space checks the button that has the focus. If turning the page put it on another status,
    // this would change platcedph without the user meaning to.
    user.press("Alt+T Space Alt+U");
    EXPECT_EQ(user.formName(), "");
    EXPECT_EQ(context().oschook.platcedph, 2);
}

TEST_F(Firms, FirmSettingsRenameTheFirmAndApplyAtOnce)
{
    addFirm("Beta");
    addUser("EVA", true, {addFirm("Alfa")});
    User& user = start("Alfa");
    user.type("eva\neva\n");
    context().db().insert(Record(t::druhdokladu)
                              .set(f::modul, "B")
                              .set(f::kod, "B2")
                              .set(f::popis, "Fio")
                              .set(f::kod_banky, 2010));

    user.open("firma_edit");
    EXPECT_EQ(user.control<QWidget>("web").toolTip(), "Webové stránky");
    // Differs from the other firm "Beta" in case alone and still counts as the same name.
    user.fill("Název", "beta");
    user.snapshot("firma_edit_1");
    user.fill("povol_od", "01.03.2026");
    user.fill("povol_do", "28.02.2026");
    user.snapshot("firma_edit_4");
    // The period is checked before the name is looked for among the other firms.
    user.click("Uložit");
    EXPECT_EQ(answered(), "Rozmezí povolení účtování je neplatné.");
    EXPECT_EQ(user.focused(), "povol_od");
    // An empty end leaves the period open, so the check passes and the name is looked at next.
    user.fill("povol_do", "");
    user.click("Uložit");
    EXPECT_EQ(answered(), "Zadaný název firmy již existuje.");
    EXPECT_EQ(user.focused(), "firma");
    user.fill("Název", "Gama");
    // The account is chosen by the code and name of the row inserted above. Its bank code and name
    // are what the firm's record takes over.
    user.fill("Aktivní účet", "B2   Fio");
    user.snapshot("firma_edit_2");
    user.fill("countkonto", "999 999");
    user.click("Neplátce DPH");
    user.snapshot("firma_edit_3");
    user.click("Uložit");

    // A right is bound to the firm's name, so renaming has to carry it over or EVA would lose her
    // own firm.
    EXPECT_TRUE(konfig.hasRight("EVA", konfig.findFirm("Gama", "PÚ").value()));
    EXPECT_EQ(context().oschook.hlavickaprogramu, "Gama 2026:  ");
    EXPECT_EQ(context().oschook.countkonto, "999 999");
    EXPECT_FALSE(context().isVatPayer());
    EXPECT_TRUE(context().db().exists("SELECT 1 FROM firma WHERE kod_banky = 2010 AND pen_ustav = 'Fio'"));
}

TEST_F(Firms, ALogoGoesInAndOutUnchanged)
{
    addFirm("Alfa");
    QImage picture(200, 60, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    // QImage picks the format by the suffix, so one picture gives both a file to be refused and
    // one to be taken.
    picture.save(station.scratch("logo.png"));
    picture.save(station.scratch("logo.bmp"));

    User& user = start();
    user.open("firma_edit");
    user.click("Logo");
    user.click("Import");
    choosePath(program->user, station.scratch("logo.png"));
    EXPECT_EQ(answered(), "Logo (obrázek) není v podporovaném formátu.");
    // A BMP that ends within its header cannot be shown or printed.
    putFile(station.scratch("cut.bmp"), readFile(station.scratch("logo.bmp")).left(30));
    user.click("Import");
    choosePath(program->user, station.scratch("cut.bmp"));
    EXPECT_EQ(answered(), "Logo (obrázek) není v podporovaném formátu.");
    user.click("Import");
    choosePath(program->user, station.scratch("logo.bmp"));
    // A logo that is in has to be removed before another can be imported.
    EXPECT_FALSE(user.isEnabled("Import"));
    user.snapshot("firma_edit_5");
    user.click("Uložit");

    user.open("firma_edit");
    user.click("Logo");
    user.click("Export");
    choosePath(program->user, station.scratch("out.bmp"));
    // Compared byte by byte: decoding and saving the picture anew could change the file even if it
    // looked the same.
    EXPECT_EQ(readFile(station.scratch("out.bmp")), readFile(station.scratch("logo.bmp")));
}

} // namespace
} // namespace zepo
