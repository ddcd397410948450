/*
 * Takes an invoice through entry, copying, editing, printing and deletion from the keyboard, and
 * after each change of the data compares the open balances, the journal and the stock with the
 * number of chairs invoiced so far. One scenario runs for each combination of direction,
 * bookkeeping and VAT, and the fixture turns these into settings and expected sums. The steps
 * build on one another, so their order matters.
 */
#include "programy/framework/grid.h"
#include "report/print_settings.h"
#include "tests/programy/invoices/invoicing.h"
#include "tests/support/books.h"
#include "tests/support/program.h"

#include <QProcess>
#include <QTemporaryDir>

namespace zepo {
namespace {

using namespace invoicing;

struct Case {
    bool issued;
    bool doubleEntry;
    bool payer;
};

/// An invoice for chairs from its entry to its deletion, with nothing but keys.
class InvoiceLife : public testing::TestWithParam<Case>, public Program {
protected:
    // Discounts are cleared and the purchase price is set equal to the sale price, so a chair
    // costs 1000 in both directions. Ten chairs are put in stock first, and the event log is
    // emptied afterwards so that it holds just the steps of the test. With dalsinovy off, a save
    // returns to the list.
    InvoiceLife() : Program(GetParam().doubleEntry ? TestFirm::DoubleEntry : TestFirm::TaxRecords)
    {
        addCodeLists(db());
        db().exec("UPDATE adresar SET sleva = 0");
        db().exec("UPDATE zbozi SET nakupni_cena = prod_zaklad");
        storeDocument(
            context, kinds::zbpol,
            make(kinds::zbpol, "doklad=SK|datum=2026-01-02", {"id=1|zbozi=ZIDLE|lokace=HL|mnozstvi=10"}));
        db().exec("DELETE FROM event");
        context.oschook.platcedph = GetParam().payer ? 2 : 1;
        context.oschook.dalsinovy = 0;
        context.oschook.logevent = true;
    }

    /// Tabs on to the control, or to the cell of the rows, and types into it.
    void enter(const QString& name, const QString& text)
    {
        // Gives up after 40 steps, so a control that cannot be reached fails the check below
        // instead of looping for ever. Inside the rows Enter moves from cell to cell, elsewhere
        // Tab does.
        for (int step = 0; step < 40 && place() != name; ++step)
            user.press(user.focused() == "Grid1" ? "Enter" : "Tab");
        ASSERT_EQ(place(), name);
        user.type(text + '\n');
    }
    QString place() const
    {
        return user.focused() == "Grid1" ? user.grid().columns()[user.grid().currentColumn()].field.name()
                                         : user.focused();
    }
    void enterCreditorsTerms()
    {
        enter("variabilni", "77");
        enter("konst_symb", "308");
        enter("splatnost", "30.6.");
    }
    void save()
    {
        user.press("Alt+U");
        ASSERT_EQ(user.formName(), kind.list);
    }

    QString printed()
    {
        // The folder is deleted when this object goes out of scope, so the PDF has to be read
        // before returning. If pdftotext cannot run, the text is empty and the caller's checks
        // fail.
        const QTemporaryDir folder;
        PrintSettings settings = gettisk(firm.settings);
        settings.vystup = PrintSettings::Pdf;
        settings.filename = folder.path();
        settings.zobrazit = false;
        settisk(firm.settings, settings);
        user.press("Ctrl+P Enter");
        QProcess reader;
        reader.start("pdftotext", {user.answer(Button::OK).footer, "-"});
        reader.waitForFinished();
        return QString::fromUtf8(reader.readAllStandardOutput());
    }

    void expectBooksOf(int chairs)
    {
        // The sums cover every invoice in the books, not the last one. Five chairs issued by a VAT
        // payer mean a balance of 5 × 1210 = 6050 and 10 - 5 = 5 chairs in stock; tax records
        // leave the journal at 0.
        const Money total = chairs * (GetParam().payer ? 1210 : 1000);
        EXPECT_EQ(sum(user.grid().rows(), f::zustatek), total);
        EXPECT_EQ(sum(db().select(t::denik, "1"), f::castkacz), GetParam().doubleEntry ? total : 0);
        EXPECT_EQ(sum(db().select(t::zbozi_polozky, "1"), f::mnozstvi),
                  10 + (GetParam().issued ? -chairs : chairs));
    }

    const DocumentKind& kind = GetParam().issued ? kinds::fa_vydane : kinds::fa_prijate;
};

TEST_P(InvoiceLife, BooksFollowEveryStep)
{
    const bool issued = GetParam().issued;
    user.open(kind.list);
    user.press("Ctrl+N");
    enter("doklad", issued ? "fv" : "fp");
    enter(kind.partner->name(), "Nov");
    if (issued) {
        enter("konst_symb", "308");
        enter("forma_uhr", "P");
    } else {
        enterCreditorsTerms();
    }
    enter("zbozi", "zid");
    if (GetParam().doubleEntry)
        enter("predkontac", "zbo");
    enter("mnozstvi", "2");
    save();
    expectBooksOf(2);

    // The copy brings 2 more chairs, 4 in all. A received one needs its creditor's terms typed
    // again, as they belong to one document.
    user.press("Ctrl+K");
    if (!issued)
        enterCreditorsTerms();
    save();
    EXPECT_EQ(user.grid().current()[f::cislo], 12600002);
    expectBooksOf(4);

    // Up goes from the copy to the first invoice. Raising it from 2 to 3 gives 3 + 2 = 5 chairs,
    // and for a payer it prints as 3 × 1210 = 3630.
    user.press("Up Ctrl+E");
    enter("mnozstvi", "3");
    save();
    expectBooksOf(5);
    EXPECT_THAT(printed().toStdString(),
                testing::AllOf(testing::HasSubstr("126 00001"),
                               testing::HasSubstr(GetParam().payer ? "3 630,00" : "3 000,00")));

    // Refusing the deletion must change nothing and log nothing; confirming it removes the 3
    // chairs and leaves the 2 of the copy. Hence a single D at the end of the log.
    user.press("Ctrl+Del");
    user.answer(Button::Ne);
    expectBooksOf(5);
    user.press("Ctrl+Del");
    user.answer(Button::Ano);
    expectBooksOf(2);
    EXPECT_THAT(show(db().select(t::event, "modul = ? ORDER BY rowid", QString(kind.letter)), {f::typ}),
                ElementsAre("N", "N", "E", "D"));
}

std::vector<Case> allCases()
{
    std::vector<Case> cases;
    for (const bool issued : {true, false}) {
        for (const bool doubleEntry : {true, false}) {
            for (const bool payer : {true, false})
                cases.push_back({issued, doubleEntry, payer});
        }
    }
    return cases;
}

std::string nameOf(const testing::TestParamInfo<Case>& info)
{
    // GoogleTest needs unique names made of letters and digits, so the parts are joined without
    // separators, as in IssuedTaxRecordsPayer.
    return std::string(info.param.issued ? "Issued" : "Received")
           + (info.param.doubleEntry ? "DoubleEntry" : "TaxRecords")
           + (info.param.payer ? "Payer" : "NonPayer");
}

INSTANTIATE_TEST_SUITE_P(Invoices, InvoiceLife, testing::ValuesIn(allCases()), nameOf);

} // namespace
} // namespace zepo
