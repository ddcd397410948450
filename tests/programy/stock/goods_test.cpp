/*
 * Drives the goods windows with simulated keys and clicks, then compares what the grids, messages
 * and database hold. The fixture stores two cards, A with prices and B/1 with little more than a
 * name, and the tests add movements and documents through the base class where they need stock.
 * Results are read back as one string per record, its fields joined by "|". Steps within a test
 * build on each other, because the open window, the current row and the stored data carry over
 * from one to the next.
 */
#include "platform/image_type.h"
#include "programy/stock/stock_by_location.h"
#include "tests/programy/stock/goods_window.h"
#include "tests/support/file_dialog.h"
#include "tests/support/files.h"
#include "tests/support/pictures.h"

#include <QBuffer>
#include <QImage>

namespace zepo {
namespace {

using enum Command;
using testing::Contains;

class Goods : public GoodsWindow {
protected:
    Goods()
    {
        // The prices agree with each other: 100 plus 21 % is 121. B/1 has no prices and no
        // minimum, and the slash in its number matters to the name of an exported file.
        add(t::zbozi, "cislo=A|nazev=Židle|prod_zaklad=100|dph_proc=21|prod_cena=121|jednotka=ks|minimum=5");
        add(t::zbozi, "cislo=B/1|nazev=Stůl");
    }

    // The columns are location code, description, quantity and value.
    QStringList stockRows() const { return shown({f::kod, f::popis, f::zasoby, f::vcene}); }
};

TEST_F(Goods, ANewCardIsCheckedAndItsPricesFollowEachOther)
{
    user.open("zbozi");
    user.press("Ctrl+N");
    EXPECT_EQ(refusal(), "Není zadáno číslo zboží.");
    // Typed in lower case on purpose: the number has to collide with card A below, which it can do
    // only after conversion to upper case.
    user.fill("cislo", "a");
    EXPECT_EQ(refusal(), "Není zadán název zboží.");
    user.fill("nazev", "Police");
    // The checks run in the order number, name, duplicate, so the clash shows only once a name is
    // there.
    EXPECT_EQ(refusal(), "Zboží již existuje.");
    user.fill("cislo", "c");
    user.fill("prod_zaklad", "10,05");
    user.fill("dph_proc", "12");
    // 10.05 × 1.12 = 11.256, rounded to 11.26.
    EXPECT_EQ(user.text("prod_cena"), "11,26");
    // Now the other way round: the price is entered and the base has to follow, 100 / 1.12 =
    // 89.2857, kept to four places.
    user.fill("prod_cena", "100");
    user.snapshot("zbozi_edit");
    user.click("Objednávka");
    user.snapshot("zbozi_edit_objednavka");
    user.click("Uložit");
    user.snapshot("zbozi");
    EXPECT_EQ(show(user.grid().current(), {f::cislo_text, f::prod_zaklad, f::prod_cena}), "C|89.2857|100");
}

TEST_F(Goods, ANewCardOfAPayerStartsAtTheStandardRateOfTheList)
{
    // With 12 as the highest open rate the new card gets 0, so a reduced rate does not stand in
    // for the standard one. The last case has the same rates as the first and differs only in
    // platcedph, which alone brings the rate down to 0.
    const struct {
        int platcedph;
        const char* openRates;
        const char* stored;
    } cases[] = {
        {2, "0, 12, 21", "C1|21|121"},
        {3, "0, 12, 23", "C2|23|123"},
        {2, "0, 12", "C3|0|100"},
        {1, "0, 12, 21", "C4|0|100"},
    };
    user.open("zbozi");
    int number = 0;
    for (const auto& c : cases) {
        context.oschook.platcedph = c.platcedph;
        // Every rate outside the list is closed and every rate inside it reopened, so no case
        // inherits the rates of the one before.
        db().exec(QString("UPDATE sazby_dph SET uzavreno = sazba NOT IN (%1)").arg(c.openRates));
        user.press("Ctrl+N");
        user.fill("cislo", "c" + QString::number(++number));
        user.fill("nazev", "Police");
        user.fill("prod_zaklad", "100");
        user.click("Uložit");
        EXPECT_EQ(show(user.grid().current(), {f::cislo_text, f::dph_proc, f::prod_cena}), c.stored)
            << c.openRates;
    }
}

TEST_F(Goods, TheEditorNeverWritesStockBackAndACopyHasNone)
{
    user.open("zbozi");
    user.press("Ctrl+E");
    // Stock arrives while the editor is open. The editor loaded the card with a stock of 0, and
    // saving that old value would wipe out the 3 pieces.
    move("2026-03-01", "zbozi=A|mnozstvi=3|kusova=7");
    user.fill("cislo", "Z");
    user.click("Uložit");
    EXPECT_EQ(current(f::cislo_text), "B/1");
    // The movement follows its card to the new number.
    EXPECT_THAT(stored(t::zbozi_polozky, {f::zbozi}), ElementsAre("Z"));

    context.oschook.platcedph = 1;
    // After the renaming B/1 comes first, so Down reaches Z, which is the card copied.
    user.press("Down Ctrl+K");
    EXPECT_FALSE(user.sees("prod_cena"));
    user.fill("cislo", "K");
    user.click("Uložit");
    // Z keeps 3 pieces worth 3 × 7 = 21. Its copy K takes over neither stock nor minimum, and with
    // the price field hidden its rate is 0 and its price equals the base of 100.
    EXPECT_THAT(shown({f::cislo_text, f::zasoby, f::cca_porizeni, f::minimum, f::dph_proc, f::prod_cena}),
                ElementsAre("B/1|0|0|0|0|0", "K|0|0|0|0|100", "Z|3|21|5|21|121"));
}

// Encodes a small picture of one colour in the given format and returns the bytes of the file.
QByteArray pictureFile(const char* format)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return file;
}

TEST_F(Goods, APictureIsKnownByItsContentAndComesBackUnchanged)
{
    const QByteArray jpeg = pictureFile("JPG");
    const QByteArray bmp = pictureFile("BMP");
    // All but the first begin as a picture does, and none can be shown.
    // The last would take minutes to show: a decoder passes over the whole picture once for each scan.
    const QByteArray refusedFiles[] = {"text", "\xFF\xD8 picture", "GIF89a\x28\x00\x1e\x00 garbage",
                                       bmp.left(30), jpeg.left(2) + QByteArray(jpeg.size(), 'x'),
                                       jpegOfManyScans(mostJpegScans),
                                       // A GIF of one pixel whose signature lost a letter: read as a GIF
                                       // it is one, but the card and the printouts know a picture by its
                                       // content.
                                       QByteArray("GIx89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00"
                                                  "\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02"
                                                  "D\x01\x00;",
                                                  35)};
    // The name claims another format than the content, so an import that went by the extension
    // would be found out.
    putFile(firm.scratch("jpeg.bmp"), jpeg);
    user.call("zbozi_edit", {"E", "B/1"});
    user.click("Obrázek");
    for (const QByteArray& file : refusedFiles) {
        putFile(firm.scratch("bad.jpg"), file);
        user.click("Import");
        choosePath(user, firm.scratch("bad.jpg"));
        const Message refused = user.answer(Button::Storno);
        EXPECT_EQ(refused.instruction, "Importovat obrázek");
        EXPECT_EQ(refused.text, "Obrázek není v podporovaném formátu.") << file.left(8).toHex().toStdString();
        // Import stays enabled as long as the card has no picture, which shows that the refused
        // file was not taken.
        EXPECT_TRUE(user.isEnabled("Import"));
    }
    user.click("Import");
    choosePath(user, firm.scratch("jpeg.bmp"));
    EXPECT_FALSE(user.isEnabled("Import"));
    user.click("Export");
    // The suggested name is the card number with the slash, which a file name cannot hold,
    // replaced by an underscore.
    EXPECT_EQ(choosePath(user, firm.scratch("out.JPG")), "B_1.JPG");
    EXPECT_EQ(contentOf(firm.scratch("out.JPG")), jpeg);
    user.click("Uložit");
    // The stored bytes equal the imported file, so the picture is not encoded again on its way in.
    EXPECT_EQ(db().scalar<QByteArray>("SELECT obrazek FROM zbozi WHERE cislo = 'B/1'"), jpeg);
}

TEST_F(Goods, ThePickListShowsAClosedCardOnlyWhenItWasTyped)
{
    add(t::zbozi, "cislo=C|uzavreno=1");
    // "B" is not completed to "B/1": without an exact match the list stands on its first card.
    for (const auto& [typed, picked] : {std::pair{"C", "C"}, {"B/1", "B/1"}, {"B", "A"}}) {
        user.call("zbozi", {typed});
        EXPECT_EQ(user.grid().rows().size(), QString(typed) == "C" ? 3U : 2U);
        user.snapshot("zbozi_vyber");
        // Enter has to pick the card from this tab as well as from the list.
        user.click("Zásoby");
        user.press("Enter");
        EXPECT_EQ(user.result(), Value(picked));
    }
    // With no card at all, Enter still closes the list and gives an empty result.
    db().exec("DELETE FROM zbozi");
    user.call("zbozi", {""});
    user.press("Enter");
    EXPECT_EQ(user.result(), Value(""));
}

TEST_F(Goods, OnlyAnUnusedCardIsDeletedAndLogged)
{
    // One row of a template is enough to count as use of card A.
    add(t::sablony_r, "zbozi=A");
    user.open("zbozi");
    command(tcmddelete);
    EXPECT_EQ(user.answer(Button::Ano).footer, "A\nŽidle");
    EXPECT_EQ(user.answer(Button::Storno).text, "Nepodařilo se smazat položku!");
    user.press("Down");
    command(tcmddelete);
    user.answer(Button::Ano);
    EXPECT_THAT(shown({f::cislo_text}), ElementsAre("A"));
    // The refused deletion of A leaves no entry in the log.
    EXPECT_THAT(show(db().select(t::event, "modul = 'G'"), {f::typ, f::popis}), ElementsAre("D|B/1"));
}

TEST_F(Goods, StockIsValuedByTheLatestReceiptsUpToTheDay)
{
    add(t::lokace, "kod=HL|popis=Hlavní");
    add(t::lokace, "kod=P|popis=Prodejna");
    // The 12000 pieces of A left are valued from the newest receipt back: 10000 × 12 + 2000 × 10 =
    // 140000. Each location takes its share by quantity, so HL with 2000 pieces gets 140000 × 2000
    // / 12000 = 23333.3333, although its own goods were bought at 10.
    move("2026-01-01", "zbozi=A|lokace=HL|mnozstvi=10000|kusova=10");
    move("2026-02-01", "zbozi=A|lokace=P|mnozstvi=10000|kusova=12");
    move("2026-03-01", "zbozi=A|lokace=HL|mnozstvi=-8000");
    move("2026-03-01", "zbozi=B/1|lokace=HL|mnozstvi=5|kusova=9");
    // B/1 sums to nothing over both locations, so it has no block of its own. Its 5 and -5 still
    // count in the totals by location, giving 2005 and 9995.
    move("2026-03-01", "zbozi=B/1|lokace=P|mnozstvi=-5");
    // Lies after the day the tab starts with; its price of 999 would change every value if it were
    // counted.
    move("2026-12-01", "zbozi=A|lokace=HL|mnozstvi=1|kusova=999");
    user.open("zbozi");
    user.click("Zásoby");
    user.snapshot("zbozi_zasoby");
    EXPECT_THAT(stockRows(),
                ElementsAre("|Zboží č. A|0|0", "HL|Hlavní|2000|23333.3333", "P|Prodejna|10000|116666.6667",
                            "|Celkem zboží č. A|12000|140000", '|' + QString(30, u'-') + "|0|0",
                            "|Všechno vybrané zboží|0|0", "HL|Hlavní|2005|23333.3333",
                            "P|Prodejna|9995|116666.6667", "|Celkem vybrané zboží|12000|140000"));
    EXPECT_TRUE(isEnabled(tcmdprint));
    EXPECT_FALSE(isEnabled(tcmdexcel) || isEnabled(tcmdnew));
    user.fill("txtKdatu", "15.02.2026");
    // On this day the issue of 8000 has not happened yet: 10000 × 10 + 10000 × 12 = 220000.
    EXPECT_THAT(stockRows(), Contains("|Celkem vybrané zboží|20000|220000"));
}

TEST_F(Goods, StockWithoutALocationCountsAndThatAtAnUnknownOneDoesNot)
{
    // No location X is stored, so this piece is left out, while the 4 pieces with an empty
    // location get a row of their own.
    move("2026-01-01", "zbozi=A|lokace=X|mnozstvi=1|kusova=10");
    move("2026-01-02", "zbozi=A|mnozstvi=4|kusova=10");
    EXPECT_THAT(show(stockByLocation(db(), "A", context.today()).locations, {f::kod, f::zasoby, f::vcene}),
                ElementsAre("|4|40"));
}

TEST_F(Goods, AMovementLeadsToItsDocument)
{
    // Dated a year earlier: the movements of the card include it, the journal further down does
    // not.
    move("2025-01-01", "zbozi=A|mnozstvi=4|kusova=10|cena=40");
    add(t::adresar, "cislo=1|firma=Alfa");
    save(kinds::fa_vydane, "doklad=FV|vystaveno=2026-03-01|povinost=2026-03-01|odberatel=1",
         {"zbozi=A|mnozstvi=1"});
    move("2026-04-01", "zbozi=B/1|mnozstvi=2");
    user.open("zbozi");
    user.click("Pohyby");
    user.snapshot("zbozi_pohyby");
    EXPECT_THAT(shown({f::doklad, f::mnozstvi}), ElementsAre("SK|4", "FV|-1"));
    user.press("Down Ctrl+E");
    EXPECT_EQ(user.formName(), "fa_vydane_edit");
    user.press("Esc");

    user.open("zbozi_denik");
    user.snapshot("zbozi_denik");
    EXPECT_THAT(shown({f::popis, f::zbozi}), ElementsAre("Prodej|A", "Příjem|B/1"));
    // The journal opens on its last row, which is why Up leads to the invoice.
    EXPECT_EQ(user.grid().currentRow(), 1);
    EXPECT_FALSE(isEnabled(tcmdnew) || isEnabled(tcmddelete));
    user.press("Up Ctrl+E");
    EXPECT_EQ(user.formName(), "fa_vydane_edit");
    user.press("Esc");
    // Closing the document brings the user back to the same movement.
    EXPECT_EQ(current(f::doklad), "FV");

    // Removes the heads of the receipts but leaves their movements, so the journal now has a row
    // that leads nowhere.
    db().exec("DELETE FROM zbpol_m");
    user.press("Down Ctrl+E");
    EXPECT_EQ(user.answer(Button::Storno).instruction, "Doklad nebyl nalezen");
}

} // namespace
} // namespace zepo
