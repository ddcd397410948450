/*
 * Tests the partner list, the pick list, the partner card, partner groups and the overview of a
 * partner's documents. Most tests put partners and documents into the tables, drive a form by keys
 * and clicks, and then compare the grid, the messages or the stored rows. Two tests cover tax
 * records, where payments are journal entries and not bank or cash documents. The list sorts by
 * name, so moves with Down depend on the names that a test adds.
 */
#include "programy/addressbook/padresar.h"
#include "programy/addressbook/partner_documents.h"
#include "programy/framework/grid_header.h"
#include "tests/programy/addressbook/office.h"
#include "tools/sample/sample_firms.h"

#include <QAbstractButton>
#include <QTabWidget>

namespace zepo {
namespace {

using enum Command;

class Partners : public testing::Test, public Office {};

TEST_F(Partners, TheListSumsInvoicesOfAllYears)
{
    add(t::adresar, "cislo=3|firma=Chata|cis_uctu=123|kod_banky=800");
    add(t::adresar, "cislo=4|firma=Hrad|cis_uctu=55");
    add(t::adresar, "cislo=5|firma=Zavřeno|uzavreno=1");
    // Alfa has 200 + 300 issued and 200 received, so its balance is 300, with 500 under issued
    // invoices. Beta has just 70 received, which gives -70.
    save(kinds::fa_vydane, "doklad=FV|vystaveno=2019-03-01|odberatel=1|celkem=200|celkemcz=200");
    save(kinds::fa_vydane, "doklad=FV|vystaveno=2026-03-01|odberatel=1|celkem=300|celkemcz=300");
    save(kinds::fa_prijate, "doklad=FP|prijato=2026-03-01|dodavatel=1|celkem=200|celkemcz=200");
    save(kinds::fa_prijate, "doklad=FP|prijato=2026-03-01|dodavatel=2|celkem=70|celkemcz=70");
    add(t::odkazy, "modul=A|spojeni=1|url=a.example");
    // A link to a document has no url and does not light the links command, which is why it is off
    // on Beta below.
    add(t::odkazy, "modul=A|spojeni=2|dmodul=F|dspojeni=1");

    user.open("adresar");
    // The closed partner is left out. Chata comes after Hrad, because Czech sorts Ch behind H.
    // Bank code 800 is filled to four digits, and an account without a code has no slash.
    EXPECT_THAT(shown({f::firma_nazev, f::ucet, f::saldo_partnera}),
                ElementsAre("Alfa||300", "Beta||-70", "Hrad|55|0", "Chata|123/0800|0"));
    EXPECT_EQ(current(f::fa_vydane), "500");
    EXPECT_TRUE(user.form().ecmdodkazyactiv());
    user.press("Down");
    EXPECT_FALSE(user.form().ecmdodkazyactiv());
}

TEST_F(Partners, ThePickListNeverHidesTheNamedPartner)
{
    add(t::adresar, "cislo=3|firma=Betonárka|odberatel=1");
    add(t::adresar, "cislo=4|firma=Cihelna|dodavatel=1|uzavreno=1");
    // The restriction gives way when the typed name lies outside it: Alfa is no supplier, so all
    // open partners are listed and Alfa is picked. The closed Cihelna is added to the suppliers
    // because it is named. The unknown betox lands on Betonárka, the nearest name, and Xaver on
    // the first row.
    const struct {
        const char *typed, *restriction, *listed;
        int picked;
    } cases[] = {
        {"", "Dodavatel", "2", 2},          {"", "Odberatel", "1 3", 1},
        {"Alfa", "Dodavatel", "1 2 3", 1},  {"Betonárka", "Odberatel", "1 3", 3},
        {"betox", "Dodavatel", "1 2 3", 3}, {"Cihelna", "Dodavatel", "2 4", 4},
        {"Xaver", "", "1 2 3", 1},
    };
    for (const auto& c : cases) {
        user.call("adresar", {c.typed, c.restriction});
        EXPECT_EQ(shown({f::cislo}).join(' '), c.listed) << c.typed;
        user.press("Enter");
        EXPECT_EQ(user.result(), Value(c.picked)) << c.typed;
    }
    user.call("adresar", {"A"});
    user.snapshot("adresar_vyber");
    user.press("Esc");
    // Leaving with Esc gives 0, not the partner under the cursor.
    EXPECT_EQ(user.result(), Value(0));
}

TEST_F(Partners, ThePickListShowsEveryColumnWhole)
{
    add(t::adresar, "cislo=3|firma=Betonárka a.s.|odberatel=1|cis_uctu=2000145399|kod_banky=800|"
                    "e_mail=objednavky@betonarka.example");
    user.call("adresar", {"", "Odberatel"});
    user.snapshot("adresar_vyber_odberatel");
    const Grid& grid = user.grid();
    QStringList cut;
    // A column is cut when its left edge plus its width passes the viewport: one that starts at
    // 700 and is 120 wide ends at 820 and does not fit into 800. Names are collected, so a failure
    // tells which columns are cut.
    for (const int column : grid.header().shownColumns()) {
        const int end = grid.header().sectionViewportPosition(column) + grid.header().sectionSize(column);
        if (end > grid.viewport()->width())
            cut << grid.columns()[column].field.name();
    }
    EXPECT_EQ(cut, QStringList());
    user.press("Esc");
}

TEST_F(Partners, ANewCardIsCheckedSavedLoggedAndBecomesCurrent)
{
    user.open("adresar");
    user.press("Ctrl+N");
    EXPECT_FALSE(user.form().ecmd(tcmdodkazy));
    // The checks come one at a time: first the name, then a selection key, then a name that is
    // already taken.
    user.click("Uložit");
    EXPECT_EQ(user.answer(Button::Storno).text, "Není zadán název firmy.");
    user.fill("firma", "Alfa");
    user.fill("stat", "SK");
    user.snapshot("adresar_edit");
    user.click("Uložit");
    EXPECT_EQ(user.answer(Button::Storno).text, "Není zadán žádný výběrový klíč.");
    user.snapshot("adresar_edit_vyber");
    // The refusal has brought up the selection page, so Space ticks a box there without a click.
    user.press("Space");
    user.click("Uložit");
    EXPECT_EQ(user.answer(Button::Storno).footer, "Alfa");
    user.fill("firma", "Delta");
    user.click("Uložit");
    EXPECT_EQ(current(f::firma_nazev), "Delta");
    EXPECT_EQ(firm.count(t::event, "modul = 'A' AND typ = 'N' AND popis = 'Delta'"), 1);

    command(tcmdedit);
    user.click("Dodací podmínky");
    user.snapshot("adresar_edit_dodaci");
    // A save without changes writes no event, so the count stays at one.
    user.click("Uložit");
    EXPECT_EQ(firm.count(t::event, "modul = 'A'"), 1);
}

TEST_F(Partners, ANewCardTypedInOneGoKeepsTheWholeAddressAndTheFirmsTerms)
{
    user.open("adresar");
    user.press("Ctrl+N");
    user.fill("firma", "Delta");
    user.focus("adresa");
    // Each tab must lead to the next part of the address, or the rest would be typed into the
    // wrong box.
    user.type("Dlouhá 1\t");
    EXPECT_EQ(user.focused(), "psc");
    user.type("60200\t");
    EXPECT_EQ(user.focused(), "mesto");
    user.type("Brno\t");
    EXPECT_EQ(user.focused(), "mapa");

    // Invoices to a new partner are due as the firm's settings say, and the card says so in words.
    user.click("Dodací podmínky");
    // The word stands for -1 in the table, one step below 0. Up therefore gives 0, Down returns to
    // the word, and the save stores -1.
    EXPECT_EQ(user.text("fa_splat"), "standardní");
    user.snapshot("adresar_edit_nova_dodaci");
    user.focus("fa_splat");
    user.press("Up");
    EXPECT_EQ(user.text("fa_splat"), "0");
    user.press("Down");
    EXPECT_EQ(user.text("fa_splat"), "standardní");
    user.click("Výběr");
    user.focus("odberatel");
    user.press("Space");
    user.click("Uložit");
    EXPECT_THAT(stored(t::adresar, {f::firma_nazev, f::adresa, f::psc, f::mesto, f::fa_splat}),
                ElementsAre("Alfa|||Brno|0", "Beta||||0", "Delta|Dlouhá 1|60200|Brno|-1"));
}

TEST_F(Partners, TheCardsOwnKeysComeBeforeTheMenusTabs)
{
    user.open("adresar");
    // Esc right after a tab's key leaves its key letters and keeps the list open.
    user.press("Alt+J Esc");
    EXPECT_EQ(user.formName(), "adresar");
    user.press("Ctrl+E");
    // Gives the caption of the current page without the & by which Qt marks the underlined letter.
    const auto page = [&] {
        const auto* frame = user.form().findChild<QTabWidget*>();
        return frame->tabText(frame->currentIndex()).remove('&');
    };
    // The letter that the page's caption underlines, and the j above the e of "Spojení" that is read as
    // underlined; not the trip log's tab.
    for (const auto& [key, shown] : {std::pair{"Alt+J", "Spojení"},
                                     {"Alt+D", "Dodací podmínky"},
                                     {"Alt+E", "Spojení"},
                                     {"Alt+V", "Výběr"},
                                     {"Alt+O", "Obecné"}}) {
        user.press(key);
        EXPECT_EQ(user.formName(), "adresar_edit") << key;
        EXPECT_EQ(page(), shown) << key;
    }
    user.snapshot("adresar_edit_alt_j");
    // A letter that the card does not use is still the menu's.
    user.press("Alt+M");
    EXPECT_EQ(window.findChild<QAbstractButton*>("MenuItem005")->isChecked(), true);
    // Esc first leaves the tab's key letters, and only then closes the card.
    user.press("Esc");
    EXPECT_EQ(user.formName(), "adresar_edit");
    user.press("Esc");
    EXPECT_EQ(user.formName(), "adresar");
}

TEST_F(Partners, OnlyAnotherBankReplacesTheSwiftCode)
{
    user.call("adresar_edit", {"E", 1});
    user.click("Spojení");
    user.fill("kod_banky", "0800");
    EXPECT_EQ(user.text("swift"), "GIBACZPX");
    // A code typed by hand must survive picking the same bank again, since the bank has not
    // changed. The save turns it into capitals.
    user.fill("swift", "vlastni");
    user.focus("kod_banky");
    user.press("F6 Enter");
    user.snapshot("adresar_edit_spojeni");
    user.click("Uložit");
    EXPECT_THAT(stored(t::adresar, {f::swift}), ElementsAre("VLASTNI", ""));
}

TEST_F(Partners, TheCardsButtonsLeadOnlyToTheBrowserAndTheMailClient)
{
    const Desktop desktop;
    // The values are awkward on purpose: an address with characters that mean something in a URL,
    // a city with a district number, a path in place of an e-mail address, and a web address
    // without a scheme.
    db().exec(
        "UPDATE adresar SET adresa = 'A&B #1', mesto = 'Praha 9', e_mail = '/bin/sh', web = 'file.example'");
    user.call("adresar_edit", {"E", 1});
    user.click("mapa");
    // The & and # are escaped so that they do not split the query, and Praha 9 loses its number.
    // With the state SK the same button uses another map service and adds the state.
    EXPECT_EQ(desktop.lastOpened(), "http://www.mapy.cz/#st=s@sss=1@ssq=A%26B%20%231%2CPraha");
    user.fill("stat", "SK");
    user.click("mapa");
    EXPECT_EQ(desktop.lastOpened(), "http://maps.google.com/maps?f=q&hl=cs&q=A%26B%20%231%2CPraha,SK");
    user.click("Spojení");
    user.click("Navštívit webové stránky");
    EXPECT_EQ(desktop.lastOpened(), "http://file.example");
    // The second text begins like an address, but its ending would ask a mail client to attach a
    // file. The web address is still the last one opened, which proves that neither text was
    // passed on.
    for (const char* refused : {"/bin/sh", "a@b.cz?attach=~/smlouvy/najem.pdf"}) {
        user.fill("e_mail", refused);
        user.click("Napsat e-mail");
        user.snapshot("email_refused");
        const Message told = user.answer(Button::Storno);
        EXPECT_EQ(told.caption, "Alfa");
        EXPECT_EQ(told.text, "Neplatná e-mailová adresa.");
        EXPECT_EQ(desktop.lastOpened(), "http://file.example") << refused;
    }
    user.fill("e_mail", "jan@alfa.example");
    user.click("Napsat e-mail");
    EXPECT_EQ(desktop.lastOpened(), "mailto:jan@alfa.example");
}

TEST_F(Partners, OnlyAnUnusedPartnerIsDeleted)
{
    save(kinds::fa_vydane, "doklad=FV|vystaveno=2026-03-01|odberatel=1");
    add(t::adresar, "cislo=3|firma=Cihelna|firma2=závod 2|adresa=Dlouhá 1|mesto=Kolín");
    user.open("adresar");
    // Alfa has an invoice, so the deletion fails after the question is confirmed. Cihelna has none
    // and goes, and the log holds that one deletion.
    command(tcmddelete);
    EXPECT_EQ(user.answer(Button::Ano).footer, "Alfa\nBrno");
    EXPECT_EQ(user.answer(Button::Storno).text, "Nepodařilo se smazat položku!");
    user.press("Down Down");
    command(tcmddelete);
    // The footer leaves out empty parts: Alfa has just a name and a city, while Cihelna fills
    // three lines.
    EXPECT_EQ(user.answer(Button::Ano).footer, "Cihelna\nzávod 2\nDlouhá 1,  Kolín");
    EXPECT_EQ(current(f::firma_nazev), "Alfa");
    EXPECT_THAT(show(db().select(t::event, "modul = 'A'"), {f::typ, f::popis}), ElementsAre("D|Cihelna"));
}

TEST_F(Partners, AGroupsNewCodeReachesItsMembers)
{
    add(t::adresar_sk, "kod=A|popis=Stálí");
    // Beta belongs to the group through its code, so the rename must change the partner too. The
    // typed b is stored as B.
    db().exec("UPDATE adresar SET skupina2 = 'A' WHERE cislo = 2");
    user.open("adresar_sk");
    command(tcmdedit);
    user.fill("kod", "b");
    user.click("Uložit");
    EXPECT_THAT(stored(t::adresar, {f::skupina2}), ElementsAre("", "B"));
    // The renamed group still has Beta as a member and cannot be deleted. A new group with the
    // same code is refused as well.
    command(tcmddelete);
    user.answer(Button::Ano);
    EXPECT_EQ(user.answer(Button::Storno).text, "Nepodařilo se smazat položku!");

    command(tcmdnew);
    user.fill("kod", "b");
    user.fill("popis", "Noví");
    user.click("Uložit");
    EXPECT_EQ(user.answer(Button::Storno).footer, "B");
}

TEST(PartnerDocuments, EveryKindOpensInItsOwnEditor)
{
    for (const TestFirm::Mode mode : {TestFirm::DoubleEntry, TestFirm::TaxRecords}) {
        Program program(mode);
        fillSample(program.context, 20);
        const bool books = mode == TestFirm::DoubleEntry;
        // Letters of document kinds and the editor each must open. Bank entries are the exception
        // between the modes: in tax records they open in the journal's editor.
        std::map<QString, QString> editors{
            {"Y", "fa_vydane_edit"},   {"F", "fa_prijate_edit"}, {"O", "ost_pohledavky_edit"},
            {"Z", "ost_zavazky_edit"}, {"X", "leasingy_edit"},   {"B", books ? "banka_edit" : "denik_edit"}};
        User& user = program.user;
        user.open("adresar");
        // Taken before the documents are shown, because user.grid() then means their grid.
        Grid& partners = user.grid();
        for (int row = 0; row < std::ssize(partners.rows()); ++row) {
            user.run([&] { partners.setCurrentRow(row); });
            user.click("Položky");
            // Tries the kinds not yet seen on this partner's documents. A kind that is found is
            // opened, checked and erased, so whatever is left after the last partner has never
            // been found.
            std::erase_if(editors, [&](const auto& editor) {
                if (!user.grid().locate(f::modul, editor.first))
                    return false;
                user.run([&] { user.form().tcmd(tcmdedit); });
                EXPECT_EQ(user.formName(), editor.second);
                user.press("Esc");
                return true;
            });
            // Returns to the partner list, whose current row the next pass moves.
            user.click("Deník");
        }
        EXPECT_THAT(editors, testing::IsEmpty());
    }
}

TEST_F(Partners, PaymentsAreFoundByThePairingKey)
{
    add(t::druhdokladu, "modul=Y|kod=ŽV");
    save(kinds::fa_vydane,
         "doklad=ŽV|cislo=7|druh=F|vystaveno=2025-03-01|odberatel=1|celkem=500|celkemcz=500");
    // Beta's invoice has the same number 7 and is paid by the same bank statement. The key holds
    // the series too, so Alfa gets just the 200 that belongs to ŽV.
    save(kinds::fa_vydane, "doklad=FV|cislo=7|druh=F|vystaveno=2026-03-01|odberatel=2|celkem=9|celkemcz=9");
    save(kinds::fa_prijate,
         "doklad=FP|cislo=8|druh=Z|prijato=2026-03-02|dodavatel=1|celkem=1000|celkemcz=1000");
    save(kinds::ost_pohledavky, "doklad=OP|cislo=1|odberatel=1|celkem=30|celkemcz=30");
    save(kinds::leasing, "doklad=SPL|porizeno=2026-03-03|dodavatel=1|celkemcz=50",
         {"splatnost=2026-05-01|celkemcz=20", "splatnost=2026-04-01|celkemcz=30"});
    save(kinds::banka, "doklad=B|k_d=K|datum=2026-03-04",
         {"parovano=YŽV        7|celkem=200|celkemcz=200", "parovano=YFV        7|celkem=9|celkemcz=9"});
    // The first row pays 600 of the received 1000 and leaves -400. The second has no key and is
    // not counted, although the document names Alfa.
    save(kinds::pokladna, "doklad=P|p_v=V|datum=2026-03-05|firma=1",
         {"parovano=FFP        8|celkem=600|celkemcz=600", "celkem=1|celkemcz=1"});

    user.open("adresar");
    user.click("Položky");
    user.snapshot("adresar_polozky");
    EXPECT_EQ(user.form().windowTitle(), "Alfa");
    // Amounts that Alfa owes or is paid are negative. The issued invoice shows 500 less 200, which
    // is 300 open.
    EXPECT_THAT(shown({f::druhtxt, f::celkemcz, f::zustatekcz}),
                ElementsAre("Pohledávky|30|30", "Faktura|500|300", "Zálohová|-1000|-400", "Splátky|-50|-50",
                            "Kredit|200|0", "Výdej|-600|0"));
    // The leasing has two instalments, in May and in April; the row shows the May date.
    EXPECT_EQ(user.grid().rows()[3][f::splatnost], QDate(2026, 5, 1));
    // The invoice of 500 belongs to the year before, and the 30 joins it in the total of 530.
    // Payments give 200 - 600 = -400. The unpaid total is also -400: the leasing's -50 is not in
    // it.
    const std::pair<const char*, const char*> totals[] = {
        {"Pohledávky za předcházející účetní rok", "500,00"},
        {"Pohledávky za účetní rok", ""},
        {"Pohledávky celkem", "530,00"},
        {"Neuhrazené závazky", "-400,00"},
        {"Úhrady celkem", "-400,00"},
    };
    for (const auto& [box, amount] : totals)
        EXPECT_EQ(user.text(box), amount) << box;

    user.press("Down Down");
    command(tcmdedit);
    EXPECT_EQ(user.formName(), "fa_prijate_edit");
    user.press("Esc");
    // Switching received invoices off hides the leasing with them and empties the unpaid total,
    // but the payments stay.
    user.click("FaPri");
    EXPECT_THAT(shown({f::modul}), ElementsAre("O", "Y", "B", "P"));
    EXPECT_EQ(user.text("Neuhrazené závazky"), "");
    user.click("Deník");
    EXPECT_EQ(user.form().windowTitle(), "Adresář odběratelů a dodavatelů");
}

TEST_F(Partners, DocumentsInAnotherCurrencyShowIt)
{
    save(kinds::fa_vydane,
         "doklad=FV|cislo=7|druh=F|vystaveno=2026-03-01|odberatel=1|celkem=500|celkemcz=500");
    user.open("adresar");
    user.click("Položky");
    // With crowns alone the currency column is hidden; it is decided anew when the documents are
    // opened again.
    EXPECT_TRUE(user.grid().isColumnHidden(user.grid().sloupec(f::mena)));
    user.click("Deník");

    // 40 euros among crowns read as 40 crowns unless their currency stands beside them.
    save(kinds::fa_vydane,
         "doklad=FV|cislo=8|druh=F|vystaveno=2026-03-02|odberatel=1|mena=EUR|kurz=25|kurzcz=1|celkem=40|"
         "celkemcz=1000");
    user.click("Položky");
    user.snapshot("adresar_polozky_meny");
    EXPECT_FALSE(user.grid().isColumnHidden(user.grid().sloupec(f::mena)));
    EXPECT_THAT(shown({f::mena, f::celkem, f::celkemcz}), ElementsAre("|500|500", "EUR|40|1000"));
}

TEST(PartnersInTaxRecords, PaymentsAreFoundByThePartner)
{
    Office office(TestFirm::TaxRecords);
    // The entry carries no pairing key, so the partner number in firma is what brings it to Alfa.
    // Money paid out shows as -80, and Beta's entry stays away.
    const qint64 entry =
        office.save(kinds::denik, "doklad=B|modul=B|p_v=V|datum=2026-03-01|firma=1|celkem=80|celkemcz=80");
    office.save(kinds::denik, "doklad=P|modul=P|p_v=P|datum=2026-03-02|firma=2|celkem=5|celkemcz=5");
    office.add(t::odkazy, QString("modul=D|spojeni=%1|popis=Výpis").arg(entry));
    office.user.open("adresar");
    office.user.click("Položky");
    EXPECT_THAT(office.shown({f::typ, f::druhtxt, f::celkemcz}), ElementsAre("Banka|Výdej|-80"));
    EXPECT_TRUE(office.user.form().ecmdodkazyactiv());
    // Opens the links of the journal entry under the cursor, not those of the partner. The empty
    // second row is the one kept for typing.
    office.command(tcmdodkazy);
    EXPECT_THAT(office.shown({f::popis}), ElementsAre("Výpis", ""));
}

} // namespace
} // namespace zepo
