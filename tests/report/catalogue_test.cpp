/*
 * Lays out the catalogue's printouts on sample data for several kinds of books and checks that
 * nothing runs off the paper. SamplePrinter opens the form behind a printout through the registry
 * and takes the print data from it. A second test shows on a small form of its own which entries
 * the printer accepts.
 */
#include "app/subsystems.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/pform.h"
#include "report/file_output.h"
#include "report/myrootlistener.h"
#include "tests/support/test_firm.h"
#include "tools/print/sample_printer.h"
#include "tools/sample/sample_firms.h"

#include <gtest/gtest.h>

namespace zepo {
namespace {

// Allows one unit beyond each edge, so that rounding does not fail a page. Two opposite corners
// are enough for an upright rectangle.
void expectOnPaper(const report::Pages& pages)
{
    for (const report::Page& page : pages) {
        const QRectF paper = QRectF(QPointF(), page.size).adjusted(-1, -1, 1, 1);
        ASSERT_TRUE(std::ranges::all_of(page.items,
                                        [&](const report::Item& item) {
                                            return paper.contains(item.frame.topLeft())
                                                   && paper.contains(item.frame.bottomRight());
                                        }))
            << "something runs off page " << page.number;
    }
}

// With documents at 0 the books stay empty, which tests the printouts without sample data.
struct Books {
    TestFirm::Mode mode;
    int platcedph;
    int documents;
};

class Catalogued : public testing::TestWithParam<Books> {};

TEST_P(Catalogued, EveryPrintoutRunsOnTheDataOfItsForm)
{
    const Catalogue catalogue;
    for (const auto& [path, problem] : catalogue.problems())
        ADD_FAILURE() << problem.toStdString();
    // An empty catalogue would let the loop below pass without testing anything.
    ASSERT_FALSE(catalogue.printouts().empty());

    TestFirm firm(GetParam().mode);
    Context& context = firm.context;
    if (GetParam().documents > 0)
        fillSample(context, GetParam().documents);
    // Changed after the sample documents are made, so the printouts meet documents entered under
    // the firm's initial setting.
    context.oschook.platcedph = GetParam().platcedph;
    FormRegistry registry;
    registerSubsystems(registry);
    SamplePrinter printer(context, registry);

    for (const Printout& printout : catalogue.printouts()) {
        if (!printout.suitsBooks(context) || printout.layoutFor(context).isEmpty())
            continue;
        SCOPED_TRACE((printout.key + ": " + printout.text).toStdString());
        // Caught inside the loop, so that one failing printout is reported under its own trace and
        // the rest still run.
        try {
            MyRootListener listener(context);
            const report::Pages pages = layOut(context, printer.jobOf(printout), listener);
            expectOnPaper(pages);
            // Every page was checked above; writing the first one is enough to exercise the PDF
            // output.
            writePdf(pageRange(pages, 1, 1), firm.scratch("printout.pdf"), PdfKind::Text, {}, listener);
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

class Source : public Pform, public Printable {
public:
    Source(const Opening& opening, Kind kind) : Pform(opening, kind) { setObjectName("Zdroj"); }
    PrintData printData() override { return {.list = m_rows}; }

private:
    // The rows appear only when the form is started, so five records prove that the printer really
    // ran it.
    void started() override { m_rows.resize(5); }

    Records m_rows;
};

TEST(SamplePrinter, ReadsAgendasAndModalFormsAndRefusesAnEntryThatNoFormOffers)
{
    TestFirm firm;
    FormRegistry registry;
    registry.add<Source>("agenda", Pform::Kind::Agenda);
    registry.add<Source>("modal", Pform::Kind::Modal);
    SamplePrinter printer(firm.context, registry);

    for (const char* form : {"agenda", "modal"})
        EXPECT_EQ(printer.jobOf({.formular = {"ZDROJ"}, .form = form}).data.list.size(), 5) << form;
    // The form exists, but its object name is Zdroj, so the entry does not match it. The next
    // entry names a form that is not registered. Letter case does not matter for formular, as
    // ZDROJ is found above.
    EXPECT_THROW(printer.jobOf({.formular = {"AGENDA"}, .form = "agenda"}), Error);
    EXPECT_THROW(printer.jobOf({.formular = {"ZDROJ"}, .form = "zdroj"}), Error);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, Catalogued,
                         testing::Values(Books{TestFirm::DoubleEntry, 2, 30},
                                         Books{TestFirm::TaxRecords, 3, 30},
                                         Books{TestFirm::DoubleEntry, 1, 10},
                                         Books{TestFirm::TaxRecords, 1, 10},
                                         Books{TestFirm::NonProfit, 2, 0}));

} // namespace
} // namespace zepo
