#include "platform/shipped.h"
#include "platform/xlsx_writer.h"
#include "tests/programy/stock/goods_window.h"
#include "tests/support/file_dialog.h"
#include "tests/support/files.h"

#include <QTabWidget>

namespace zepo {
namespace {

class GoodsImportPage : public GoodsWindow {
protected:
    void open()
    {
        user.open("zbozi");
        user.click("Import");
    }

    /// Rows with "|" between their cells, from the second row of the sheet on.
    void chooseWorkbook(const QStringList& rows)
    {
        XlsxWriter writer(path);
        for (int row = 0; row < rows.size(); ++row) {
            int column = 0;
            for (const QString& cell : rows[row].split(u'|'))
                writer.writeText(row + 1, column++, cell);
        }
        writer.finish();
        user.click("Soubor");
        choosePath(user, path);
    }

    /// Gives the choosers the columns A, B, C…
    void chooseColumns(const QStringList& fields)
    {
        for (int column = 0; column < fields.size(); ++column)
            user.fill("zb_" + fields[column], QChar(u'A' + column));
    }

    void run()
    {
        user.click("Importovat");
        EXPECT_EQ(user.answer(Button::OK).text, "Import do číselníku zboží byl úspěšně dokončen.");
    }

    QStringList cards() const
    {
        return stored(t::zbozi, {f::cislo_text, f::nazev, f::prod_zaklad, f::dph_proc, f::prod_cena});
    }

    const QString path = firm.scratch("cenik.xlsx");
};

TEST_F(GoodsImportPage, ChecksItsSettingsInTurn)
{
    open();
    const auto& tabs = user.control<QTabWidget>("Pageframe1");
    EXPECT_FALSE(tabs.isTabEnabled(1) || tabs.isTabEnabled(2) || tabs.isTabEnabled(3));
    EXPECT_EQ(refusal("Importovat"), "Vyberte existující soubor.");
    chooseWorkbook({"A|Židle"});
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
    chooseWorkbook({"a|Židle|21|121|nab|ks", "b|Stůl|12|100||tuc", "c||21", "B|Znovu|0|1", "d|Za koncem|0"});
    chooseColumns({"cislo", "nazev", "dph_proc", "prod_cena", "skupina", "jednotka"});
    user.click("chkDopocti1");
    user.fill("doradku", "5");
    run();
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
    run();
    EXPECT_THAT(cards(), ElementsAre("A|Židle|100|21|120"));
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
    EXPECT_EQ(user.answer(Button::Storno).footer, "Sazba DPH: 20%\nZboží: B");
    putFile(path, contentOf(path).left(1000));
    EXPECT_EQ(refusal("Importovat"), "Soubor se nepodařilo načíst.");
    user.click("Soubor");
    choosePath(user, path);
    EXPECT_EQ(user.answer(Button::Storno).text, "Soubor se nepodařilo načíst.");
    EXPECT_THAT(cards(), IsEmpty());
}

TEST_F(GoodsImportPage, ReadsAnXlsApartSoThatADamagedOneEndsNothingButTheImport)
{
    const QString workbooks = QDir(shippedPath("databaze")).canonicalPath() + "/../tests/platform/workbooks/";
    const QString xls = firm.scratch("cenik.xls");
    QFile::copy(workbooks + "cenik.xls", xls);
    open();
    user.click("Soubor");
    choosePath(user, xls);
    user.fill("pcomList", "Ceník");
    user.fill("odradku", "4");
    user.fill("doradku", "4");
    chooseColumns({"cislo", "nazev", "prod_zaklad"});
    run();
    EXPECT_THAT(cards(), ElementsAre("8594001234567|Žlutý kůň|1234.5|0|0"));

    // The reading library crashes on this copy, in which two bytes differ.
    putFile(xls, contentOf(workbooks + "poskozeny-pad.xls"));
    user.click("Přepsat karty zboží s již existujícím číslem");
    EXPECT_EQ(refusal("Importovat"), "Soubor se nepodařilo načíst.");
    user.click("Soubor");
    choosePath(user, xls);
    user.snapshot("zbozi_import_poskozeny");
    EXPECT_EQ(user.answer(Button::Storno).text, "Soubor se nepodařilo načíst.");
    EXPECT_THAT(cards(), ElementsAre("8594001234567|Žlutý kůň|1234.5|0|0"));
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
