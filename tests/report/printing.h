#pragma once

#include "report/print_job.h"
#include "tests/support/test_firm.h"

#include <gtest/gtest.h>

namespace zepo {

/// A firm in which layouts, given as text, are run on the house style.
class Printing : public testing::Test {
protected:
    /// The job of a layout file with this content, over `data`.
    PrintJob jobOf(const QString& layout);
    report::Pages run(const PrintJob& job);
    report::Pages run(const QString& layout) { return run(jobOf(layout)); }
    /// The text of the error that the layout ends in.
    QString errorOf(const QString& layout);

    TestFirm firm;
    PrintData data;
};

/// No page header, no footer, no margins.
inline const QString barePage = "margin = 0\npageheader = []\npagefooter = []\n";

/// The texts of the page from top to bottom, those on one baseline joined with "|".
QStringList linesOf(const report::Page& page);
/// The items that show exactly this text.
std::vector<report::Item> itemsOf(const report::Page& page, const QString& text);
/// What an outside program writes; the test fails when the program does.
QString outputOf(const QString& program, const QStringList& arguments);

} // namespace zepo
