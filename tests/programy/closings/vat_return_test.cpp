/*
 * Stores documents of every source, lets the return collect and total them, and checks both the
 * collected lines and the rows of the form. Loading with nacti() depends on the period and the
 * chosen sources, so these are set first and the load is repeated after a change; prepocti() is
 * enough when only the rounding changes. The expected sums are written as arithmetic so that each
 * part can be traced back to a document. The last test replaces hand-worked numbers with the
 * journal of the sample firm.
 */
#include "programy/closings/vat_return.h"
#include "tests/support/books.h"
#include "tools/sample/sample_firms.h"

namespace zepo {
namespace {

using enum VatColumn;

// With an empty code the row of the return follows from the source and the rate: 21 % on an issued
// invoice lands in row 1. A code overrides this, as "EU" does by putting a received invoice into
// rows 4 and 45 at once.
QString taxed(const QString& code, int rate, const QString& base, const QString& tax)
{
    return QString("dph_radek=%1|dph_proc=%2|zakladcz=%3|dphcz=%4").arg(code).arg(rate).arg(base, tax);
}

// The period has to be set before nacti(), which picks documents by it. Callers may then alter the
// returned object and load it again.
VatReturn computed(const Books& books, int period = 6, const VatLayout& layout = vatLayout2009())
{
    VatReturn result(books.context, layout);
    result.obdobi = period;
    result.nacti();
    return result;
}

QStringList listed(const VatReturn& vat)
{
    return show(vat.tempDph(), {f::modul, f::radek_priznani, f::dph_proc, f::sumzaklad, f::sumdph});
}

TEST(VatReturn, EverySourceCountsByItsOwnDateAndSwitch)
{
    Books books;
    // The date in povinost decides, not the date of issue, so this invoice counts in June and the
    // next one, issued on June 30, does not. The rows of 60 and 40 merge into one line of 100,
    // while the row coded N is left out.
    books.save(kinds::fa_vydane, "doklad=FV|druh=F|vystaveno=2026-05-31|povinost=2026-06-01",
               {taxed("", 21, "60", "12.6"), taxed("", 21, "40", "8.4"), taxed("N", 21, "5", "1")});
    books.save(kinds::fa_vydane, "doklad=FV|druh=F|vystaveno=2026-06-30|povinost=2026-07-01",
               {taxed("", 21, "7", "1")});
    books.save(kinds::fa_vydane, "doklad=FV|druh=Z|vystaveno=2026-06-02|povinost=2026-06-02",
               {taxed("", 21, "7", "1")});
    books.save(kinds::fa_prijate, "doklad=FP|druh=F|prijato=2026-07-03|povinost=2026-06-03",
               {taxed("EU", 12, "200", "24")});
    books.save(kinds::pokladna, "doklad=P|p_v=V|datum=2026-06-04", {taxed("K", 21, "300", "63")});
    books.save(kinds::banka, "doklad=B|k_d=K|datum=2026-06-05",
               {taxed("VY", 0, "400", "0"), taxed("", 0, "9", "0")});
    const QString instalment = "splatnost=2026-06-06|variabilni=1|dph_proc=21|zakladcz=50|dphcz=10.5";
    // The two equal instalments of June merge into 100 with tax 21; the one due in July stays out.
    books.save(kinds::leasing, "doklad=SPL|porizeno=2025-01-01",
               {instalment, instalment, "splatnost=2026-07-06|dph_proc=21|dphcz=1"});
    // The suffix D or K selects the column for a tax amount, and a bare number makes the amount a
    // base. The row without dph_radek does not reach the return.
    books.save(kinds::interni, "doklad=ID|modul=I|datum=2026-06-30",
               {"dph_radek=41|castkacz=1000", "dph_radek=41D|castkacz=90", "dph_radek=41K|castkacz=30",
                "castkacz=5"});

    VatReturn vat = computed(books);
    EXPECT_THAT(listed(vat),
                ElementsAre("Y|1|21|100|21", "F|4|12|200|24", "F|45|12|200|24", "P|40|21|300|63",
                            "B|22|0|400|0", "X|40|21|100|21", "I|41|9|1000|0", "I|41|9|0|90", "I|41|9|0|30"));
    EXPECT_EQ(vat.tempDph()[0][f::typdph], "ř.   1 Zdanitelné plnění v tuzemsku");
    EXPECT_EQ(vat.radky(D, 47), 21 + 90 + 24);
    EXPECT_EQ(vat.radky(K, 47), 63 + 30);
    EXPECT_EQ(vat.radky(D, 65), 0);
    // Deductions of 135 exceed the tax of 21 + 24 = 45, so row 65 is zero and the excess of 90
    // goes to row 66.
    EXPECT_EQ(vat.radky(D, 66), 135 - 45);
    EXPECT_EQ(vat.booked().snizenaVstup, 24 + 90 + 30);
    // The books hold 45 - 228 = -183 and the return -90. The difference is the 63 + 30 in column
    // K, which the return does not claim here.
    EXPECT_EQ(vat.zaokrouhleni(), 93);

    // Sources that are not named keep their default, which is on.
    vat.sources = {.pokladna = false, .interni = false, .prijate = false};
    vat.nacti();
    EXPECT_THAT(show(vat.tempDph(), {f::modul}), ElementsAre("Y", "B", "X"));
    vat.sources = {false, false, false, false, false, false};
    vat.nacti();
    EXPECT_THAT(vat.tempDph(), IsEmpty());
    EXPECT_EQ(vat.radky(D, 63), 0);
}

TEST(VatReturn, RowsAreRoundedBeforeTheyAreSummed)
{
    Books books;
    books.save(kinds::pokladna, "doklad=P|p_v=P|datum=2026-06-04",
               {taxed("", 21, "50", "10.5"), taxed("", 12, "87.5", "10.5")});
    books.save(kinds::pokladna, "doklad=P|p_v=V|datum=2026-06-04",
               {taxed("", 21, "-50", "-10.5"), taxed("K", 12, "20", "2.5")});
    books.db().exec("UPDATE firma SET koef_zal = ?", 0.5_d);

    VatReturn vat = computed(books);
    // Each 10.5 becomes 11 before the addition; rounding the sum would give 21.
    EXPECT_EQ(vat.radky(D, 63), 22);
    // 2.5 is rounded to 3, halved by the coefficient to 1.5 and rounded again to 2.
    EXPECT_EQ(vat.radky(D, 52), 2);
    // The negative deduction of -10.5 rounds to -11 and so raises the tax: 22 - (-11 + 2) = 31.
    EXPECT_EQ(vat.radky(D, 65), 22 + 11 - 2);
    vat.zaokrouhlit = false;
    vat.prepocti();
    EXPECT_EQ(vat.radky(D, 65), 21 + 10.5_d - 1.25_d);
}

TEST(VatReturn, CashJournalLeavesOutWhatThePaidDocumentDeclares)
{
    Books books(Books::TaxRecords);
    books.save(kinds::fa_vydane, "doklad=FV|cislo=1|druh=F|vystaveno=2026-01-05|povinost=2026-01-05");
    books.save(kinds::fa_vydane, "doklad=FV|cislo=2|druh=Z|vystaveno=2026-01-05|povinost=2026-01-05");
    books.save(kinds::leasing, "doklad=SPL|cislo=1|porizeno=2026-01-01",
               {"splatnost=2026-05-01|variabilni=1|dph_proc=21|zakladcz=100|dphcz=21",
                "splatnost=2026-05-02|variabilni=2"});
    // Day, base and position are the same number, so the listed bases tell which entries were
    // kept.
    int base = 0;
    for (const char* pairing :
         {"p_v=P|parovano=YFV        1", "p_v=P|parovano=YFV        2", "p_v=P|parovano=YFV        9",
          "p_v=V|parovano=XSPL       1|variabilni=1", "p_v=V|parovano=XSPL       1|variabilni=2", "p_v=V"}) {
        const QString day = QString::number(++base);
        books.save(kinds::denik, "doklad=B|modul=B|datum=2026-06-0" + day + '|' + pairing,
                   {taxed("", 21, day, "1")});
    }

    VatReturn vat = computed(books);
    // Entries 1 and 3 are paired with FV numbers and left out, even though no invoice 9 is stored;
    // entry 2 pays an invoice of kind Z and stays. Instalment 1 has its own tax and instalment 2
    // has none, so only entry 4 is dropped.
    EXPECT_THAT(show(vat.tempDph(), {f::sumzaklad}), ElementsAre("2", "5", "6"));
    vat.sources.leasingy = false;
    vat.nacti();
    EXPECT_THAT(show(vat.tempDph(), {f::sumzaklad}), ElementsAre("2", "4", "5", "6"));
    vat.sources.banka = false;
    vat.nacti();
    EXPECT_THAT(vat.tempDph(), IsEmpty());
}

TEST(VatReturn, QuarterlyPayerStartsInTodaysQuarter)
{
    Books books;
    books.context.oschook.platcedph = 3;
    books.context.clock.set(QDate(2027, 10, 1).startOfDay());
    const VatReturn vat(books.context, vatLayout2009());
    // October gives the fourth quarter, but the year is that of the books, not of the clock.
    EXPECT_EQ(vat.nadpis(), "4.čtvrtletí  2026");
    EXPECT_EQ(vat.period().from, QDate(2026, 10, 1));
    EXPECT_EQ(vat.period().to, QDate(2026, 12, 31));
}

TEST(VatReturn, LayoutOf2004BeginsInMayAndHasItsOwnRows)
{
    Books books;
    books.context.obdobirok = 2004;
    books.context.oschook.platcedph = 3;
    books.db().exec("UPDATE firma SET koef_zal = ?", 0.5_d);
    // April belongs to the second quarter, yet the first return under this layout starts on May 1,
    // so this receipt must not show up.
    books.save(kinds::pokladna, "doklad=P|p_v=P|datum=2004-04-30", {taxed("", 22, "100", "22")});
    books.save(kinds::pokladna, "doklad=P|p_v=P|datum=2004-05-01",
               {taxed("", 19, "1000", "190"), taxed("VY", 0, "70", "0")});
    books.save(kinds::interni, "doklad=ID|modul=I|datum=2004-06-30",
               {"dph_radek=315K|castkacz=40", "dph_radek=370K|castkacz=6"});

    const VatReturn vat = computed(books, 2, vatLayout2004());
    EXPECT_THAT(listed(vat), ElementsAre("P|210|19|1000|190", "P|430|0|70|0", "I|315|5|0|40", "I|370|0|0|6"));
    EXPECT_EQ(vat.radky(Z, 510), 1070);
    EXPECT_EQ(vat.radky(K, 380), 40);
    EXPECT_EQ(vat.radky(D, 390), 6);
    // The 40 in column K counts by half, the 6 in full.
    EXPECT_EQ(vat.radky(D, 753), 190 - 6 - 20);
    EXPECT_EQ(vat.zaokrouhleni(), 164 - 150);
    EXPECT_THAT(computed(books, 1, vatLayout2004()).tempDph(), IsEmpty());
}

TEST(VatReturn, UnroundedAgreesWithTheVatAccountsOfTheSampleFirm)
{
    TestFirm firm;
    fillSample(firm.context, 40);
    VatReturn vat(firm.context, vatLayout2009());
    vat.zaokrouhlit = false;
    // The journal books the whole tax, so the coefficient must not shorten any deduction.
    vat.koef_zal = 1;
    int lines = 0;
    for (vat.obdobi = 1; vat.obdobi <= 12; ++vat.obdobi) {
        vat.nacti();
        lines += int(vat.tempDph().size());
        // In SQLite LIKE yields 1 or 0, so a credit to a 343 account adds the amount, a debit
        // subtracts it, and a line with 343 on both sides cancels out.
        const auto booked = firm.db().scalar<Money>(
            "SELECT sum(((dal LIKE '343%') - (madati LIKE '343%')) * castkacz) FROM denik WHERE datum BETWEEN ? AND ?",
            vat.period().from, vat.period().to);
        EXPECT_EQ(vat.radky(D, 65) - vat.radky(D, 66), booked) << vat.obdobi;
    }
    EXPECT_GT(lines, 30);
}

} // namespace
} // namespace zepo
