/*
 * Prints a stock transfer for firms whose address is stored in different ways and checks the line
 * that names the firm. Each case writes its address to the database first, then takes the layout
 * from the catalogue as the form would and searches the text of the first page.
 */
#include "platform/database.h"
#include "schema/tables.h"
#include "tests/report/printing.h"

namespace zepo {
namespace {

struct FirmAddress {
    const char* adresa;
    const char* cislo;
    const char* mesto;
    // The text that exactly one printed line has to contain.
    const char* shown;
};

/// A printed transfer names the firm in short, its street, house number and town on one line.
class PrintedTransfer : public Printing, public testing::WithParamInterface<FirmAddress> {};

TEST_P(PrintedTransfer, JoinsTheFirmsAddressWithoutStrayBlanks)
{
    const FirmAddress& address = GetParam();
    firm.db().exec("UPDATE firma SET adresa = ?, cislo = ?, mesto = ?", QString(address.adresa),
                   QString(address.cislo), QString(address.mesto));
    Record head = Record(t::zbtrans_m)
                      .set(f::doklad, "PR")
                      .set(f::cislo, 12600001)
                      .set(f::datum, QDate(2026, 1, 20))
                      .set(f::text, "Na prodejnu");
    firm.db().insert(head);
    const std::vector<Printout> offered = Catalogue().offeredFor("ZboziTransfery", firm.context);
    const auto transfer = std::ranges::find(offered, QString("Převodka"), &Printout::text);
    // The iterator is dereferenced below, so the test must stop here if the printout is not
    // offered.
    ASSERT_NE(transfer, offered.end());

    const QStringList lines =
        linesOf(run({.printout = *transfer, .data = {.list = {head}, .current = 0}}).at(0));
    EXPECT_TRUE(lines.filter(address.shown).size() == 1) << lines.join('\n').toStdString();
    // An empty house number joined with a plain blank would give "Dlouhá 12 , Praha 1", which this
    // catches.
    EXPECT_TRUE(lines.filter(" ,").isEmpty()) << lines.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(, PrintedTransfer,
                         testing::Values(
                             // The new-firm wizard keeps the house number in the street.
                             FirmAddress{"Dlouhá 12", "", "Praha 1", "Dlouhá 12, Praha 1"},
                             FirmAddress{"Dlouhá", "12", "Praha 1", "Dlouhá 12, Praha 1"},
                             FirmAddress{"Dlouhá 12", "", "", "Dlouhá 12"}));

} // namespace
} // namespace zepo
