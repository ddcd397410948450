/*
 * Builds a random price list as an .xls workbook with one peculiarity for each round, imports it
 * through the bench and compares the outcome with what the builder expected. While xlsPriceList()
 * writes the records of the cells, it notes beside them the prices that must be stored, or the
 * cell or the kind of record that a refusal must name. The peculiarities of the whole book are set
 * on the spec afterwards, just before it is turned into bytes. importXlsPriceList() then demands
 * either a refusal that names the fault or an exact price on each card.
 */
#include "tools/faults/xls_price_lists.h"

#include "platform/files.h"
#include "platform/workbook.h"
#include "schema/fields.h"
#include "schema/tables.h"
#include "tests/support/xls_book.h"
#include "tools/faults/audit.h"

#include <array>

namespace zepo {
namespace {

using namespace xlsbook;

/// What Excel and other programs write that readers have refused, and the faults of a cell.
enum class XlsCase {
    EmptyTexts,
    ChartInSheet,
    CellOutsideRange,
    FewerSharedTexts,
    EmptyContinuation,
    ShortLastSector,
    StreamInCapitals,
    StreamOfExcel95sName,
    ChainPastStream,
    SmallTableCounted,
    FlagsAlone,
    ChartSheet,
    FormulaOfTheOlderKind,
    FormatBeforePrice,
    PassedKinds,
    PricesInCrowns,
    MergedName,
    LongFormulaText,
    UnknownKind,
    CellTwice,
    BlankOverPrice,
    NumberAndFormula,
    TextAndFormula,
    FormulaWithoutText,
    FormulaOfNoKind,
    StrayTextAfterLogical,
    StrayTextAfterFormula,
    PriceInAnotherCurrency,
};
// Counted from the last enumerator, so a case added behind it would not be reached until this line
// names the new last one.
constexpr int xlsCases = int(XlsCase::PriceInAnotherCurrency) + 1;

// Indexed by the value of the case, so the order must be that of the enum; the assertion below
// compares only the lengths.
const char* const xlsCaseNames[] = {
    "empty texts",
    "a chart in the sheet",
    "cells outside the sheet's range",
    "fewer shared texts than counted",
    "an empty continuation of the shared texts",
    "a short last sector",
    "its stream named in capitals",
    "its stream named as Excel 5.0/95 named it",
    "its stream's chain running on past its size",
    "a table of small sectors counted that the file lacks",
    "a shared text going on after a record of its flags alone",
    "a chart sheet with the cached values of its series",
    "prices given by formulas of the kind that Excel 4.0 numbered so",
    "a price's format given before its value",
    "records of the kinds passed over among the cells",
    "prices in a format of crowns",
    "a name merged over two rows",
    "a formula's text longer than a record",
    "a record of a kind that no workbook of the format holds",
    "a price given twice",
    "a blank over a price",
    "a price as a number and a formula",
    "a price as a text and a formula",
    "a formula of a text without the text",
    "a formula of a result of no kind",
    "a formula's text after a logical value",
    "a formula's text after a formula of a number",
    "a price in a format of another currency",
};
static_assert(std::size(xlsCaseNames) == xlsCases);

// At most one of `faultyCell` and `faultyKind` is filled. With both empty the list is sound and
// has to be imported whole.
struct XlsPriceList {
    QString label;
    QByteArray bytes;
    /// The code of each card and its price, as the sheet shows them.
    std::vector<std::pair<QString, Decimal>> prices;
    // The cell of the price that the list is refused for, as "C4".
    QString faultyCell;
    /// The kind of a record that the book is refused for, as "0x0002".
    QString faultyKind;
};

// The round chooses the case and chance the rest: with 28 cases, round 47 gives 47 % 28 = 19,
// `CellTwice`.
XlsPriceList xlsPriceList(int round, Random& random)
{
    const auto kind = XlsCase(round % xlsCases);
    XlsPriceList list{.label = QString("xls price list with ") + xlsCaseNames[int(kind)]};
    // Cell formats: General, "00000" for codes kept as numbers, and prices in crowns or in another currency,
    // as Excel and other programs write their formats.
    const char* const crowns[] = {"#,##0.00\\ \"Kč\"", "#,##0.00\\ [$Kč-405]", "[$-405]#,##0.00",
                                  "#,##0\\ \\K\\č"};
    const char* const foreign[] = {"#,##0.00\\ [$€-1]", "[$EUR ]#,##0.00_-", "\"£\"#,##0.00",
                                   "\"$\"#,##0.00_);[Red]\\(\"$\"#,##0.00\\)", "#,##0.00\\ \"USD\""};
    // The cell builders below take a position in `cellFormats`, not a format number: 0 is General,
    // 1 the padded codes, 2 crowns and 3 the other currency.
    XlsBookSpec spec{.cellFormats = {0, 164, 165, 166},
                     .formatCodes = {{164, "00000"},
                                     {165, crowns[random.between(0, int(std::size(crowns)) - 1)]},
                                     {166, foreign[random.between(0, int(std::size(foreign)) - 1)]}}};
    const quint16 priceFormat = kind == XlsCase::PricesInCrowns ? 2 : 0;
    const int count = random.between(3, 8);
    const int faulty = random.between(0, count - 1);
    // Ends at count - 2, because the merged name also covers the row of the next card, which must
    // exist.
    const int merged = random.between(0, count - 2);
    // Row 1 holds the headings, so the card of index 0 stands in row 2. Columns count from 1,
    // which makes the price column C.
    QByteArray records = text(1, 1, "Číslo") + text(1, 2, "Název") + text(1, 3, "Cena");
    for (int index = 0; index < count; ++index) {
        const int row = index + 2;
        // Codes of one list differ; those of earlier lists are overwritten.
        const int number = random.between(1, 9'999) * 10 + index;
        const qint64 cents = random.between(1, 9'999'999);
        // The raw value counts ten-thousandths: 12'345 cents are 123.45 in the sheet and 1'234'500
        // raw.
        const Decimal price = Decimal::fromRaw(cents * 100);
        // A code kept as a number shows its zeros, one kept as a text its letters.
        QString code;
        if (random.chance(50)) {
            // The sheet holds the bare number and its format adds the zeros. A draw of 12 at index
            // 3 gives 123, expected as "00123". The index stays below 10, so the last digit keeps
            // the codes of a list apart.
            code = QString("%1").arg(number, 5, 10, QChar(u'0'));
            records += xlsbook::number(row, 1, number, 1);
        } else {
            code = QString("XL-%1").arg(number);
            // The cell refers to its text by position, so the size is read before the text is
            // appended.
            records += sharedText(row, 1, quint32(spec.sharedTexts.size()));
            spec.sharedTexts << code;
        }
        // The second row of the merged pair gets no name cell of its own, as only the first cell
        // of a merged range carries the value.
        if (kind != XlsCase::MergedName || index != merged + 1) {
            records += sharedText(row, 2, quint32(spec.sharedTexts.size()));
            spec.sharedTexts << QString("Zboží č. %1").arg(index + 1);
        }
        // Draws anew at each call whether the price is a short number, a formula or a plain
        // number. The short form takes whole amounts only: 1'200 cents can go out as 12, while
        // 1'250 cannot.
        const auto cellOfPrice = [&] {
            if (cents % 100 == 0 && random.chance(50))
                return shortNumber(row, 3, qint32(cents / 100), priceFormat);
            const double value = double(cents) / 100;
            // The same formula record under another kind number; its value stays the expected
            // price.
            if (kind == XlsCase::FormulaOfTheOlderKind)
                return ofKind(0x0406, formula(row, 3, value));
            return random.chance(50) ? formula(row, 3, value, priceFormat)
                                     : xlsbook::number(row, 3, value, priceFormat);
        };
        // An empty cell that comes before the value only carries a format, so the list stays
        // sound. `BlankOverPrice` writes the two in the opposite order and must be refused.
        if (kind == XlsCase::FormatBeforePrice && index == faulty)
            records += random.chance(50) ? blank(row, 3) : emptyCells(row, 3, 4);
        if (kind == XlsCase::PassedKinds && random.chance(50)) {
            // Drawings, links, notes, and the records of later versions; the book's window and the count of
            // the books that formulas refer to, which belong among the globals, rows' formats of any length,
            // and a kind that no table names.
            const quint16 kinds[] = {0x00EC, 0x005D, 0x01B8, 0x001C, 0x0862, 0x0868,
                                     0x0000, 0x01B6, 0x003D, 0x0016, 0x0208, 0x0155};
            const quint16 passed = kinds[random.between(0, int(std::size(kinds)) - 1)];
            records += record(passed, passed == 0 ? QByteArray() : QByteArray(random.between(0, 40), 'x'));
        }
        // Relies on the order of the enum: from `CellTwice` on, the cases spoil one price cell.
        // The spoiled card is left out of `prices`, since the whole list has to be refused.
        if (kind >= XlsCase::CellTwice && index == faulty) {
            list.faultyCell = cellName(row, 3);
            switch (kind) {
            case XlsCase::CellTwice:
                records += xlsbook::number(row, 3, 100) + xlsbook::number(row, 3, 999);
                break;
            case XlsCase::BlankOverPrice:
                records += cellOfPrice() + (random.chance(50) ? blank(row, 3) : emptyCells(row, 3, 4));
                break;
            case XlsCase::NumberAndFormula:
                records += cellOfPrice() + formula(row, 3, 999);
                break;
            case XlsCase::TextAndFormula:
                records += text(row, 3, "100") + formulaOfKind(row, 3, 0) + formulaText("999");
                break;
            case XlsCase::FormulaWithoutText:
                records += formulaOfKind(row, 3, 0);
                break;
            case XlsCase::FormulaOfNoKind:
                // Starts at 4 because the format defines the result kinds 0 to 3, of which 0 is a
                // text.
                records += formulaOfKind(row, 3, quint8(random.between(4, 255)));
                break;
            case XlsCase::StrayTextAfterLogical:
                records += logical(row, 3, random.chance(50)) + formulaText("777");
                break;
            case XlsCase::PriceInAnotherCurrency:
                // The amount is an ordinary one; only the format at position 3 gives the reason
                // for the refusal.
                records += random.chance(50) ? formula(row, 3, double(cents) / 100, 3)
                                             : xlsbook::number(row, 3, double(cents) / 100, 3);
                break;
            // Stands for `StrayTextAfterFormula`. Another case added behind `CellTwice` would land
            // here too unless it gets its own branch.
            default:
                records += formula(row, 3, 5) + formulaText("777");
                break;
            }
        } else {
            records += cellOfPrice();
            list.prices.emplace_back(code, price);
        }
        // Column D is given to no field in the import, so its empty text must not disturb the
        // card.
        if (kind == XlsCase::EmptyTexts)
            records += text(row, 4, "");
        // A record of this format holds at most 8'224 bytes, so 8'300 characters overflow it even
        // at one byte each. The note stands in column D and leaves the price sound.
        if (kind == XlsCase::LongFormulaText && index == faulty) {
            // Going on in the records after its own, of one byte a character or of two.
            const QString note(random.between(8'300, 20'000), random.chance(50) ? u'x' : u'Ž');
            records += formulaOfKind(row, 4, 0) + formulaText(note);
        }
    }
    // The last card stands in row count + 1, so this row follows it directly. It is not in
    // `prices`, and the import must still succeed.
    if (kind == XlsCase::EmptyTexts) {
        // A row without a code makes no card.
        records +=
            sharedText(count + 2, 1, quint32(spec.sharedTexts.size())) + text(count + 2, 2, "Bez čísla");
        spec.sharedTexts << "";
    }
    // The card of index `merged` stands in row merged + 2; the range joins its name with the empty
    // place below.
    if (kind == XlsCase::MergedName)
        records += xlsbook::merged(merged + 2, 2, merged + 3, 2);
    if (kind == XlsCase::ChartInSheet)
        records = embeddedChart() + records + embeddedChart();
    spec.sheets.push_back({.name = "Ceník", .records = records});
    if (kind == XlsCase::CellOutsideRange) {
        // The range of a writer that counts its last row and column as the first past them.
        spec.sheets[0].wholeRange = false;
        // With 5 cards the cells reach row 6 and column 3, but the range declared here ends at row
        // 5 and column 2. The last card and the whole price column lie outside it and must still
        // be read.
        spec.sheets[0].records.prepend(dimension(1, count, 1, 2));
    }
    if (kind == XlsCase::FewerSharedTexts)
        spec.sharedCount = int(spec.sharedTexts.size()) + random.between(1, 50);
    if (kind == XlsCase::EmptyContinuation) {
        // At least three names are shared here, so the bounds are never reversed and there is a
        // text on both sides of the split.
        spec.sharedSplitAt = random.between(1, int(spec.sharedTexts.size()) - 1);
        spec.splitInText = random.chance(50);
        spec.emptyContinuation = true;
    }
    // Also mixed into a fifth of the other cases, so that it meets their peculiarities as well.
    spec.shortLastSector = kind == XlsCase::ShortLastSector || random.chance(20);
    if (kind == XlsCase::StreamInCapitals)
        spec.streamName = "WORKBOOK";
    if (kind == XlsCase::StreamOfExcel95sName)
        spec.streamName = random.chance(50) ? "Book" : "BOOK";
    if (kind == XlsCase::ChainPastStream)
        spec.sectorsPast = random.between(1, 5);
    if (kind == XlsCase::SmallTableCounted)
        spec.smallTableCount = quint32(random.between(1, 3));
    if (kind == XlsCase::FlagsAlone) {
        spec.sharedSplitAt = random.between(1, int(spec.sharedTexts.size()) - 1);
        spec.splitInText = true;
        spec.flagsAlone = true;
    }
    if (kind == XlsCase::ChartSheet) {
        const XlsSheet chart{.name = "Graf", .records = cachedValues(), .chart = true};
        if (random.chance(50)) {
            spec.sheets.push_back(chart);
        } else {
            // With the chart in front, the price list moves to position 1, and the selection has
            // to follow it.
            spec.sheets.insert(spec.sheets.begin(), chart);
            spec.selected = 1;
        }
    }
    if (kind == XlsCase::UnknownKind) {
        // A cell as Excel 2.1 wrote it, or a kind that no version has.
        const quint16 unknown =
            random.chance(50) ? quint16(random.between(1, 5)) : quint16(random.between(0x2000, 0x7FFF));
        // Four digits with leading zeros: kind 3 is expected as "0x0003". Only the digits are put
        // in capitals, the "x" stays small.
        list.faultyKind = "0x" + QString("%1").arg(unknown, 4, 16, QChar(u'0')).toUpper();
        // The chart sheet belongs to another case, so the first sheet is still the price list.
        spec.sheets[0].records += record(unknown, QByteArray(random.between(0, 20), '\1'));
    }
    list.bytes = xlsBook(spec);
    return list;
}

} // namespace

// Each round writes over the same input file and imports into the same bench, so cards of earlier
// rounds may already be there.
void importXlsPriceList(ReadingBench& bench, int round)
{
    const XlsPriceList list = xlsPriceList(round, bench.random);
    const QString path = bench.input("cenik-obchodu.xls");
    writeFile(path, list.bytes);
    // Taken before the import, as the state that a refusal must leave unchanged.
    const QByteArray before = bench.firmBytes();
    bench.watch(list.label, [&] {
        Verdict verdict;
        // A cell that cannot be read may be refused when the file is chosen, or when it is imported.
        const bool done =
            bench
                .importGoods(path, verdict,
                             [&] {
                                 // A code can come up again in a later round with another price.
                                 // The check of the stored prices needs the new one to replace it.
                                 bench.user.click("Přepsat karty zboží s již existujícím číslem");
                                 // The letters must match columns 1, 2 and 3 that xlsPriceList()
                                 // writes.
                                 bench.user.fill("zb_cislo", "A");
                                 bench.user.fill("zb_nazev", "B");
                                 bench.user.fill("zb_prod_zaklad", "C");
                             })
                .done;
        // A record of an unknown kind has no cell to name, so the refusal is searched for the
        // kind's number instead.
        if (!list.faultyKind.isEmpty()) {
            bench.expectRefused(done, before, verdict, list.label);
            expect(verdict.said().contains(list.faultyKind), list.label
                                                                 + ": the refusal does not name the kind "
                                                                 + list.faultyKind + ": " + verdict.said());
            return;
        }
        if (!list.faultyCell.isEmpty()) {
            bench.expectRefused(done, before, verdict, list.label);
            bench.expectNamesCell(verdict, list.faultyCell, list.label);
            return;
        }
        expect(done, list.label + ": a sound list is refused: " + verdict.said());
        if (!done)
            return;
        // The comparison is exact: a price of 123.45 that the workbook held as a binary fraction
        // must come back as just that decimal. A card that was not stored is told as "none".
        for (const auto& [code, price] : list.prices) {
            const std::optional<Record> card = bench.context.db().find(t::zbozi, "cislo = ?", code);
            expect(card && (*card)[f::prod_zaklad] == price,
                   list.label + ": " + code + " is stored with the price "
                       + (card ? (*card)[f::prod_zaklad].toString() : QString("none")) + " for "
                       + price.toString());
        }
    });
}

} // namespace zepo
