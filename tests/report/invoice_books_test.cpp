/*
 * Stores invoices and bank payments as documents, prints the lists of issued invoices from them
 * and compares selected lines. The fixture supplies two customers and helpers that work out tax at
 * 21 %, pair a payment with an invoice and pick a printout by its name. Documents go in first,
 * because print() reads the list from the database when it is called.
 */
#include "programy/documents/document_view.h"
#include "tests/report/printing.h"
#include "tests/support/books.h"

#include <QRegularExpression>

namespace zepo {
namespace {

class PrintedInvoiceLists : public Printing {
protected:
    PrintedInvoiceLists()
    {
        firm.db().insert(make(t::adresar, "cislo=1|firma=Alfa"));
        firm.db().insert(make(t::adresar, "cislo=2|firma=Beta"));
    }

    // Stores an invoice with a single row, in crowns, so both sets of amounts are equal. A base of
    // 100 gives 21 of tax and 121 in total. The head comes without a number; payments refer to the
    // one it gets on storing.
    void invoice(const QString& head, Money base)
    {
        const QString total = QString("|celkem=%1|celkemcz=%1").arg((base * 1.21_d).toString());
        const QString row = QString("id=1|dph_proc=21|zaklad=%1|zakladcz=%1|dph=%2|dphcz=%2")
                                .arg(base.toString(), (base * 0.21_d).toString());
        storeDocument(firm.context, kinds::fa_vydane,
                      make(kinds::fa_vydane, "doklad=FV|" + head + total, {row + total}));
    }

    // The bank row names the invoice in parovano, by series and number, and may cover part of it.
    void pay(const QString& cislo, const QString& date, const QString& amount)
    {
        storeDocument(firm.context, kinds::banka,
                      make(kinds::banka, "doklad=B|k_d=K|datum=" + date,
                           {QString("id=1|parovano=YFV %1|celkem=%2|celkemcz=%2").arg(cislo, amount)}));
    }

    /// The lines of the first page that begin with one of the texts.
    QStringList print(const QString& name, const PrintParameters& parameters, const QString& beginnings)
    {
        // A name that is not offered gives the index past the end, and at() throws.
        const std::vector<Printout> offered = Catalogue().offeredFor("FakturyVydane", firm.context);
        PrintJob job{.printout =
                         offered.at(std::ranges::find(offered, name, &Printout::text) - offered.begin())};
        job.data.list = documentView(kinds::fa_vydane, {f::zakladcz, f::dphcz}).read(firm.db());
        job.parameters = parameters;
        return linesOf(run(job).front()).filter(QRegularExpression("^(" + beginnings + ")"));
    }
};

// On 31 March the first invoice has 21 of its 121 paid, so 100 is open, 10 days after it was due
// on the 21st. The second is paid in full and the fourth is issued a day later, so both are
// missing. The third is not due yet and shows no days and no overdue amount. The totals are 121 +
// 363 = 484, less 21 paid leaves 463.
TEST_F(PrintedInvoiceLists, UnpaidAreThoseOpenOnThatDay)
{
    invoice("druh=F|odberatel=1|vystaveno=2025-12-01|splatnost=2026-03-21", 100);
    pay("12500001", "2026-03-31", "21");
    pay("12500001", "2026-04-01", "100");
    invoice("druh=F|odberatel=1|vystaveno=2026-01-05|splatnost=2026-01-19", 200);
    pay("12600001", "2026-02-01", "242");
    invoice("druh=F|odberatel=2|vystaveno=2026-03-31|splatnost=2026-04-14", 300);
    invoice("druh=F|odberatel=2|vystaveno=2026-04-01|splatnost=2026-04-15", 400);

    PrintParameters day{.do_ = QDate(2026, 3, 31)};
    EXPECT_THAT(print("Neuhrazené faktury ke dni", day, "FV|Celkem\\|"),
                ElementsAre("FV 125 00001|Faktura|01.12.2025|21.03.2026|10|121,00|21,00|100,00|100,00",
                            "FV 126 00002|Faktura|31.03.2026|14.04.2026|363,00|363,00",
                            "Celkem|484,00|21,00|463,00|100,00"));
    // The same day narrowed to customer 2, whose name must then be the one left.
    day.firma = 2;
    EXPECT_THAT(print("Neuhrazené faktury ke dni", day, "Alfa|Beta"), ElementsAre("Beta"));
}

// The invoice of 28 February lies outside, while those on the first and last day of March count.
// The series adds up 200 + 300 = 500, but the tax line has 200 and 42, because the other invoice
// is an advance (druh=Z).
TEST_F(PrintedInvoiceLists, BookTakesThePeriodAndLeavesAdvancesOutOfTheVat)
{
    invoice("druh=F|odberatel=1|vystaveno=2026-02-28", 100);
    invoice("druh=F|odberatel=1|vystaveno=2026-03-01", 200);
    invoice("druh=Z|odberatel=2|vystaveno=2026-03-31", 300);

    EXPECT_THAT(print("Kniha vydaných faktur", {QDate(2026, 3, 1), QDate(2026, 3, 31)}, "Celkem za|21 %"),
                ElementsAre("Celkem za řadu FV|500,00|105,00|605,00|605,00", "21 %|200,00|42,00"));
}

} // namespace
} // namespace zepo
