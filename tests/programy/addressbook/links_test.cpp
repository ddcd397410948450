/*
 * Plays a user at the address-book link forms and checks what ends up in the grid, in the odkazy
 * table and on the desktop. The first test turns typed text straight into an address; the others
 * open or call a form by name, type into it, answer its messages and read the result back. The
 * fixture starts with partners Alfa and Beta, while the tax-records test builds its own Office
 * because it needs the other bookkeeping mode.
 */
#include "programy/addressbook/link_target.h"
#include "tests/programy/addressbook/office.h"
#include "tests/support/file_dialog.h"
#include "tests/support/files.h"

namespace zepo {
namespace {

using enum Command;

class Links : public testing::Test, public Office {};

TEST(LinkTarget, OnlyAnAddressWithoutSchemeOrPathBecomesMail)
{
    // An @ makes mail only without a scheme or path in front of it. A # in a file name has to
    // become %23, or the rest would be read as a fragment, and the host before :8080 must not pass
    // for a scheme.
    const std::pair<const char*, const char*> cases[] = {
        {" jan@a.example ", "mailto:jan@a.example"},
        {"MAILTO:jan@a.example", "mailto:jan@a.example"},
        {"https://a.example/@jan", "https://a.example/@jan"},
        {"a.example:8080/x", "http://a.example:8080/x"},
        {"/home/jan@a/b#1.pdf", "file:///home/jan@a/b%231.pdf"},
        {"\\\\server\\a@b.pdf", "file://server/a@b.pdf"},
    };
    for (const auto& [typed, opened] : cases)
        EXPECT_EQ(linkTarget(typed).toString(), opened);
    // C: looks like a one-letter scheme and the name holds an @, yet a drive path stays a file.
    EXPECT_TRUE(linkTarget("C:\\a@b.pdf").isLocalFile());
}

TEST_F(Links, AreTypedPickedOpenedAndSavedWithoutBlankRows)
{
    const Desktop desktop;
    const QString file = firm.scratch("smlouva.pdf");
    putFile(file, "x");
    user.open("adresar");
    command(tcmdodkazy);
    EXPECT_EQ(user.form().windowTitle(), "Adresář - Alfa");
    user.type("Smlouva\t/nikde/a.pdf");
    user.click("Otevři");
    EXPECT_EQ(user.answer(Button::Storno).text, "Odkaz nenalezen.");
    EXPECT_EQ(desktop.lastOpened(), "");
    user.focus("Grid1");
    user.press("F6");
    choosePath(user, file);
    user.click("Otevři");
    EXPECT_EQ(desktop.lastOpened(), "file://" + file);
    user.focus("Grid1");
    user.press("Down");
    user.type("Jen popis");
    // Leaves an empty third row, which the save drops, while the row with just a description is
    // kept.
    user.press("Down");
    user.snapshot("odkazy");
    user.click("Uložit");
    EXPECT_THAT(stored(t::odkazy, {f::modul, f::spojeni, f::popis, f::url}),
                ElementsAre("A|1|Smlouva|" + file, "A|1|Jen popis|"));
    EXPECT_TRUE(user.form().ecmdodkazyactiv());

    command(tcmdodkazy);
    // Three deletes clear the two stored rows and the blank one; an empty row still remains for
    // typing, and saving it stores nothing.
    command(tcmddelete);
    command(tcmddelete);
    command(tcmddelete);
    EXPECT_EQ(user.grid().rows().size(), 1U);
    user.click("Uložit");
    EXPECT_EQ(firm.count(t::odkazy), 0);
}

TEST_F(Links, AChangeMadeElsewhereFailsTheSaveAndKeepsTheEntries)
{
    add(t::odkazy, "modul=A|spojeni=1|popis=Starý");
    user.call("odkazy", {"A", 1});
    user.type("Můj");
    // Written past the form, so the stored row no longer matches what the form has read.
    db().exec("UPDATE odkazy SET popis = 'Cizí'");
    user.click("Uložit");
    EXPECT_EQ(user.answer(Button::Storno).text, "Nepodařilo se uložit položku!");
    EXPECT_EQ(current(f::popis), "Můj");
    EXPECT_THAT(stored(t::odkazy, {f::popis}), ElementsAre("Cizí"));
}

TEST_F(Links, TheCaptionNamesTheOwner)
{
    // The number is filled with zeros in DM00012 and with blanks for FV. Key 99 has no invoice, so
    // that caption ends after the kind.
    const std::tuple<const char*, qint64, const char*> cases[] = {
        {"K", save(kinds::dkp, "doklad=DM|cislo=12|porizeno=2026-01-05"), "Drobný majetek - DM00012"},
        {"Y", save(kinds::fa_vydane, "doklad=FV|cislo=12|vystaveno=2026-01-05"),
         "Faktura vydaná - FV      12"},
        {"Y", 99, "Faktura vydaná - "},
    };
    for (const auto& [modul, key, caption] : cases) {
        user.call("odkazy", {modul, key});
        EXPECT_EQ(user.form().windowTitle(), caption);
        user.press("Esc");
    }
    user.call("odkazy", {"?", 1});
    EXPECT_EQ(user.formName(), "");
}

TEST(LinksInTaxRecords, BankMeansTheCashJournal)
{
    Office office(TestFirm::TaxRecords);
    User& user = office.user;
    const qint64 entry = office.save(kinds::denik, "doklad=B|cislo=5|modul=B|p_v=P|datum=2026-03-01");
    user.call("odkazy", {"B", entry});
    user.type("Výpis");
    user.click("Uložit");
    EXPECT_THAT(office.stored(t::odkazy, {f::modul}), ElementsAre("D"));

    // The form writes its answer into this record through the pointer, so the record must outlive
    // the form.
    Record link(t::odkazy);
    user.call("souvisejici", Arguments().with(&link));
    user.fill("Doklad", "IM");
    EXPECT_EQ(user.formName(), "druhydokladu") << "a series of assets is offered no link";
    user.press("Esc");
    user.click("Uložit");
    EXPECT_EQ(user.notice(), "nenalezen modul");
    user.fill("Doklad", "B");
    user.click("Uložit");
    EXPECT_EQ(user.notice(), "nenalezen doklad");
    user.fill("Číslo", "5");
    user.fill("Poznámka", "Úhrada");
    user.snapshot("souvisejici");
    user.click("Uložit");
    EXPECT_EQ(show(link, {f::dmodul, f::dspojeni, f::popis}), QString("D|%1|Úhrada").arg(entry));
}

TEST_F(Links, MaintenanceMovesTheMissingFilesAndKeepsLetterCase)
{
    const QString found = firm.scratch("Stare.pdf");
    putFile(found, "x");
    const qint64 invoice = save(kinds::fa_prijate, "doklad=FP|cislo=3|prijato=2026-01-05|firma1=Beta");
    add(t::odkazy, "modul=A|spojeni=1|url=" + found);
    add(t::odkazy, "modul=A|spojeni=2|url=https://a.example/Cenik");
    add(t::odkazy, QString("modul=F|spojeni=%1|url=/Stare/Sken.pdf").arg(invoice));
    // Joins two records and has no url, so the list below shows three rows, not four.
    add(t::odkazy, "modul=M|spojeni=1|dmodul=F|dspojeni=1");

    user.open("odkazy_udrzba");
    EXPECT_THAT(shown({f::typ, f::doklad, f::cislo, f::firma_nazev}),
                ElementsAre("Faktura přijatá|FP|3|Beta", "Adresář||0|Alfa", "Adresář||0|Beta"));
    user.click("Neplatné odkazy");
    // Just the two local files are counted; the web address is in neither number.
    EXPECT_EQ(user.answer(Button::OK).text, "  Nalezených souborů        1\nNenalezených souborů        1");
    command(tcmdoznacitObratit);
    user.click("Změna umístění");
    EXPECT_EQ(user.text("Původní adresář"), "/Stare");
    // The old directory matches in any letter case, but Sken.pdf keeps its capital in the new
    // path.
    user.fill("Původní adresář", "/STARE");
    user.fill("Nový adresář", "/Nové");
    user.snapshot("odkazy_adresar");
    user.click("Uložit");
    const auto moved = ElementsAre("/Nové/Sken.pdf", found, "https://a.example/Cenik");
    EXPECT_THAT(shown({f::url}), moved);
    EXPECT_THAT(user.grid().markedRows(), IsEmpty());

    user.click("Změna umístění");
    // An empty directory would match the start of every path, so this change must move nothing.
    user.fill("Původní adresář", "");
    user.fill("Nový adresář", "/x");
    user.click("Uložit");
    EXPECT_THAT(shown({f::url}), moved);
}

} // namespace
} // namespace zepo
