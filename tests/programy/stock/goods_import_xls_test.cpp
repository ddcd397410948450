#include "tests/programy/stock/goods_window.h"
#include "tests/support/file_dialog.h"
#include "tests/support/files.h"
#include "tests/support/xls_book.h"

#include <QComboBox>

namespace zepo {
namespace {

using namespace xlsbook;

/// The goods import of price lists kept as .xls, as Excel writes them.
class GoodsImportOfXls : public GoodsWindow {
protected:
    /// Chooses the book of one sheet "Ceník" and returns the message that the choice gives, if any.
    void choose(const XlsBookSpec& spec)
    {
        putFile(path, xlsBook(spec));
        user.open("zbozi");
        user.click("Import");
        user.click("Soubor");
        choosePath(user, path);
    }

    static XlsBookSpec priceList(const QByteArray& records)
    {
        // Cell formats: General, and the "00000" in which article numbers are kept.
        return {
            .sheets = {{.name = "Ceník",
                        .records = text(1, 1, "Číslo") + text(1, 2, "Název") + text(1, 3, "Cena") + records}},
            .cellFormats = {0, 164},
            .formatCodes = {{164, "00000"}}};
    }

    QStringList cards() const { return stored(t::zbozi, {f::cislo_text, f::nazev, f::prod_zaklad}); }

    const QString path = firm.scratch("cenik.xls");
};

TEST_F(GoodsImportOfXls, ImportsCodesNamesAndPricesAsExcelShowsThem)
{
    // Codes kept as numbers of the format 00000, a name merged over two rows, an empty text as Excel writes
    // one, a chart beside the cells, and the file's last sector left short.
    XlsBookSpec spec = priceList(number(2, 1, 123, 1) + sharedText(2, 2, 0) + number(2, 3, 12.5)
                                 + number(3, 1, 124, 1) + shortNumber(3, 3, 7) + embeddedChart()
                                 + sharedText(4, 1, 1) + text(4, 2, "") + merged(2, 2, 3, 2));
    spec.sharedTexts = {"Šroub M6", ""};
    spec.shortLastSector = true;
    choose(spec);
    user.fill("zb_cislo", "A");
    user.fill("zb_nazev", "B");
    user.fill("zb_prod_zaklad", "C");
    user.click("Importovat");
    EXPECT_EQ(user.answer(Button::OK).text, "Import do číselníku zboží byl úspěšně dokončen.");
    EXPECT_THAT(cards(), testing::ElementsAre("00123|Šroub M6|12.5", "00124|Šroub M6|7"));
}

TEST_F(GoodsImportOfXls, ImportsANoteThatAFormulaGivesInMoreThanOneRecord)
{
    // The text of =OPAKOVAT("Ž";5000), longer than a record holds: Excel goes on with it in the record after.
    const QString note = QString(5000, u'Ž');
    choose(priceList(text(2, 1, "A-1") + text(2, 2, "Šroub") + number(2, 3, 12.5) + formulaOfKind(2, 4, 0)
                     + formulaText(note) + text(3, 1, "A-2") + text(3, 2, "Matice")));
    user.fill("zb_cislo", "A");
    user.fill("zb_nazev", "B");
    user.fill("zb_prod_zaklad", "C");
    user.fill("zb_poznamka", "D");
    user.click("Importovat");
    EXPECT_EQ(user.answer(Button::OK).text, "Import do číselníku zboží byl úspěšně dokončen.");
    EXPECT_THAT(cards(), testing::ElementsAre("A-1|Šroub|12.5", "A-2|Matice|0"));
    EXPECT_EQ(stored(t::zbozi, {f::poznamka}), QStringList({note, ""}));
}

TEST_F(GoodsImportOfXls, RefusesAPriceThatExcelShowsAsAYear)
{
    // 46023,5 in the format yyyy, which Excel shows as 2026: the noon of 1 January 2026, no price.
    XlsBookSpec spec = priceList(text(2, 1, "A-1") + text(2, 2, "Šroub") + number(2, 3, 46023.5, 2));
    spec.cellFormats.push_back(165);
    spec.formatCodes[165] = "yyyy";
    choose(spec);
    user.fill("zb_cislo", "A");
    user.fill("zb_nazev", "B");
    user.fill("zb_prod_zaklad", "C");
    EXPECT_EQ(refusal("Importovat"), "Buňka C2 obsahuje datum 01.01.2026, ne číslo.");
    EXPECT_THAT(cards(), testing::IsEmpty());
}

TEST_F(GoodsImportOfXls, ChoosesTheSheetThatTheBookOpensAtAndOffersNoChartSheet)
{
    // A chart sheet first, a hidden sheet of old prices, and the price list that the book opens at, its
    // price in the column AA.
    const XlsBookSpec spec{
        .sheets = {{.name = "Graf", .chart = true},
                   {.name = "Staré ceny",
                    .records = text(2, 1, "S1") + text(2, 2, "Stará") + number(2, 3, 1),
                    .hidden = true},
                   {.name = "Ceník", .records = text(2, 1, "N1") + text(2, 2, "Nová") + number(2, 27, 12.5)}},
        .selected = 2};
    choose(spec);
    const auto& sheets = user.control<QComboBox>("pcomList");
    ASSERT_EQ(sheets.count(), 2);
    EXPECT_EQ(sheets.itemText(0), "Staré ceny (skrytý)");
    EXPECT_EQ(user.text("pcomList"), "Ceník");
    user.fill("zb_cislo", "A");
    user.fill("zb_nazev", "B");
    user.fill("zb_prod_zaklad", "AA");
    user.click("Importovat");
    EXPECT_EQ(user.answer(Button::OK).text, "Import do číselníku zboží byl úspěšně dokončen.");
    EXPECT_THAT(cards(), testing::ElementsAre("N1|Nová|12.5"));
}

TEST_F(GoodsImportOfXls, ImportsAPriceListAsOtherProgramsWriteIt)
{
    // As a report writer leaves it: the book in a stream named BOOK, whose first record says that it is of
    // Excel 97 and later; a code and the prices given by formulas of the kind that Excel 4.0 numbered so; a
    // shared text that goes on after a record of its flags alone; the format of a row given before its
    // values; and a chart sheet holding the labels and values of its series as cells at one place and
    // another.
    XlsBookSpec spec =
        priceList(emptyCells(2, 1, 3) + ofKind(0x0406, formula(2, 1, 1001)) + sharedText(2, 2, 0)
                  + ofKind(0x0406, formula(2, 3, 12.5)) + text(3, 1, "A-2") + sharedText(3, 2, 1)
                  + ofKind(0x0406, formula(3, 3, 7)));
    spec.sheets.push_back({.name = "Graf", .records = cachedValues(), .chart = true});
    spec.sharedTexts = {"Šroub M6", "Matice M6 pozinkovaná"};
    spec.sharedSplitAt = 1;
    spec.splitInText = true;
    spec.flagsAlone = true;
    spec.streamName = "BOOK";
    choose(spec);
    user.snapshot("zbozi_import_xls_graf");
    EXPECT_EQ(user.control<QComboBox>("pcomList").count(), 1);
    user.fill("zb_cislo", "A");
    user.fill("zb_nazev", "B");
    user.fill("zb_prod_zaklad", "C");
    user.click("Importovat");
    EXPECT_EQ(user.answer(Button::OK).text, "Import do číselníku zboží byl úspěšně dokončen.");
    EXPECT_THAT(cards(), testing::ElementsAre("1001|Šroub M6|12.5", "A-2|Matice M6 pozinkovaná|7"));
}

TEST_F(GoodsImportOfXls, GivesAMergedAreaOfWholeColumnsToTheSheetsLastRow)
{
    // The group of the first card merged down the whole column D, and the columns E to Z merged whole and
    // empty beside it: the user sees NAB beside every card, and nothing below them.
    choose(priceList(text(2, 1, "A-1") + text(2, 2, "Šroub") + text(2, 4, "NAB") + text(3, 1, "A-2")
                     + text(3, 2, "Matice") + merged(2, 4, 65536, 4) + merged(1, 5, 65536, 26)));
    user.fill("zb_cislo", "A");
    user.fill("zb_nazev", "B");
    user.fill("zb_skupina", "D");
    user.click("Importovat");
    EXPECT_EQ(user.answer(Button::OK).text, "Import do číselníku zboží byl úspěšně dokončen.");
    EXPECT_EQ(stored(t::zbozi, {f::cislo_text, f::skupina}), QStringList({"A-1|NAB", "A-2|NAB"}));
}

TEST_F(GoodsImportOfXls, SaysWhichOlderFormatAnXlsIsInByItsFirstRecord)
{
    // Excel 5.0/95 in the stream of its name; Excel 2.1, 3.0 and 4.0 as a bare stream of records, each
    // beginning with its version and kind.
    XlsBookSpec excel95 = priceList(text(2, 1, "A-1") + text(2, 2, "Šroub"));
    excel95.version = 0x0500;
    excel95.streamName = "Book";
    const auto bare = [](quint16 type, const char* beginning) {
        return record(type, QByteArray::fromHex(beginning))
               + record(0x0204, QByteArray::fromHex("010000000f0003003131")) + record(0x000A, {});
    };
    const std::pair<QByteArray, const char*> books[] = {
        {xlsBook(excel95), "Excel 5.0/95"},
        {bare(0x0409, "000010000000"), "Excel 4.0"},
        {bare(0x0209, "000010000000"), "Excel 3.0"},
        {bare(0x0009, "00001000"), "Excel 2.1"},
    };
    user.open("zbozi");
    user.click("Import");
    for (const auto& [bytes, format] : books) {
        putFile(path, bytes);
        user.click("Soubor");
        choosePath(user, path);
        if (QByteArray(format) == "Excel 4.0")
            user.snapshot("zbozi_import_xls_excel4");
        EXPECT_EQ(
            user.answer(Button::Storno).text,
            QString("Sešit je uložený ve formátu %1, který program nečte. Uložte ho ve formátu .xlsx nebo "
                    "Excel 97–2003 a vyberte ho znovu.")
                .arg(format));
        EXPECT_FALSE(user.isEnabled("pcomList")) << format;
    }
}

TEST_F(GoodsImportOfXls, RefusesABookWithACellOfAnEarlierFormatNamingItsKind)
{
    // A whole number of 2 bytes as Excel 2.1 wrote it, which no later book holds.
    choose(priceList(text(2, 1, "A-1") + text(2, 2, "Šroub")
                     + record(0x0002, QByteArray::fromHex("01000200000000000700"))));
    user.snapshot("zbozi_import_xls_druh");
    const Message refusal = user.answer(Button::Storno);
    EXPECT_EQ(refusal.text,
              "List sešitu „Ceník“ nelze přečíst: má buňku v záznamu druhu 0x0002 formátu Excel 2.1 až 4.0, "
              "který sešit Excel 97–2003 nemá. Otevře-li ho tabulkový procesor, uložte ho v něm znovu a "
              "vyberte ho znovu.");
    EXPECT_FALSE(user.isEnabled("pcomList"));
    EXPECT_THAT(cards(), testing::IsEmpty());
}

TEST_F(GoodsImportOfXls, ImportsAPriceListWhoseRecordsThatCarryNoCellStandAnywhere)
{
    // As other programs write it: the count of the books that formulas refer to among the globals, the
    // book's window again in the sheet, a kind that no table here names, and the empty note of the first card
    // written without the flags of its text.
    XlsBookSpec spec = priceList(
        record(0x003D, QByteArray::fromHex("000000002c4e982638000000000001005802")) + text(2, 1, "A-1")
        + text(2, 2, "Šroub") + number(2, 3, 12.5) + record(0x0204, QByteArray::fromHex("0100030000000000"))
        + record(0x0155, "x") + text(3, 1, "A-2") + text(3, 2, "Matice") + text(3, 4, "pozink"));
    spec.globals = record(0x0016, QByteArray::fromHex("0100"));
    choose(spec);
    user.fill("zb_cislo", "A");
    user.fill("zb_nazev", "B");
    user.fill("zb_prod_zaklad", "C");
    user.fill("zb_poznamka", "D");
    user.click("Importovat");
    EXPECT_EQ(user.answer(Button::OK).text, "Import do číselníku zboží byl úspěšně dokončen.");
    EXPECT_THAT(cards(), testing::ElementsAre("A-1|Šroub|12.5", "A-2|Matice|0"));
    EXPECT_EQ(stored(t::zbozi, {f::poznamka}), QStringList({"", "pozink"}));
}

TEST_F(GoodsImportOfXls, TellsABookOfChartSheetsAloneThatItHasNoSheetOfCells)
{
    choose({.sheets = {{.name = "Graf", .records = cachedValues(), .chart = true}}});
    EXPECT_EQ(
        user.answer(Button::Storno).text,
        "Sešit nemá žádný list s buňkami, jen listy s grafy, a tak z něj nelze nic načíst. Vyberte sešit, "
        "který má list s daty.");
    EXPECT_FALSE(user.isEnabled("pcomList"));
}

TEST_F(GoodsImportOfXls, RefusesACellThatItCannotReadNamingIt)
{
    const std::pair<QByteArray, const char*> damaged[] = {
        {number(2, 3, 100) + number(2, 3, 999), "buňka C2 je v něm dvakrát"},
        {number(2, 3, 100) + formula(2, 3, 999), "buňka C2 je v něm dvakrát"},
        {number(2, 3, 100) + blank(2, 3), "buňka C2 je v něm dvakrát"},
        {formulaOfKind(2, 3, 0) + number(3, 3, 5),
         "buňka C2 má vzorec s textovým výsledkem, ale bez jeho textu"},
        {formulaOfKind(2, 3, 9), "buňka C2 má výsledek vzorce neznámého druhu"},
        {logical(2, 3, true) + formulaText("777"),
         "za buňkou C2 stojí text výsledku vzorce, který k ní nepatří"},
    };
    for (const auto& [records, fault] : damaged) {
        choose(priceList(text(2, 1, "A-1") + text(2, 2, "Šroub") + records));
        user.snapshot("zbozi_import_xls_bunka");
        const Message refusal = user.answer(Button::Storno);
        EXPECT_EQ(refusal.text, QString("List sešitu „Ceník“ je poškozený: %1.").arg(fault));
        EXPECT_EQ(refusal.footer, path);
        EXPECT_FALSE(user.isEnabled("pcomList")) << fault;
        user.closeEverything();
    }
    EXPECT_THAT(cards(), testing::IsEmpty());
}

TEST_F(GoodsImportOfXls, RefusesAPriceOfAFormatOfAnotherCurrencyAndTakesOneOfCrowns)
{
    // Cell formats: General, euros as Excel writes them, and crowns.
    XlsBookSpec spec = priceList(text(2, 1, "A-1") + text(2, 2, "Šroub") + number(2, 3, 12.5, 1));
    spec.cellFormats = {0, 165, 166};
    spec.formatCodes = {{165, "#,##0.00\\ [$€-1];\\-#,##0.00\\ [$€-1]"}, {166, "#,##0.00\\ \"Kč\""}};
    choose(spec);
    user.fill("zb_cislo", "A");
    user.fill("zb_nazev", "B");
    user.fill("zb_prod_zaklad", "C");
    user.click("Importovat");
    const Message refusal = user.answer(Button::Storno);
    EXPECT_EQ(refusal.text, "Cena v buňce C2 je v měně „€“.");
    EXPECT_THAT(cards(), testing::IsEmpty());
    user.closeEverything();

    spec = priceList(text(2, 1, "A-1") + text(2, 2, "Šroub") + number(2, 3, 12.5, 2));
    spec.cellFormats = {0, 165, 166};
    spec.formatCodes = {{165, "#,##0.00\\ [$€-1]"}, {166, "#,##0.00\\ \"Kč\""}};
    choose(spec);
    user.fill("zb_cislo", "A");
    user.fill("zb_nazev", "B");
    user.fill("zb_prod_zaklad", "C");
    user.click("Importovat");
    EXPECT_EQ(user.answer(Button::OK).text, "Import do číselníku zboží byl úspěšně dokončen.");
    EXPECT_THAT(cards(), testing::ElementsAre("A-1|Šroub|12.5"));
}

} // namespace
} // namespace zepo
