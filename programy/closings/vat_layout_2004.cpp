/*
 * Describes the VAT return valid from 1 May 2004: its printed lines, its arithmetic and the row
 * numbers that other code needs to fill and book it. The page functions tie each caption to cells
 * addressed by column and row, and addUp() works on the same addresses. Changing a row number
 * therefore means changing the captions, the sums and the ranges in the layout together.
 */
#include "programy/closings/vat_layout.h"
#include "schema/fields.h"

namespace zepo {
namespace {

using enum VatColumn;

// Expects the entered rows to be filled already. Rows 380, 390, 510 and 730 are added to and not
// overwritten, so a second run on the same rows would count their parts twice.
void addUp(VatRows& rows, Decimal koef_zal, int decimals)
{
    // Full deductions gather in D 390 and reduced ones in K 380. Both must be ready before the
    // coefficient and row 750 are worked out.
    rows(D, 390) += rows.total(D, {310, 370});
    rows(K, 380) += rows.total(K, {310, 370});
    // Sums tax bases, not tax: domestic supplies at both rates and the exempt supplies with a
    // right to deduct. With 100 000 in Z 210 and 50 000 in Z 430, row 510 grows by 150 000. Rows
    // 520, 530 and 540 are not read here, as the coefficient arrives ready-made.
    for (const int row : {210, 215, 410, 420, 425, 430, 440})
        rows(Z, 510) += rows(Z, row);
    // Only the part of the reduced deductions given by the coefficient may be claimed. With 1 000
    // in K 380 and a coefficient of 0.80, row 550 becomes 800. The divisor of 1 means the
    // coefficient is a fraction, not a percentage.
    rows(D, 550) = Money::mulDiv(rows(K, 380), koef_zal, 1, decimals);
    // Refunded tax in row 600 lowers the output tax, while the settlement in row 710 raises it.
    // Output tax of 21 000 with 1 000 refunded and 500 settled gives 20 500.
    rows(D, 730) += rows.total(D, {210, 275}) - rows(D, 600) + rows(D, 710);
    // Takes the reduced deductions through row 550 alone; adding K 380 as well would claim them
    // twice. It has to come last because it needs both 390 and 550.
    rows(D, 750) = rows(D, 390) + rows(D, 550) + rows(D, 560) + rows(D, 570) + rows(D, 580);
}

VatLines taxableSupplies()
{
    // captioned() reads the row number from the first word of the caption, so "210 se základní
    // sazbou daně" with "ZD" shows Z 210 and D 210. Editing that leading number moves the line to
    // other cells, and a caption without one would point to row 0.
    return {
        VatLine::section("II. Povinnost přiznat daň za", {"Základ daně", "Daň na výstupu"}),
        VatLine::group("1. uskutečněná zdanitelná plnění s místem plnění v tuzemsku"),
        VatLine::captioned("210 se základní sazbou daně", u"ZD"),
        VatLine::captioned("215 se sníženou sazbou daně", u"ZD"),
        VatLine::group("2. pořízení zboží z jiného členského státu (§16 a §17 odst. 6 písm. e); mimo § 19)"),
        VatLine::captioned("220 se základní sazbou daně", u"ZD"),
        VatLine::captioned("225 se sníženou sazbou daně", u"ZD"),
        VatLine::group(
            "3.poskytnutí služby osobou registrovanou k dani v jiném členském státě (§15 a § 13 odst. 8)"),
        VatLine::captioned("230 se základní sazbou daně", u"ZD"),
        VatLine::captioned("235 se sníženou sazbou daně", u"ZD"),
        VatLine::group("4.zasílání zboží z jiného členského státu s místem plnění v tuzemsku (§18)"),
        VatLine::captioned("240 se základní sazbou daně", u"ZD"),
        VatLine::captioned("245 se sníženou sazbou daně", u"ZD"),
        VatLine::group("5.pořízení nového dopravního prostředku"),
        VatLine::captioned("250 od osob registrovaných k dani (§19 odst.3)", u"ZD"),
        VatLine::captioned("255 od osob neregistrovaných k dani (§19 odst.4)", u"ZD"),
        VatLine::group("6.dovoz zboží (§20)"),
        VatLine::captioned("260 se základní sazbou daně", u"ZD"),
        VatLine::captioned("265 se sníženou sazbou daně", u"ZD"),
        VatLine::group("7.poskytnutí služby zahraniční osobou povinnou k dani (§15 a § 13 odst. 8)"),
        VatLine::captioned("270 se základní sazbou daně", u"ZD"),
        VatLine::captioned("275 se sníženou sazbou daně", u"ZD"),
    };
}

// Three columns: the base, the tax deductible in full (D) and the tax subject to the coefficient
// (K).
VatLines deductions()
{
    // Row 370 has no base, so its columns start with a blank that keeps D and K under their
    // headings. The closing line is written out by hand because its two totals live in different
    // rows, 390 and 380, whereas captioned() gives all cells of a line the same row.
    return {
        VatLine::section("III. Nárok na odpočet daně z plnění za",
                         {"Základ daně", "Daň na vstupu\n(plný nárok)", "Daň na vstupu\n(krácený nárok)"}),
        VatLine::group("1. přijatá zdanitelná plnění s místem plnění v tuzemsku"),
        VatLine::captioned("310 se základní sazbou daně", u"ZDK"),
        VatLine::captioned("315 se sníženou sazbou daně", u"ZDK"),
        VatLine::group("2. pořízení zboží z jiného členského státu (§16 a §17 odst. 6 písm. e); mimo § 19)"),
        VatLine::captioned("320 se základní sazbou daně", u"ZDK"),
        VatLine::captioned("325 se sníženou sazbou daně", u"ZDK"),
        VatLine::group(
            "3.poskytnutí služby osobou registrovanou k dani v jiném členském státě (§15 a § 13 odst. 8)"),
        VatLine::captioned("330 se základní sazbou daně", u"ZDK"),
        VatLine::captioned("335 se sníženou sazbou daně", u"ZDK"),
        VatLine::group("4.dovoz zboží (§20)"),
        VatLine::captioned("340 se základní sazbou daně", u"ZDK"),
        VatLine::captioned("345 se sníženou sazbou daně", u"ZDK"),
        VatLine::group("5.poskytnutí služby zahraniční osobou povinnou k dani (§15 a § 13 odst. 8)"),
        VatLine::captioned("350 se základní sazbou daně", u"ZDK"),
        VatLine::captioned("355 se sníženou sazbou daně", u"ZDK"),
        VatLine::group("6.pořízení nového dopravního prostředku"),
        VatLine::captioned("360 od osob registrovaných k dani (§19 odst.3)", u"ZDK"),
        VatLine::captioned("365 od osob neregistrovaných k dani (§19 odst.4)", u"ZDK"),
        VatLine::captioned("370 při změně režimu", u" DK"),
        {.caption = "390 / 380 celková suma nároku na odpočet",
         .cells = {std::monostate(), VatCell{D, 390}, VatCell{K, 380}}},
    };
}

VatLines supplies()
{
    // These lines show amounts without tax, hence the single column Z. Of them only row 510 is
    // computed by addUp(); it collects 410 to 440 here and also the domestic bases from the page
    // of taxable supplies.
    return {
        VatLine::section("IV. Uskutečněná plnění osvobozená od daně s nárokem na odpočet daně",
                         {"Částka z plnění"}),
        VatLine::captioned("410 dodání zboží do jiného členského státu (§64 mimo §64 odst.2 a § 17 odst. 2)",
                           u"Z"),
        VatLine::captioned(
            "420 dodání nového dopravního prostředku do jiného členského státu (§64 odst.2) osobě registrované k dani v členském státě EU",
            u"Z"),
        VatLine::captioned(
            "425 dodání nového dopravního prostředku do jiného členského státu (§64 odst.2) osobě neregistrované k dani v členském státě EU",
            u"Z"),
        VatLine::captioned("430 vývoz zboží (§66)", u"Z"),
        VatLine::captioned("440 ostatní plnění osvobozená od daně s nárokem na odpočet daně", u"Z"),
        VatLine::section("V. Uskutečněná plnění celkem"),
        VatLine::captioned(
            "510 celková částka uskutečněných plnění s nárokem na odpočet daně (§72 odst.2 písm. a) až d)",
            u"Z"),
        VatLine::captioned(
            "520 uskutečněná plnění, která se nezapočítávají do výpočtu koeficientu (§76 odst.3) z uvedených v ř. 510",
            u"Z"),
        VatLine::captioned(
            "530 celková částka uskutečněných plnění osvobozených od daně bez nároku na odpočet daně (§51)",
            u"Z"),
        VatLine::captioned(
            "540 Uskutečněná plnění, která se nezapočítávají do výpočtu koeficientu (§76 odst.3) z uvedených v ř. 530",
            u"Z"),
    };
}

VatLines reductions()
{
    // The leading blank in " D" reserves the first cell for the coefficient that with() puts
    // there. Given "D" alone, with() would overwrite the tax cell. Rows 570 and 580 have no
    // coefficient and leave that place empty. In rows 810 and 815 the blank moves a base amount
    // under the second heading.
    return {
        VatLine::section("Krácení, vypořádání, úprava odpočtu daně a vyrovnání",
                         {"koeficient", "Změna odpočtu"}),
        VatLine::captioned("550 vypočtená poměrná část odpočtu daně (§76)", u" D").with(f::koef_zal),
        VatLine::captioned("560 vypořádání odpočtu daně (§76 odst. 7-10)", u" D").with(f::koef_vyp),
        VatLine::captioned("570 úprava odpočtu daně (§78)", u" D"),
        VatLine::captioned("580 vyrovnání odpočtu daně (§79)", u" D"),
        VatLine::section("VI. Vrácení daně (§84)", {"", "Daň na výstupu"}),
        VatLine::captioned("600 vrácení daně", u" D"),
        VatLine::section("VII. Doplňující údaje"),
        VatLine::group(
            "Uvedení hodnoty při užití zjednodušeného postupu při dodání zboží uvnitř území Evropského spol. formou třístranného obchodu (§17)",
            {"", "Hodnota"}),
        VatLine::captioned("810 pořízení zboží prostřední osobou", u" Z"),
        VatLine::captioned("815 dodání zboží prostřední osobou", u" Z"),
    };
}

VatLines result()
{
    // Each line has one cell, in column D. Row 710 feeds row 730, and rows 753 and 754 are the
    // same difference taken in opposite directions: with 21 000 in row 730 and 15 000 in row 750,
    // the caption of 753 gives 6 000.
    return {
        VatLine::section("VII. Výpočet daňové povinnosti"),
        VatLine::captioned("710 vypořádání daně na výstupu (§91)", u"D"),
        VatLine::captioned(
            "730 daň na výstupu (ř.210 + 215 + 220 + 225 + 230 + 235 + 240 + 245 + 250 + 255 + 260 + 265 + 270 + 275 - 600 + 710)",
            u"D"),
        VatLine::captioned("750 odpočet daně (ř. 390 + 550 + 560 + 570 + 580)", u"D"),
        VatLine::captioned("753 vlastní daňová povinnost (ř. 730 - 750)", u"D"),
        VatLine::captioned("754 nadměrný odpočet (ř. 750 - 730)", u"D"),
    };
}

} // namespace

const VatLayout& vatLayout2004()
{
    // Static so that the lambda below can use it without a capture; a capturing lambda would not
    // convert to the plain function pointer in the layout. It must also stand before the layout,
    // which copies it.
    static const QDate validFrom(2004, 5, 1);
    // A VAT kind is read by its end date: one that ended on 30 April 2004 is left out, one that
    // ended a day later is read. The computed rows list every row addUp() writes, plus 753 and
    // 754, which it leaves alone; a new sum in addUp() belongs in that list too.
    static const VatLayout layout{
        .objectName = "UzávěrkaDPH2004",
        .validFrom = validFrom,
        .reads = [](const VatKind& kind) { return kind.do_datum >= validFrom; },
        .knowsCodeN = false,
        .rowDigits = 3,
        .outputRows = {200, 299},
        .inputRows = {300, 369},
        .reducibleRows = {300, 369},
        .addUp = addUp,
        .computedRows = {380, 390, 510, 550, 730, 750, 753, 754},
        .outputTaxRow = 730,
        .deductionRow = 750,
        .liabilityRow = 753,
        .excessRow = 754,
        .hasPeriodCode = false,
        .inputTaxHeading = "Odpočet daně",
        .result = result(),
        .pages = {{"II.Povinnost", "Povinnost přiznat daň", taxableSupplies()},
                  {"III.Odpočet", "Přijatá zdanitelná plnění", deductions()},
                  {"IV.Uskutečněná", "Uskutečněná plnění", supplies()},
                  {"V.Krácení", "Krácení a úpravy odpočtu, vrácení daně a doplňující údaje", reductions()}},
    };
    // The layout is built on the first call and lives until the program ends, so callers may keep
    // the reference.
    return layout;
}

} // namespace zepo
