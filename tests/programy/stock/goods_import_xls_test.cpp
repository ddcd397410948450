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

TEST_F(GoodsImportOfXls, RefusesACellThatItCannotReadNamingIt)
{
    const std::pair<QByteArray, const char*> damaged[] = {
        {number(2, 3, 100) + number(2, 3, 999), "buňka C2 je v něm dvakrát"},
        {number(2, 3, 100) + formula(2, 3, 999), "buňka C2 je v něm dvakrát"},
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

} // namespace
} // namespace zepo
