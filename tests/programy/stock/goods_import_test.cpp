#include "menu/help_window.h"
#include "platform/shipped.h"
#include "tests/programy/stock/goods_window.h"
#include "tests/support/file_dialog.h"
#include "tests/support/files.h"
#include "tests/support/price_list.h"
#include "tests/support/xls_book.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QtEndian>

#include <zip.h>

namespace zepo {
namespace {

class GoodsImportPage : public GoodsWindow {
protected:
    void open()
    {
        user.open("zbozi");
        user.click("Import");
    }

    /// Rows with "|" between their cells, from the second row of the sheet on, as `writePriceList` takes
    /// them.
    void chooseWorkbook(const QStringList& rows)
    {
        writePriceList(path, rows);
        user.click("Soubor");
        choosePath(user, path);
    }

    /// Gives the choosers the columns A, B, C…
    void chooseColumns(const QStringList& fields)
    {
        for (int column = 0; column < fields.size(); ++column)
            user.fill("zb_" + fields[column], QChar(u'A' + column));
    }

    /// Returns what became of the cards; with a name, leaves a picture of the message.
    QString run(const QString& picture = {})
    {
        user.click("Importovat");
        if (!picture.isEmpty())
            user.snapshot(picture);
        const Message told = user.answer(Button::OK);
        EXPECT_EQ(told.text, "Import do číselníku zboží byl úspěšně dokončen.");
        return told.footer;
    }

    /// The numbers of cards added, overwritten and kept.
    static QString outcome(int added, int overwritten, int kept)
    {
        return QString("Nové karty: %1\nPřepsané karty: %2\nKarty ponechané beze změny: %3")
            .arg(added)
            .arg(overwritten)
            .arg(kept);
    }

    /// The line that tells the rows without a code or a name, and the first of them.
    static QString incomplete(int rows, int first, const QString& emptyCell)
    {
        return QString(
                   "\nŘádky bez čísla zboží nebo názvu, z nichž karta nevznikla: %1 (první z nich je řádek "
                   "%2, buňka %3 je prázdná)")
            .arg(rows)
            .arg(first)
            .arg(emptyCell);
    }

    /// Presses "Importovat" and returns the refusal; with a name, leaves a picture of it.
    Message refused(const QString& picture = {})
    {
        user.click("Importovat");
        if (!picture.isEmpty())
            user.snapshot(picture);
        return user.answer(Button::Storno);
    }

    QStringList cards() const
    {
        return stored(t::zbozi, {f::cislo_text, f::nazev, f::prod_zaklad, f::dph_proc, f::prod_cena});
    }

    const QString path = firm.scratch("cenik.xlsx");
};

TEST_F(GoodsImportPage, ChecksItsSettingsInTurn)
{
    // The page is reached from the keyboard, as every other page of the list is.
    user.open("zbozi");
    const auto& tabs = user.control<QTabWidget>("Pageframe1");
    user.press("Alt+I");
    EXPECT_EQ(tabs.tabText(tabs.currentIndex()).remove(u'&'), "Import");
    EXPECT_FALSE(tabs.isTabEnabled(1) || tabs.isTabEnabled(2) || tabs.isTabEnabled(3));
    EXPECT_EQ(refusal("Importovat"), "Vyberte existující soubor.");
    chooseWorkbook({"A|Židle"});
    EXPECT_FALSE(user.isEnabled("pcomList")) << "a sole sheet leaves nothing to choose";
    EXPECT_EQ(user.text("pcomList"), "Ceník");
    EXPECT_EQ(refusal("Importovat"), "K importu je nutné číslo zboží.");
    user.fill("zb_cislo", "A");
    EXPECT_EQ(refusal("Importovat"), "K importu je nutný název zboží.");
    user.fill("zb_nazev", "B");
    user.click("chkDopocti1");
    user.click("chkDopocti2");
    EXPECT_EQ(refusal("Importovat"), "Dopočítávat lze jen podle sazby DPH.");
    EXPECT_EQ(user.focused(), "zb_dph_proc");
    user.fill("zb_dph_proc", "C");
    EXPECT_EQ(refusal("Importovat"), "Dopočítávat lze jen jednu cenu.");
    user.click("chkDopocti2");
    EXPECT_EQ(refusal("Importovat"), "Nelze dopočítat 'Kusovou cenu'.");
    user.fill("zb_prod_zaklad", "D");
    EXPECT_EQ(user.text("chkDopocti1"), "0");
    EXPECT_FALSE(user.isEnabled("chkDopocti1"));
    user.snapshot("zbozi_import");
    user.resize(790, 500);
    user.snapshot("zbozi_import_small");
}

TEST_F(GoodsImportPage, AddsCardsWithTheirGroupsAndUnits)
{
    add(t::zbozi, "cislo=A|nazev=Stará");
    const qint64 units = firm.count(t::jednotky);
    open();
    chooseWorkbook({"a|Židle|21|121|nab|ks", "b|Stůl|12|100||tuc", "c||21", "|Bez čísla|0", "d|Za koncem|0"});
    chooseColumns({"cislo", "nazev", "dph_proc", "prod_cena", "skupina", "jednotka"});
    user.click("chkDopocti1");
    user.fill("doradku", "5");
    EXPECT_EQ(run("zbozi_import_hotovo"), outcome(1, 0, 1) + incomplete(2, 4, "B4"));
    EXPECT_THAT(cards(), ElementsAre("A|Stará|0|0|0", "B|Stůl|89.2857|12|100"));
    EXPECT_THAT(stored(t::zbozi_sk, {f::kod}), ElementsAre("NAB"));
    EXPECT_EQ(firm.count(t::jednotky), units + 1);
    user.click("Deník");
    EXPECT_THAT(shown({f::cislo_text}), ElementsAre("A", "B"));
}

TEST_F(GoodsImportPage, OverwritesOnlyWhatTheSheetGives)
{
    add(t::zbozi, "cislo=A|nazev=Stará|prod_zaklad=100|dph_proc=21|prod_cena=120|jednotka=ks");
    open();
    chooseWorkbook({"A|Židle|10,05|12|56"});
    user.click("Přepsat karty zboží s již existujícím číslem");
    chooseColumns({"cislo", "nazev"});
    EXPECT_EQ(run(), outcome(0, 1, 0));
    EXPECT_THAT(cards(), ElementsAre("A|Židle|100|21|120"));
    EXPECT_EQ(run(), outcome(0, 0, 1)) << "the same again changes nothing";
    user.fill("zb_prod_zaklad", "C");
    run();
    EXPECT_THAT(cards(), ElementsAre("A|Židle|10.05|21|12.16"));
    user.fill("zb_prod_zaklad", "");
    user.fill("zb_dph_proc", "D");
    run();
    EXPECT_THAT(cards(), ElementsAre("A|Židle|10.05|12|11.26"));
    user.fill("zb_prod_cena", "E");
    run();
    EXPECT_THAT(cards(), ElementsAre("A|Židle|50|12|56"));
    context.oschook.platcedph = 1;
    run();
    EXPECT_THAT(cards(), ElementsAre("A|Židle|50|0|50"));
    EXPECT_THAT(stored(t::zbozi, {f::jednotka}), ElementsAre("ks"));
}

TEST_F(GoodsImportPage, StoresNothingAfterAnUnknownRateOrFromABrokenFile)
{
    open();
    chooseWorkbook({"A|Židle|21", "B||19,6"});
    chooseColumns({"cislo", "nazev", "dph_proc"});
    user.click("Importovat");
    const Message unknown = user.answer(Button::Storno);
    EXPECT_EQ(unknown.footer, "Sazba DPH: 20%\nZboží: B");
    EXPECT_THAT(unknown.expanded.toStdString(), testing::HasSubstr("Buňka C3 obsahuje text „19,6“"));
    // A cell formatted as a percentage holds a hundredth of what it shows: the footer gives 0, a rate the
    // firm has, so only the cell tells what is wrong.
    chooseWorkbook({"A|Židle|n:0.21"});
    user.click("Importovat");
    const Message percentage = user.answer(Button::Storno);
    EXPECT_EQ(percentage.footer, "Sazba DPH: 0%\nZboží: A");
    EXPECT_THAT(percentage.expanded.toStdString(), testing::HasSubstr("Buňka C2 obsahuje číslo 0,21"));
    EXPECT_EQ(user.focused(), "zb_cislo");
    // An empty row reads the rate 0, which a firm need not have.
    db().exec("DELETE FROM sablony_r");
    db().exec("DELETE FROM sazby_dph WHERE sazba = 0");
    chooseWorkbook({"A|Židle|21", "", "B|Stůl|21"});
    user.click("Importovat");
    const Message empty = user.answer(Button::Storno);
    EXPECT_EQ(empty.footer, "Sazba DPH: 0%\nZboží: ");
    EXPECT_THAT(empty.expanded.toStdString(), testing::HasSubstr("Buňka C3 je prázdná, což je sazba 0"));
    // The rate is a figure like any other.
    chooseWorkbook({"A|Židle|21", "B||21 %"});
    const Message percent = refused();
    EXPECT_EQ(percent.text, "Buňka C3 obsahuje text „21 %“, ne číslo.");
    EXPECT_THAT(percent.expanded.toStdString(), testing::HasSubstr("Ze sloupce C se čte sazba DPH."));
    EXPECT_EQ(user.focused(), "zb_dph_proc");
    putFile(path, contentOf(path).left(1000));
    EXPECT_EQ(refusal("Importovat"),
              "Soubor není sešit typu Microsoft Excel, je poškozený nebo je chráněn heslem.");
    user.click("Soubor");
    choosePath(user, path);
    EXPECT_EQ(user.answer(Button::Storno).text,
              "Soubor není sešit typu Microsoft Excel, je poškozený nebo je chráněn heslem.");
    EXPECT_THAT(cards(), IsEmpty());
}

TEST_F(GoodsImportPage, ReadsAFigureFromATextOnlyWhenTheWholeTextIsANumber)
{
    add(t::zbozi, "cislo=X|nazev=Stará|prod_zaklad=500");
    open();
    user.click("Přepsat karty zboží s již existujícím číslem");
    const std::pair<const char*, const char*> refusals[] = {
        {"1234,50 Kč", "text „1234,50 Kč“"},
        {"1.234,50", "text „1.234,50“"},
        {"1,234.50", "text „1,234.50“"},
        {"12O", "text „12O“"},
        {"e:#DIV/0!", "chybovou hodnotu #DIV/0!"},
        {"b:1", "logickou hodnotu PRAVDA"},
        {"d:46082", "datum 01.03.2026"},
        {"f:1234.50 Kč", "text „1234.50 Kč“"},
        {"=:D3*2", "vzorec =D3*2 bez uloženého výsledku"},
        {"_:D3*1.1", "vzorec =D3*1.1 bez uloženého výsledku"},
        {"f:", "vzorec =\"\" s prázdným textem jako výsledkem"},
    };
    for (const auto& [cell, described] : refusals) {
        chooseWorkbook({"Y|Nový|10", QString("X|Stará|") + cell});
        chooseColumns({"cislo", "nazev", "prod_zaklad"});
        const Message refusal = refused(cell == QString("1.234,50") ? "zbozi_import_bunka" : "");
        EXPECT_EQ(refusal.text, QString("Buňka C3 obsahuje %1, ne číslo.").arg(described));
        EXPECT_THAT(refusal.expanded.toStdString(), testing::HasSubstr("Ze sloupce C se čte kusová cena."));
        EXPECT_EQ(user.focused(), "zb_prod_zaklad") << cell;
        EXPECT_THAT(cards(), ElementsAre("X|Stará|500|0|0")) << cell;
    }
    for (const char* large :
         {"n:1e20", "99999999999999999", "99 999 999 999 999 999,5", "-1000000000000000"}) {
        chooseWorkbook({"Y|Nový|10", QString("X|Stará|") + large});
        const Message refusal = refused();
        EXPECT_EQ(refusal.text, "Číslo v buňce C3 je příliš velké.") << large;
        EXPECT_THAT(refusal.expanded.toStdString(),
                    testing::HasSubstr("Ze sloupce C se čte kusová cena a buňka C3 obsahuje "))
            << large;
    }
    const std::pair<const char*, const char*> figures[] = {
        {"1234.50", "1234.5"},
        {"1 234,50", "1234.5"},
        {"1\u00A0234,5", "1234.5"},
        {"n:1234.5", "1234.5"},
        {"f:1234.50", "1234.5"},
        {"-3,5", "-3.5"},
        {"", "0"},
    };
    for (const auto& [cell, price] : figures) {
        chooseWorkbook({QString("X|Stará|") + cell});
        run();
        EXPECT_THAT(cards(), ElementsAre(QString("X|Stará|%1|0|%1").arg(price))) << cell;
    }
    // Below its last card a sheet may hold formulas whose results are empty texts: such a row makes no card.
    chooseWorkbook({"X|Stará|7", "f:|f:|f:"});
    run();
    EXPECT_THAT(cards(), ElementsAre("X|Stará|7|0|7"));
}

TEST_F(GoodsImportPage, RefusesAPriceThatTheSheetShowsInAnotherCurrency)
{
    add(t::zbozi, "cislo=X|nazev=Stará|prod_zaklad=500|prod_cena=605|dph_proc=21");
    open();
    user.click("Přepsat karty zboží s již existujícím číslem");
    // 12,50 € is no 12,50 Kč, whether the sheet gives the price without VAT or the one with it, or gives the
    // one that the other is reckoned from.
    chooseWorkbook({"Y|Nový|10|21|12,1", "X|Stará|€:12.5|21|15.13"});
    chooseColumns({"cislo", "nazev", "prod_zaklad", "dph_proc", "prod_cena"});
    Message refusal = refused("zbozi_import_mena");
    EXPECT_EQ(refusal.text, "Cena v buňce C3 je v měně „€“.");
    EXPECT_THAT(
        refusal.expanded.toStdString(),
        testing::HasSubstr("Ze sloupce C se čte kusová cena a buňka C3 obsahuje číslo 12,5 ve formátu "
                           "měny „€“. Karta zboží má ceny v Kč"));
    EXPECT_EQ(user.focused(), "zb_prod_zaklad");
    chooseWorkbook({"Y|Nový|10|21|12,1", "X|Stará|12,5|21|€:15.13"});
    user.fill("zb_prod_zaklad", "");
    user.click("chkDopocti1");
    EXPECT_EQ(refused().text, "Cena v buňce E3 je v měně „€“.");
    EXPECT_EQ(user.focused(), "zb_prod_cena");
    EXPECT_THAT(cards(), ElementsAre("X|Stará|500|21|605"));
    // A price in the firm's currency, or in a format that names only the Czech locale, is a price.
    chooseWorkbook({"Y|Nový|k:10|21|l:12.1", "X|Stará|k:12.5|21|15.13"});
    user.click("chkDopocti1");
    user.fill("zb_prod_zaklad", "C");
    run();
    EXPECT_THAT(cards(), ElementsAre("X|Stará|12.5|21|15.13", "Y|Nový|10|21|12.1"));
    // So it is when the firm has written its crowns otherwise in the code list of currencies.
    context.oschook.menafirmy = "Kč.";
    chooseWorkbook({"X|Stará|k:13.5|21|16.34"});
    run();
    EXPECT_THAT(cards(), ElementsAre("X|Stará|13.5|21|16.34", "Y|Nový|10|21|12.1"));
}

TEST_F(GoodsImportPage, RoundsAFigureToTheFourPlacesOfACardAndSaysHowManyItRounded)
{
    // A price with VAT that a formula adds has more places than a card keeps: each is rounded to four, half
    // away from zero, and the message counts them. The rate too, so 21,00001 is the rate 21.
    add(t::zbozi, "cislo=X|nazev=Stará|prod_zaklad=500|dph_proc=21|prod_cena=605");
    open();
    user.click("Přepsat karty zboží s již existujícím číslem");
    chooseColumns({"cislo", "nazev", "prod_zaklad", "dph_proc", "prod_cena"});
    chooseWorkbook({"A|Židle|12,3456|21|*:14.938176", "B|Stůl|12,34565|21,00001|n:0.00001",
                    "C|Skříň|-2,00005|21|n:12.123449", "X|Stará|12,345600|21,000|n:14.9382",
                    // A sum that a spreadsheet shows as 0,3 and 0,363 and writes to 17 digits rounds nothing.
                    "D|Lampa|n:0.30000000000000004|21|*:0.36300000000000004"});
    EXPECT_EQ(run("zbozi_import_zaokrouhleno"),
              outcome(4, 1, 0)
                  + "\nCeny a sazby zaokrouhlené na 4 desetinná místa: 6 (první z nich v buňce E2)");
    EXPECT_THAT(cards(),
                ElementsAre("X|Stará|12.3456|21|14.9382", "A|Židle|12.3456|21|14.9382", "B|Stůl|12.3457|21|0",
                            "C|Skříň|-2.0001|21|12.1234", "D|Lampa|0.3|21|0.363"));

    // Zeros behind the last place round nothing, and the message says nothing of rounding.
    chooseWorkbook({"X|Stará|12,345600|21,000|n:14.9382"});
    EXPECT_EQ(run(), outcome(0, 0, 1));
}

TEST_F(GoodsImportPage, ImportsAPriceListWhoseOtherColumnsHoldMomentsAsWritersGiveThem)
{
    // A column of times and days that the import does not read, written as ISO 8601 in cells of dates, as
    // some programs write them: a time alone, with a fraction of a second, and a day with its offset.
    open();
    chooseWorkbook({"A|Židle|100|i:08:30:00", "B|Stůl|200|i:10:59:59.9999999999984025",
                    "C|Skříň|300|i:2024-01-15T10:00:00+01:00", "D|Lavice|400|i:PT0H11M0.000S"});
    chooseColumns({"cislo", "nazev", "prod_zaklad"});
    EXPECT_EQ(run(), outcome(4, 0, 0));
    EXPECT_THAT(cards(),
                ElementsAre("A|Židle|100|0|0", "B|Stůl|200|0|0", "C|Skříň|300|0|0", "D|Lavice|400|0|0"));
}

TEST_F(GoodsImportPage, CutsNoTextAndTakesEachCodeOnce)
{
    add(t::zbozi_sk, "kod=NAB|popis=Nábytek");
    open();
    chooseColumns({"cislo", "nazev", "skupina", "jednotka"});
    const QString name41 = QString("Židle ").repeated(7).left(41);
    const std::tuple<QString, const char*, const char*> refusals[] = {
        {"DL-0000000000000017|Židle", "A3",
         "číslo zboží o nejvýš 15 znacích, ale buňka A3 obsahuje text „DL-0000000000000017“ o 19 znacích"},
        {"A|" + name41, "B3", "název o nejvýš 40 znacích"},
        {"A|Židle|Nábytek", "C3",
         "skupina o nejvýš 3 znacích, ale buňka C3 obsahuje text „Nábytek“ o 7 znacích"},
        {"A|Židle|NAB|balení", "D3", "jednotka o nejvýš 3 znacích"},
        {"n:1234567890123450|Židle", "A3", "buňka A3 obsahuje číslo 1234567890123450 o 16 znacích"},
    };
    for (const auto& [row, cell, expanded] : refusals) {
        chooseWorkbook({"B|Dobrá", row});
        const Message refusal = refused();
        EXPECT_EQ(refusal.text, QString("Text v buňce %1 je příliš dlouhý.").arg(cell));
        EXPECT_THAT(refusal.expanded.toStdString(), testing::HasSubstr(expanded));
    }
    chooseWorkbook({"DL-17|Židle", "B|Stůl", "dl-17 |Skříň"});
    const Message twice = refused();
    EXPECT_EQ(twice.text, "Číslo zboží DL-17 je v souboru dvakrát.");
    EXPECT_THAT(twice.expanded.toStdString(),
                testing::HasSubstr("Řádky 2 a 4 (buňky A2 a A4) mají stejné číslo zboží."));
    EXPECT_EQ(user.focused(), "zb_cislo");
    EXPECT_THAT(cards(), IsEmpty());
    EXPECT_THAT(stored(t::zbozi_sk, {f::kod}), ElementsAre("NAB"));

    chooseWorkbook({"n:12.5|Dvanáct a půl|nab", "n:13|Třináct"});
    EXPECT_EQ(run(), outcome(2, 0, 0));
    EXPECT_THAT(stored(t::zbozi, {f::cislo_text, f::skupina}), ElementsAre("12,5|NAB", "13|"));
}

TEST_F(GoodsImportPage, RefusesAPriceWhosePriceWithVatWouldNotFit)
{
    // 500 000 000 000 000 fits a price, but with 21 % or, on a card that keeps its rate, up to 99 %, it
    // would not.
    add(t::zbozi, "cislo=X|nazev=Stará|prod_zaklad=500|dph_proc=21|prod_cena=605");
    open();
    user.click("Přepsat karty zboží s již existujícím číslem");
    chooseColumns({"cislo", "nazev", "prod_zaklad", "dph_proc"});
    user.click("chkDopocti2");
    const QStringList rows[] = {{"Y|Nový|10|21", "X|Stará|800000000000000|21"},
                                {"Y|Nový|10|0", "X|Stará|n:8e14|21"}};
    for (const QStringList& sheet : rows) {
        chooseWorkbook(sheet);
        const Message refusal = refused(sheet == rows[0] ? "zbozi_import_velke_cislo" : "");
        EXPECT_EQ(refusal.text, "Číslo v buňce C3 je příliš velké.");
        EXPECT_THAT(refusal.expanded.toStdString(),
                    testing::HasSubstr("Cena s DPH by z ní byla větší, než karta zboží pojme (nejvýš "
                                       "922 337 203 685 477)."));
    }
    user.click("chkDopocti2");
    user.fill("zb_dph_proc", "");
    chooseWorkbook({"X|Stará|500000000000000"});
    EXPECT_EQ(refused().text, "Číslo v buňce C2 je příliš velké.");
    EXPECT_EQ(user.focused(), "zb_prod_zaklad");
    EXPECT_THAT(cards(), ElementsAre("X|Stará|500|21|605"));
    chooseWorkbook({"X|Stará|400000000000000"});
    run();
    EXPECT_THAT(cards(), ElementsAre("X|Stará|400000000000000|21|484000000000000"));
}

TEST_F(GoodsImportPage, ReadsToTheLastRowOfTheSheet)
{
    // The rows 65 534 to 65 538, past the last row of the older format.
    QStringList rows(65'532);
    for (int row = 65'534; row <= 65'538; ++row)
        rows << QString("R%1|Řádek %1").arg(row);
    open();
    chooseWorkbook(rows);
    chooseColumns({"cislo", "nazev"});
    EXPECT_EQ(user.text("doradku"), "1048576");
    EXPECT_EQ(run(), outcome(5, 0, 0));
    user.fill("odradku", "65536");
    user.fill("doradku", "1048576");
    EXPECT_EQ(run(), outcome(0, 0, 3));
}

TEST_F(GoodsImportPage, MeasuresComparesAndStoresTextsAsTheUserSeesThem)
{
    // Written decomposed, as some programs write them, each of these letters is two characters.
    const QString name = QString("Žluťoučký kůň úpěl ďábelské ódy ŽŠČŘ").left(40);
    ASSERT_EQ(name.size(), 36);
    const QString decomposed = name.normalized(QString::NormalizationForm_D);
    ASSERT_GT(decomposed.size(), 40);
    open();
    chooseColumns({"cislo", "nazev"});
    chooseWorkbook({"Č1|" + decomposed, QString("Č2").normalized(QString::NormalizationForm_D) + "|Stůl"});
    EXPECT_EQ(run(), outcome(2, 0, 0));
    EXPECT_THAT(cards(), ElementsAre("Č1|" + name + "|0|0|0", "Č2|Stůl|0|0|0"));

    chooseWorkbook({"Č3|Židle", QString("č3").normalized(QString::NormalizationForm_D) + "|Stůl"});
    EXPECT_EQ(refused().text, "Číslo zboží Č3 je v souboru dvakrát.");
}

TEST_F(GoodsImportPage, RefusesACodeWithACharacterThatCannotBeSeen)
{
    // Of a card, a unit or a group: "k\u200Bs" would add a unit that looks like "ks" and is another.
    open();
    chooseColumns({"cislo", "nazev", "jednotka", "skupina"});
    struct Case {
        QString row;
        const char* text;
        QString expanded;
        const char* control;
    };
    const Case cases[] = {
        {"A\tB|Židle", "Číslo zboží v buňce A3", "V čísle zboží je za „A“ znak U+0009", "zb_cislo"},
        {"A\nB|Židle", "Číslo zboží v buňce A3", "V čísle zboží je za „A“ znak U+000A", "zb_cislo"},
        {"AB\u200B|Židle", "Číslo zboží v buňce A3", "V čísle zboží je za „AB“ znak U+200B", "zb_cislo"},
        {"\u00ADAB|Židle", "Číslo zboží v buňce A3", "Na začátku čísla zboží je znak U+00AD", "zb_cislo"},
        {"A\u2028B|Židle", "Číslo zboží v buňce A3", "V čísle zboží je za „A“ znak U+2028", "zb_cislo"},
        // A tag, past the first 65 536 characters, is shown as nothing at all.
        {QString::fromUcs4(U"A\U000E0041B|Židle"), "Číslo zboží v buňce A3",
         "V čísle zboží je za „A“ znak U+E0041", "zb_cislo"},
        {"C|Židle|k\u200Bs", "Jednotka v buňce C3", "V jednotce je za „k“ znak U+200B", "zb_jednotka"},
        {"C|Židle|ks|\u00ADNB", "Skupina v buňce D3", "Na začátku skupiny je znak U+00AD", "zb_skupina"},
    };
    for (const auto& [row, text, expanded, control] : cases) {
        chooseWorkbook({"B|Dobrá|ks|NAB", row});
        const Message refusal = refused(row.contains(u"k\u200Bs") ? "zbozi_import_neviditelny_znak" : "");
        EXPECT_EQ(refusal.text, QString(text) + " obsahuje neviditelný znak.") << row.toStdString();
        EXPECT_THAT(refusal.expanded.toStdString(), testing::HasSubstr(expanded.toStdString()))
            << row.toStdString();
        EXPECT_EQ(user.focused(), control) << row.toStdString();
    }
    EXPECT_THAT(cards(), IsEmpty());
    EXPECT_THAT(stored(t::zbozi_sk, {f::kod}), IsEmpty());
}

TEST_F(GoodsImportPage, ReadsTheCharactersThatAWorkbookWritesAsCodes)
{
    // XML carries no tab, so a workbook writes one as "_x0009_", and the underscore that would begin such a
    // code as "_x005F_". Read as they stand, the codes went into the names, and a name that held the text
    // "_x000D_" lost it; a code with a tab was stored as one with seven more characters.
    open();
    chooseColumns({"cislo", "nazev"});
    chooseWorkbook({"E1|Vzor _x005F_x000D_ dub", "E2|s:Stůl_x0020_dub_x005f_", "E3|f:Lak_x0020_bezbarvý"});
    EXPECT_EQ(run(), outcome(3, 0, 0));
    EXPECT_THAT(cards(),
                ElementsAre("E1|Vzor _x000D_ dub|0|0|0", "E2|Stůl dub_|0|0|0", "E3|Lak bezbarvý|0|0|0"));
    // A name is one line.
    chooseWorkbook({"E4|Dva_x000D_\nřádky"});
    EXPECT_EQ(refused().text, "Název v buňce B2 obsahuje řídicí znak.");

    chooseWorkbook({"E5|Židle", "E_x0009_6|Stůl"});
    const Message refusal = refused();
    EXPECT_EQ(refusal.text, "Číslo zboží v buňce A3 obsahuje neviditelný znak.");
    EXPECT_THAT(refusal.expanded.toStdString(), testing::HasSubstr("za „E“ znak U+0009"));
    EXPECT_EQ(cards().size(), 3);
}

TEST_F(GoodsImportPage, RefusesInATextColumnWhatIsNoText)
{
    add(t::zbozi, "cislo=X|nazev=Stará");
    open();
    user.click("Přepsat karty zboží s již existujícím číslem");
    chooseColumns({"cislo", "nazev", "jednotka", "skupina", "poznamka"});
    // An error in the code would skip the row, one in the name would lose the name, and the others would
    // empty the field of a card that is overwritten.
    struct Refusal {
        const char* row;
        const char* cell;
        const char* described;
        const char* field;
        const char* meaning;
    };
    const Refusal refusals[] = {
        {"e:#N/A|Nová", "A3", "chybovou hodnotu #N/A", "cislo", "číslo zboží"},
        {"X|e:#N/A", "B3", "chybovou hodnotu #N/A", "nazev", "název"},
        {"X|b:1", "B3", "logickou hodnotu PRAVDA", "nazev", "název"},
        {"X|Nová|b:0", "C3", "logickou hodnotu NEPRAVDA", "jednotka", "jednotka"},
        {"X|Nová|ks|d:46082", "D3", "datum 01.03.2026", "skupina", "skupina"},
        {"X|Nová|ks|NAB|e:#REF!", "E3", "chybovou hodnotu #REF!", "poznamka", "poznámka"},
        {"d:46082|Nová", "A3", "datum 01.03.2026", "cislo", "číslo zboží"},
        {"X|=:A3", "B3", "vzorec =A3 bez uloženého výsledku", "nazev", "název"},
        {"_:C3|Nová", "A3", "vzorec =C3 bez uloženého výsledku", "cislo", "číslo zboží"},
        {"X|_:A3", "B3", "vzorec =A3 bez uloženého výsledku", "nazev", "název"},
    };
    for (const auto& [row, cell, described, field, meaning] : refusals) {
        chooseWorkbook({"Y|Dobrá", row});
        const Message refusal = refused();
        EXPECT_EQ(refusal.text, QString("Buňka %1 obsahuje %2, ne text.").arg(cell, described));
        EXPECT_THAT(
            refusal.expanded.toStdString(),
            testing::HasSubstr(QString("Ze sloupce %1 se čte %2.").arg(cell[0]).arg(meaning).toStdString()));
        EXPECT_EQ(user.focused(), QString("zb_") + field) << row;
        EXPECT_THAT(cards(), ElementsAre("X|Stará|0|0|0")) << row;
    }
    // A row without a code or a name makes no card, whatever its other texts hold, and numbers still read as
    // their digits.
    chooseWorkbook({"|Bez čísla", "|e:#N/A|b:1", "Y||e:#REF!", "X|n:7|n:1"});
    EXPECT_EQ(run(), outcome(0, 1, 0) + incomplete(3, 2, "A2"));
    EXPECT_THAT(cards(), ElementsAre("X|7|0|0|0"));
}

TEST_F(GoodsImportPage, TakesACodeAsTheSheetShowsItAndTellsTheRowsThatMakeNoCard)
{
    // The number 123 in a cell of the format 00000 is the code 00123, as the spreadsheet shows it.
    add(t::zbozi, "cislo=00123|nazev=Stará");
    open();
    user.click("Přepsat karty zboží s již existujícím číslem");
    chooseColumns({"cislo", "nazev", "prod_zaklad"});
    // A name merged over B3:B4 is the name of both rows, as the user sees it; the row 5 has no name.
    writePriceList(path,
                   {"z:123|Šroub M6|2", "z:124|Matice M6|1", "z:125||3", "n:126|", "z:127|Podložka|0,5"}, 2,
                   {"B3:B4"});
    user.click("Soubor");
    choosePath(user, path);
    EXPECT_EQ(run("zbozi_import_vynechane_radky"), outcome(3, 1, 0) + incomplete(1, 5, "B5"));
    // A new card without a price with VAT has none; the card overwritten follows its price.
    EXPECT_THAT(cards(), ElementsAre("00123|Šroub M6|2|0|2", "00124|Matice M6|1|0|0", "00125|Matice M6|3|0|0",
                                     "00127|Podložka|0.5|0|0"));
}

/// The price list with a hidden sheet of other prices before it, where the workbook does not open: `views`
/// name the sheet that it opens at.
void addHiddenSheetBefore(const QString& path,
                          const QByteArray& views = R"(<bookViews><workbookView activeTab="1"/></bookViews>)")
{
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), 0, nullptr);
    ASSERT_NE(archive, nullptr);
    const auto put = [&](const char* name, const QByteArray& content) {
        // The buffers stay until the archive is closed.
        static std::vector<QByteArray> kept;
        kept.push_back(content);
        zip_source_t* source =
            zip_source_buffer(archive, kept.back().data(), zip_uint64_t(kept.back().size()), 0);
        ASSERT_GE(zip_file_add(archive, name, source, ZIP_FL_OVERWRITE), 0);
    };
    const QByteArray spreadsheet = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QByteArray relationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    put("xl/workbook.xml",
        "<workbook xmlns=\"" + spreadsheet + "\" xmlns:r=\"" + relationships + "\">" + views
            + "<sheets><sheet name=\"Staré ceny\" sheetId=\"2\" state=\"hidden\" r:id=\"rId9\"/>"
              "<sheet name=\"Ceník\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    put("xl/_rels/workbook.xml.rels",
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\" Type=\""
            + relationships
            + "/worksheet\"/>"
              "<Relationship Id=\"rId9\" Target=\"worksheets/sheet9.xml\" Type=\""
            + relationships
            + "/worksheet\"/>"
              "</Relationships>");
    put("xl/worksheets/sheet9.xml", "<worksheet xmlns=\"" + spreadsheet
                                        + "\"><sheetData><row r=\"2\">"
                                          "<c r=\"A2\" t=\"inlineStr\"><is><t>S1</t></is></c>"
                                          "<c r=\"B2\" t=\"inlineStr\"><is><t>Stará cena</t></is></c>"
                                          "<c r=\"C2\"><v>1</v></c></row></sheetData></worksheet>");
    ASSERT_EQ(zip_close(archive), 0);
}

TEST_F(GoodsImportPage, ChoosesTheSheetThatTheWorkbookOpensAtAndOffersEveryColumnOfIt)
{
    // The price stands in the column AB, past the 26 letters of the alphabet.
    QStringList cells(28);
    cells[0] = "N1";
    cells[1] = "Nová";
    cells[27] = "12,5";
    writePriceList(path, {cells.join(u'|')});
    addHiddenSheetBefore(path);
    open();
    user.click("Soubor");
    choosePath(user, path);
    EXPECT_EQ(user.text("pcomList"), "Ceník");
    const auto& sheets = user.control<QComboBox>("pcomList");
    ASSERT_EQ(sheets.count(), 2);
    EXPECT_EQ(sheets.itemText(0), "Staré ceny (skrytý)");
    const auto& prices = user.control<QComboBox>("zb_prod_zaklad");
    EXPECT_EQ(prices.itemText(prices.count() - 1), "AB");
    user.fill("zb_cislo", "A");
    user.fill("zb_nazev", "B");
    user.fill("zb_prod_zaklad", "AB");
    user.snapshot("zbozi_import_sloupec_ab");
    EXPECT_EQ(run(), outcome(1, 0, 0));
    EXPECT_THAT(cards(), ElementsAre("N1|Nová|12.5|0|0"));

    // Another sheet keeps the column chosen, though it has fewer.
    user.fill("pcomList", "Staré ceny (skrytý)");
    EXPECT_EQ(user.text("zb_prod_zaklad"), "AB");
    user.fill("zb_prod_zaklad", "C");
    EXPECT_EQ(prices.itemText(prices.count() - 1), "Z");
    EXPECT_EQ(run(), outcome(1, 0, 0));
    EXPECT_THAT(cards(), ElementsAre("N1|Nová|12.5|0|0", "S1|Stará cena|1|0|0"));
}

TEST_F(GoodsImportPage, OpensAtTheFirstSheetShownWhereTheWorkbookNamesNoneOrAHiddenOne)
{
    // A workbook that names no sheet to open at opens at its first, which is hidden here; one that names a
    // hidden sheet is no different: the spreadsheet shows the first sheet that is not hidden.
    open();
    chooseColumns({"cislo", "nazev", "prod_zaklad"});
    for (const char* views : {"", R"(<bookViews><workbookView activeTab="0"/></bookViews>)"}) {
        writePriceList(path, {"N1|Nová|12,5"});
        addHiddenSheetBefore(path, views);
        user.click("Soubor");
        choosePath(user, path);
        EXPECT_EQ(user.text("pcomList"), "Ceník") << views;
    }
    EXPECT_EQ(run(), outcome(1, 0, 0));
    EXPECT_THAT(cards(), ElementsAre("N1|Nová|12.5|0|0"));
}

TEST_F(GoodsImportPage, TakesNothingThatAMergedAreaHidesAndRefusesAreasThatOverlap)
{
    // B3:B4 and C5:C6 show their empty first cells: the name of A3 and the price of A5 that lie under them
    // are none that the user sees.
    open();
    chooseColumns({"cislo", "nazev", "prod_zaklad"});
    writePriceList(path, {"A1|Židle|1", "A2||5", "A3|Skrytý název|9", "A4|Stůl|", "A5|Lampa|99"}, 2,
                   {"B3:B4", "C5:C6"});
    user.click("Soubor");
    choosePath(user, path);
    EXPECT_EQ(run(), outcome(3, 0, 0) + incomplete(2, 3, "B3"));
    EXPECT_THAT(cards(), ElementsAre("A1|Židle|1|0|0", "A4|Stůl|0|0|0", "A5|Lampa|0|0|0"));

    // A cell of two areas is none that a spreadsheet shows.
    writePriceList(path, {"B1|Lavice|1", "B2|Křeslo|2"}, 2, {"B2:B3", "B3:C4"});
    user.click("Soubor");
    choosePath(user, path);
    EXPECT_EQ(refused("zbozi_import_prekryte_oblasti").text,
              "List sešitu je poškozený: sloučené buňky B2:B3 a B3:C4 se překrývají.");
    EXPECT_THAT(cards(), ElementsAre("A1|Židle|1|0|0", "A4|Stůl|0|0|0", "A5|Lampa|0|0|0"));
}

TEST_F(GoodsImportPage, GivesAMergedAreaOfWholeColumnsToTheSheetsLastRow)
{
    // The group of the first row merged down the whole column D: the user sees NAB beside every card.
    open();
    user.fill("odradku", "1");
    chooseColumns({"cislo", "nazev", "prod_zaklad", "skupina"});
    writePriceList(path, {"A1|Židle|1|NAB", "A2|Stůl|2", "A3|Lampa|3"}, 1, {"D:D"});
    user.click("Soubor");
    choosePath(user, path);
    EXPECT_EQ(run(), outcome(3, 0, 0));
    EXPECT_THAT(stored(t::zbozi, {f::cislo_text, f::nazev, f::skupina}),
                ElementsAre("A1|Židle|NAB", "A2|Stůl|NAB", "A3|Lampa|NAB"));
}

TEST_F(GoodsImportPage, RefusesANameThatHoldsAControlCharacterOrShowsNothing)
{
    open();
    chooseColumns({"cislo", "nazev"});
    const std::tuple<QString, const char*, const char*> refusals[] = {
        {"C|Šroub\tM6", "Název v buňce B3 obsahuje řídicí znak.", "V názvu je za „Šroub“ znak U+0009"},
        {"C|Šroub\u2028M6", "Název v buňce B3 obsahuje řídicí znak.", "V názvu je za „Šroub“ znak U+2028"},
        {"C|\u200B", "Název v buňce B3 je jen z neviditelných znaků.", "Na začátku názvu je znak U+200B"},
        {"C|\u00AD \u200D", "Název v buňce B3 je jen z neviditelných znaků.",
         "Na začátku názvu je znak U+00AD"},
    };
    for (const auto& [row, text, expanded] : refusals) {
        chooseWorkbook({"B|Dobrá", row});
        const Message refusal = refused();
        EXPECT_EQ(refusal.text, text) << row.toStdString();
        EXPECT_THAT(refusal.expanded.toStdString(), testing::HasSubstr(expanded)) << row.toStdString();
        EXPECT_EQ(user.focused(), "zb_nazev");
    }
    EXPECT_THAT(cards(), IsEmpty());
    // A soft hyphen among letters shows where the name may part.
    chooseWorkbook({"B|Ži\u00ADdle"});
    EXPECT_EQ(run(), outcome(1, 0, 0));
}

TEST_F(GoodsImportPage, ReadsAnXlsApartSoThatADamagedOneEndsNothingButTheImport)
{
    const QString workbooks = QDir(shippedPath("databaze")).canonicalPath() + "/../tests/platform/workbooks/";
    const QString xls = firm.scratch("cenik.xls");
    QFile::copy(workbooks + "cenik.xls", xls);
    open();
    user.click("Soubor");
    choosePath(user, xls);
    EXPECT_TRUE(user.isEnabled("pcomList"));
    user.fill("pcomList", "Ceník");
    user.fill("odradku", "4");
    user.fill("doradku", "4");
    chooseColumns({"cislo", "nazev", "prod_zaklad"});
    run();
    EXPECT_THAT(cards(), ElementsAre("8594001234567|Žlutý kůň|1234.5|0|0"));

    // A copy in which the length of one record differs, so that the records after it read out of step.
    putFile(xls, contentOf(workbooks + "poskozeny-pad.xls"));
    user.click("Přepsat karty zboží s již existujícím číslem");
    // Out of step, the reader meets a record of no kind that the format has.
    const QString outOfStep =
        "List sešitu „Ceník“ nelze přečíst: má záznam neznámého druhu (0xC001). Sešit je "
        "zřejmě poškozený; otevře-li ho tabulkový procesor, uložte ho v něm znovu a "
        "vyberte ho znovu.";
    EXPECT_EQ(refusal("Importovat"), outOfStep);
    user.click("Soubor");
    choosePath(user, xls);
    user.snapshot("zbozi_import_poskozeny");
    EXPECT_EQ(user.answer(Button::Storno).text, outOfStep);
    EXPECT_THAT(cards(), ElementsAre("8594001234567|Žlutý kůň|1234.5|0|0"));
}

TEST_F(GoodsImportPage, SaysAtOnceThatAnXlsOfExcel95IsNotReadAndHowToMendIt)
{
    // The price list with its workbook's stream renamed to that of the older format.
    QByteArray xls =
        contentOf(QDir(shippedPath("databaze")).canonicalPath() + "/../tests/platform/workbooks/cenik.xls");
    const int entry = 512 + 9 * 512 + 128;
    ASSERT_EQ(xls.mid(entry, 16), QByteArray("W\0o\0r\0k\0b\0o\0o\0k\0", 16));
    xls.replace(entry, 16, QByteArray("B\0o\0o\0k\0", 8) + QByteArray(8, '\0'));
    xls[entry + 64] = 10;
    // The first record of the stream, which begins in the first sector, gives the version of Excel 5.0/95.
    qToLittleEndian(quint16(0x0500), xls.data() + 512 + 4);
    const QString old = firm.scratch("cenik95.xls");
    putFile(old, xls);
    open();
    user.click("Soubor");
    choosePath(user, old);
    user.snapshot("zbozi_import_excel95");
    const Message refusal = user.answer(Button::Storno);
    EXPECT_EQ(refusal.text,
              "Sešit je uložený ve formátu Excel 5.0/95, který program nečte. Uložte ho ve formátu "
              ".xlsx nebo Excel 97–2003 a vyberte ho znovu.");
    EXPECT_EQ(refusal.footer, old);
    EXPECT_FALSE(user.isEnabled("pcomList"));
    EXPECT_EQ(user.focused(), "Vyber1");
}

TEST_F(GoodsImportPage, SaysAtOnceThatAWorkbookHasNoSheetOfCellsOrIsEncryptedByAPassword)
{
    // A workbook of one chart sheet, and an .xlsx that a password to open encrypts, which is a compound file
    // of the encrypted package.
    const QString charts = firm.scratch("grafy.xlsx");
    const std::pair<const char*, QByteArray> parts[] = {
        {"_rels/.rels",
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship )"
         R"(Id="r1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" )"
         R"(Target="xl/workbook.xml"/></Relationships>)"},
        {"xl/workbook.xml",
         R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="r"><sheets>)"
         R"(<sheet name="Graf" sheetId="1" r:id="r1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship )"
         R"(Id="r1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/chartsheet" )"
         R"(Target="chartsheets/sheet1.xml"/></Relationships>)"},
        {"xl/chartsheets/sheet1.xml",
         R"(<chartsheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"/>)"},
    };
    zip_t* archive = zip_open(qPrintable(charts), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, content] : parts)
        zip_file_add(archive, name,
                     zip_source_buffer(archive, content.data(), zip_uint64_t(content.size()), 0), 0);
    ASSERT_EQ(zip_close(archive), 0);
    const QString encrypted = firm.scratch("heslo.xlsx");
    putFile(encrypted, xlsbook::xlsBook({.sheets = {{.name = "List1"}}, .streamName = "EncryptedPackage"}));

    open();
    const std::pair<QString, QString> files[] = {
        {charts, "Sešit nemá žádný list s buňkami, jen listy s grafy, a tak z něj nelze nic načíst. Vyberte "
                 "sešit, který má list s daty."},
        {encrypted,
         "Sešit je chráněn heslem proti otevření, a proto ho program nepřečte. Uložte ho bez hesla "
         "a vyberte ho znovu."},
    };
    for (const auto& [file, told] : files) {
        user.click("Soubor");
        choosePath(user, file);
        const Message refusal = user.answer(Button::Storno);
        EXPECT_EQ(refusal.text, told);
        EXPECT_EQ(refusal.footer, file);
        EXPECT_FALSE(user.isEnabled("pcomList"));
        EXPECT_EQ(user.focused(), "Vyber1");
    }
}

TEST_F(GoodsImportPage, RefusesAnXlsPriceOfADateFormatWhetherANumberOrAFormulaHoldsIt)
{
    // In the price list C4 holds the number 1234,5 and C8 the formula =C4*2; both are given the format of
    // "dd/mm/yyyy", 24.
    QByteArray xls =
        contentOf(QDir(shippedPath("databaze")).canonicalPath() + "/../tests/platform/workbooks/cenik.xls");
    for (const auto& [from, to] : {std::pair{"7e020a00030002001600", "7e020a00030002001800"},
                                   {"06001f00070002001d00", "06001f00070002001800"}}) {
        ASSERT_EQ(xls.count(QByteArray::fromHex(from)), 1) << from;
        xls.replace(QByteArray::fromHex(from), QByteArray::fromHex(to));
    }
    const QString path = firm.scratch("cenik.xls");
    putFile(path, xls);
    open();
    user.click("Soubor");
    choosePath(user, path);
    user.fill("pcomList", "Ceník");
    // Only a row with a code and a name makes a card, and A8 is empty: the texts of B4 and B8 serve as both.
    user.fill("zb_cislo", "B");
    user.fill("zb_nazev", "B");
    user.fill("zb_prod_zaklad", "C");
    for (const auto& [row, refusal] : {std::pair{"4", "Buňka C4 obsahuje datum 18.05.1903, ne číslo."},
                                       {"8", "Buňka C8 obsahuje datum 04.10.1906, ne číslo."}}) {
        user.fill("odradku", row);
        user.fill("doradku", row);
        EXPECT_EQ(refused().text, refusal);
    }
    EXPECT_THAT(cards(), testing::IsEmpty());
}

TEST_F(GoodsImportPage, TakesTenThousandCards)
{
    QStringList rows;
    for (int card = 0; card < 10'000; ++card)
        rows << QString("Z%1|Zboží %1|%1|21|%2").arg(card).arg(card % 50);
    open();
    chooseWorkbook(rows);
    chooseColumns({"cislo", "nazev", "prod_zaklad", "dph_proc", "skupina"});
    run();
    EXPECT_EQ(firm.count(t::zbozi), 10'000);
}

/// The headings of the help that the viewport shows whole.
QStringList shownHeadings(const QTextBrowser& text)
{
    QStringList headings;
    const QRectF viewport(QPointF(0, text.verticalScrollBar()->value()), text.viewport()->size());
    for (QTextBlock block = text.document()->begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        const QRectF place = text.document()->documentLayout()->blockBoundingRect(block).adjusted(
            0, format.topMargin(), 0, -format.bottomMargin());
        if (block.blockFormat().headingLevel() > 0 && viewport.contains(place))
            headings << block.text();
    }
    return headings;
}

TEST_F(GoodsImportPage, F1ExplainsTheToolThatTheUserIsIn)
{
    open();
    // The heading where the help stands, and the headings that it shows.
    const auto help = [this](const QString& picture) -> std::pair<QString, QStringList> {
        user.press("F1");
        auto* window = this->window.findChild<HelpWindow*>();
        EXPECT_TRUE(window && window->isVisible());
        if (!window)
            return {};
        if (!picture.isEmpty())
            user.snapshot(picture);
        const auto& text = *window->findChild<QTextBrowser*>();
        std::pair<QString, QStringList> shown{text.textCursor().block().text(), shownHeadings(text)};
        window->close();
        return shown;
    };
    user.focus("zb_cislo");
    const auto [importHelp, importHeadings] = help("zbozi_import_napoveda");
    EXPECT_EQ(importHelp, "Import z Excelu");
    EXPECT_THAT(importHeadings, testing::AllOf(testing::Contains("Import z Excelu"),
                                               testing::Not(testing::Contains("Zboží"))));
    user.focus("cmbNaSazbu");
    const auto [rateHelp, rateHeadings] = help("");
    EXPECT_EQ(rateHelp, "Změna sazby DPH");
    EXPECT_THAT(rateHeadings, testing::Contains("Změna sazby DPH"));
    user.click("Deník");
    EXPECT_THAT(help("").second, testing::Contains("Zboží")) << "the beginning of the topic";
}

TEST_F(GoodsImportPage, ChangesOneRateAndKeepsTheChosenPrice)
{
    add(t::zbozi, "cislo=A|prod_zaklad=108.0357|dph_proc=12|prod_cena=121|uzavreno=1");
    add(t::zbozi, "cislo=B|prod_zaklad=5|prod_cena=6");
    open();
    const auto change = [this](const QString& from, const QString& to) {
        user.fill("cmbZeSazby", from);
        user.fill("cmbNaSazbu", to);
        user.click("Přepočítat");
        user.answer(Button::OK);
    };
    change("12", "21");
    EXPECT_THAT(cards(), ElementsAre("A||100|21|121", "B||5|0|6"));
    user.click("Zachovat ceny bez DPH");
    change("21", "12");
    EXPECT_THAT(cards(), ElementsAre("A||100|12|112", "B||5|0|6"));
}

} // namespace
} // namespace zepo
