/*
 * Describes the VAT return valid from 1 January 2009, with two-digit rows that mostly carry their
 * number and rate apart from the caption. The page functions lay out the cells, addUp() computes
 * the totals in those cells, and the layout at the end joins both with the ranges used for
 * booking. The ranges of output and input rows are shared between the sums and the layout, so one
 * change reaches both.
 */
#include "programy/closings/vat_layout.h"
#include "schema/fields.h"

namespace zepo {
namespace {

using enum VatColumn;

constexpr VatRowRange outputRows{1, 12};
// Stops at 46 because row 47 holds the sum of this range, and row 48 repeats a part of it as an
// "of which" figure. Including either would count amounts twice.
constexpr VatRowRange inputRows{40, 46};

// Every total is assigned afresh, so running it again on the same entries gives the same result.
// The order matters: row 47 feeds 52, and both feed 64.
void addUp(VatRows& rows, Decimal koef_zal, int decimals)
{
    for (const VatColumn column : {Z, D, K})
        rows(column, 47) = rows.total(column, inputRows);
    // Applies the coefficient to the reduced deductions only: 1 000 in K 47 and a coefficient of
    // 0.80 give 800 in row 52.
    rows(D, 52) = Money::mulDiv(rows(K, 47), koef_zal, 1, decimals);
    rows(D, 63) = rows.total(D, outputRows) - rows(D, 62);
    // K 47 is absent on purpose of the sum, since its claimable part is already in row 52. With 2
    // 100 in D 47, 800 in row 52 and the rest zero, the deduction is 2 900.
    rows(D, 64) = rows(D, 47) + rows(D, 52) + rows(D, 53) + rows(D, 60) + rows(D, 61);
}

// Pairs with reduced(): the line for the reduced rate has an empty caption and must directly
// follow its standard line, or it would seem to belong to another supply.
VatLine standard(int row, const QString& caption, QStringView columns)
{
    return VatLine::numbered(row, caption, columns, "základní");
}

/// It shares the caption of the line above.
VatLine reduced(int row, QStringView columns)
{
    return VatLine::numbered(row, {}, columns, "snížená");
}

VatLines taxableSupplies()
{
    // Rows 9 and 12 are not split by rate, so they call numbered() directly and leave the rate
    // empty.
    return {
        VatLine::section("I. Zdanitelná plnění", {"Základ daně", "Daň na výstupu"}),
        standard(1, "Dodání zboží nebo poskytnutí služby s místem plnění v tuzemsku (např. § 13, § 14, § 18)",
                 u"ZD"),
        reduced(2, u"ZD"),
        standard(3, " Pořízení zboží z jiného členského státu (§ 16, § 17 ods. 6 písm. e); § 19 odst. 3)",
                 u"ZD"),
        reduced(4, u"ZD"),
        standard(5, "Přijetí služby od osoby registrované k dani v jiném členském státě (§ 15)", u"ZD"),
        reduced(6, u"ZD"),
        standard(7, "Dovoz zboží (§ 23 odst. 3 a 4)", u"ZD"),
        reduced(8, u"ZD"),
        VatLine::numbered(9, "Pořízení nového dopravního prostředku (§ 19 odst. 4)", u"ZD"),
        standard(10, "Dodání zlata podle zvláštního režimu (§ 92a odst. 2)", u"ZD"),
        reduced(11, u"ZD"),
        VatLine::numbered(
            12,
            "Ostatní zdanitelná plnění, u kterých je povinen přiznat daň plátce při jejich přijetí (§ 15)",
            u"ZD"),
    };
}

VatLines exemptSupplies()
{
    // The blank in " Z" puts the value under the second heading. The line for rows 30 and 31 is
    // built by hand because it shows two rows side by side, and numbered() would give both cells
    // row 30.
    return {
        VatLine::section("II. Plnění osvobozená a s místem plnění mimo tuzemsko s nárokem na odpočet daně",
                         {"", "Hodnota"}),
        VatLine::numbered(20, "Dodání zboží do jiného členského státu (§ 64)", u" Z"),
        VatLine::numbered(
            21,
            "Poskytnutí služeb s místem plnění mimo tuzemsko osobě registrované k dani v jiném členském státě (§ 24a)",
            u" Z"),
        VatLine::numbered(22, "Vývoz zboží (§ 66)", u" Z"),
        VatLine::numbered(
            23,
            "Dodání nového dopravního prostředku osobě neregistrované k dani v jiném členském státě (§ 19 odst. 4)",
            u" Z"),
        VatLine::numbered(24, "Zasílání zboží do jiného členského státu (§ 18)", u" Z"),
        VatLine::numbered(
            25,
            "Ostatní uskutečněná plnění s nárokem na odpočet daně (např. § 24a, § 67, § 68, § 70, § 89, § 90, § 90, § 92, § 92a)",
            u" Z"),
        VatLine::section("III. Doplňující údaje", {"Pořízení zboží", "Dodání zboží"}),
        {.caption = "Zjednodušený postup při dodání zboží formou obchodu (§ 17) prostřední osobou",
         .number = "30",
         .cells = {VatCell{Z, 30}, VatCell{Z, 31}}},
    };
}

VatLines deductions()
{
    // Rows 46 and 47 show no base, so a blank holds its place.
    return {
        VatLine::section("IV. Nárok na odpočet daně", {"Základ daně", "V plné výši", "Krácený odpočet"}),
        standard(40, "Z přijatých zdanitelných plnění od plátců", u"ZDK"),
        reduced(41, u"ZDK"),
        standard(42, "Při dovozu zboží, kdy je správcem daně celní úřad", u"ZDK"),
        reduced(43, u"ZDK"),
        standard(44, "Ze zdanitelných plnění vykázaných na řádcích 3 až 12", u"ZDK"),
        reduced(45, u"ZDK"),
        VatLine::numbered(46, "Odpočet daně při změně režimu (§ 74)", u" DK"),
        VatLine::numbered(47, "Odpočet daně celkem (40 + 41 + 42 + 43 + 44 + 45 + 46)", u" DK"),
        VatLine::numbered(48, "z toho hodnota pořízeného majetku vymezeného v § 78 odst. 2", u"ZDK"),
    };
}

VatLines reductions()
{
    // The columns change meaning from line to line, which is why headings are repeated in groups
    // without a caption. In row 51 column D holds a second supply amount, not tax. Rows 52 and 53
    // leave the first cell blank for the coefficient set by with(), and the trailing blank in row
    // 50 adds an empty second cell.
    return {
        VatLine::section("V. Krácení nároku na odpočet daně"),
        VatLine::numbered(50, "Plnění osvobozená od daně bez nároku na odpočet daně", u"Z "),
        VatLine::group("", {"S nárokem na odpočet", "Bez nároku na odpočet"}),
        VatLine::numbered(51, "Hodnota plnění nezapočítávaných do výpočtu koeficientu (§ 76 odst. 3)", u"ZD"),
        VatLine::group("", {"Koeficient", "Odpočet"}),
        VatLine::numbered(52, "Vypočtená poměrná část odpočtu daně (§76)", u" D").with(f::koef_zal),
        VatLine::group("", {"Vypořádací koef.", "Změna odpočtu"}),
        VatLine::numbered(53, "Vypořádání odpočtu daně (§76 odst. 7-10)", u" D").with(f::koef_vyp),
    };
}

VatLines result()
{
    // Rows 60 to 62 are inputs to addUp(): 60 and 61 raise the deduction in row 64, and 62 lowers
    // the output tax in row 63. Rows 65 and 66 are not set there; they hold the difference of 63
    // and 64, one for each direction.
    return {
        VatLine::section("VI. Výpočet daňové povinnosti"),
        VatLine::captioned("60 úprava odpočtu daně (§ 78)", u"D"),
        VatLine::captioned("61 vyrovnání odpočtu daně (§ 79)", u"D"),
        VatLine::captioned("62 vrácení daně (§ 84)", u"D"),
        VatLine::captioned("63 daň na výstupu (ř. 1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 10 + 11 + 12 - 62)",
                           u"D"),
        VatLine::captioned("64 odpočet daně (ř. 47 V plné výši + 52 + 53 + 60 + 61)", u"D"),
        VatLine::captioned("65 vlastní daňová povinnost (ř. 63 - 64)", u"D"),
        VatLine::captioned("66 nadměrný odpočet (ř. 64 - 63)", u"D"),
    };
}

} // namespace

const VatLayout& vatLayout2009()
{
    static const QDate validFrom(2009, 1, 1);
    // A VAT kind is read by its start date, unlike in the 2004 layout: one that began in 2008 is
    // left out even if it is still valid in 2009. The reduced deduction reaches to row 49, past
    // the input rows, so that row 48 keeps its K column.
    static const VatLayout layout{
        .objectName = "UzávěrkaDPH2009",
        .validFrom = validFrom,
        .reads = [](const VatKind& kind) { return kind.od_datum >= validFrom; },
        .knowsCodeN = true,
        .rowDigits = 2,
        .outputRows = outputRows,
        .inputRows = inputRows,
        .reducibleRows = {40, 49},
        .addUp = addUp,
        .computedRows = {47, 52, 63, 64, 65, 66},
        .outputTaxRow = 63,
        .deductionRow = 64,
        .liabilityRow = 65,
        .excessRow = 66,
        .hasPeriodCode = true,
        .inputTaxHeading = "Daň na vstupu",
        .result = result(),
        .pages = {{"I.Zdanitelná plnění", "Zdanitelná plnění", taxableSupplies()},
                  {"II.Plnění osvobozená",
                   "Plnění osvobozená a s místem plnění mimo tuzemsko s nárokem na odpočet daně",
                   exemptSupplies()},
                  {"IV.Nárok", "Nárok na odpočet daně", deductions()},
                  {"V.Krácení", "Krácení nároku na odpočet daně", reductions()}},
    };
    return layout;
}

} // namespace zepo
