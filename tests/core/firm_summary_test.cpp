/*
 * Checks the figures of a firm's summary as they stand on one fixed day, and that a calculation
 * waiting for a locked database can be stopped. The tests insert documents directly, dated today
 * or tomorrow, and compare firmSummary with sums worked out by hand. Stored balances already
 * include tomorrow's payments, so the summary has to take those back out. The fixture numbers the
 * heads, which lets payments refer to an invoice by its document number.
 */
#include "core/firm_summary.h"
#include "core/pairing.h"
#include "platform/lock_wait.h"
#include "tests/support/test_firm.h"

#include <future>
#include <gmock/gmock.h>

namespace zepo {
namespace {

// firmSummary(context) is given no day, so the expected sums hold only while the context of the
// test firm takes this same date as today.
const QDate today(2026, 6, 15);
const QDate tomorrow = today.addDays(1);

class FirmSummaryTest : public testing::Test {
protected:
    /// Stores a head with a number of its own and returns its key.
    qint64 add(TestFirm& firm, Record head, const QString& series)
    {
        // The insert has to come before the return: the head's key is read from the same record
        // afterwards. One counter serves all series, so no two heads of a test share a number.
        firm.db().insert(head.set(f::doklad, series).set(f::cislo, ++m_number));
        return head[f::spojeni];
    }

private:
    // GoogleTest builds a new fixture object for each test, so numbering starts again at 1 every
    // time.
    qint64 m_number = 0;
};

TEST_F(FirmSummaryTest, DoubleEntryCountsDocumentsUpToToday)
{
    TestFirm firm;
    const auto addRow = [&](const Table& table, qint64 key, Money amount) {
        firm.db().insert(Record(table).set(f::spojeni, key).set(f::celkemcz, amount));
    };
    // Cash comes to 1000 in less 300 out, 700; the 50 paid out tomorrow must not lower it.
    for (const auto& [date, direction, amount] :
         {std::tuple{today, "P", 1000}, {today, "V", 300}, {tomorrow, "V", 50}})
        addRow(t::pokladna_r,
               add(firm, Record(t::pokladna_m).set(f::datum, date).set(f::p_v, direction), "P"), amount);
    // Here K adds to the account and D takes from it: 20 - 70 = -50. A negative balance is
    // reported as it is.
    for (const auto& [direction, amount] : {std::pair{"K", 20}, {"D", 70}})
        addRow(t::banka_r, add(firm, Record(t::banka_m).set(f::datum, today).set(f::k_d, direction), "B"),
               amount);
    for (const QDate date : {today, tomorrow}) {
        add(firm, Record(t::fa_vydane_m).set(f::vystaveno, date).set(f::zustatekcz, 100), "FV");
        add(firm, Record(t::fa_prijate_m).set(f::prijato, date).set(f::zustatekcz, 40), "FP");
    }
    // An empty date means not disposed of. Both items count, 2 * 3 * 10.5 = 63.
    for (const QDate disposed : {QDate(), tomorrow}) {
        add(firm,
            Record(t::dkp)
                .set(f::porizeno, today)
                .set(f::vyrazeno, disposed)
                .set(f::pocet_kusu, 3)
                .set(f::cena_kus, 10.5_d),
            "DM");
    }

    const FirmSummary summary = firmSummary(firm.context);
    EXPECT_EQ(summary.pokladny, 700);
    EXPECT_EQ(summary.banky, -50);
    EXPECT_EQ(summary.pohledavky, 100);
    EXPECT_EQ(summary.zavazky, 40);
    EXPECT_EQ(summary.dkp, 63) << "one is disposed of tomorrow, and is in use today";
}

TEST_F(FirmSummaryTest, PaymentsAndReceiptsOfLaterDaysAreNotYetMade)
{
    TestFirm firm;
    // Each invoice was for 100 Kč; its balance is what all its payments have left, later ones included.
    const auto invoice = [&](const Table& table, const Field<QDate>& date, QDate day, const QString& series,
                             Money open, const QString& mena = "") {
        Record head(table);
        head.set(date, day).set(f::celkemcz, 100).set(f::zustatekcz, open).set(f::mena, mena);
        const qint64 key = add(firm, head, series);
        // This builds the text that parovano holds in a payment: a letter for the kind of invoice,
        // then its number. The head is read back from the database because add() received only a
        // copy of it.
        return QString(&table == &t::fa_vydane_m ? "Y" : "F")
               + documentNumber(*firm.db().find(table, "spojeni = ?", key));
    };
    // Payables: the first invoice keeps its 70, since its payment of 30 was made today. The second
    // gets 58 + 2 back on top of 40, which makes 100 again.
    const QString paidToday = invoice(t::fa_prijate_m, f::prijato, today, "FP", 70);
    const QString paidTomorrow = invoice(t::fa_prijate_m, f::prijato, today, "FP", 40);
    // A refund works the other way round. Paying 25 back raised the balance to 125, so taking
    // tomorrow's refund out leaves 100.
    const QString refundedTomorrow = invoice(t::fa_vydane_m, f::vystaveno, today, "FV", 125);
    const QString inEuros = invoice(t::fa_vydane_m, f::vystaveno, today, "FV", 100, "EUR");
    const QString issuedTomorrow = invoice(t::fa_vydane_m, f::vystaveno, tomorrow, "FV", 0);
    const auto pay = [&](QDate day, const char* direction, const QString& parovano, Money amount,
                         Money difference = 0) {
        const qint64 key =
            add(firm, Record(t::banka_m).set(f::datum, day).set(f::k_d, direction).set(f::mena, ""), "B");
        firm.db().insert(Record(t::banka_r)
                             .set(f::spojeni, key)
                             .set(f::parovano, parovano)
                             .set(f::celkemcz, amount)
                             .set(f::rozdilkurz, difference));
    };
    pay(today, "D", paidToday, 30);
    pay(tomorrow, "D", paidTomorrow, 58, 2);
    pay(tomorrow, "D", refundedTomorrow, 25);
    // The invoice itself is dated tomorrow, so neither its balance nor this payment may count.
    // Undoing the payment alone would wrongly add 100 to the receivables.
    pay(tomorrow, "K", issuedTomorrow, 100);
    // An internal row in crowns pays nothing of a document in euros.
    const qint64 internal = add(firm, Record(t::interni_m).set(f::datum, tomorrow), "ID");
    firm.db().insert(
        Record(t::interni_r).set(f::spojeni, internal).set(f::parovano, inEuros).set(f::castkacz, 100));

    // Goods: 2 in at 10 today, 3 in at 20 tomorrow; the card counts all five, 80 Kč.
    firm.db().insert(Record(t::zbozi).set(f::cislo_text, "A").set(f::cca_porizeni, 80));
    // Card B has no movements and keeps its own 7. For card A tomorrow's 3 * 20 is taken off 80,
    // which leaves 20.
    firm.db().insert(Record(t::zbozi).set(f::cislo_text, "B").set(f::cca_porizeni, 7));
    for (const auto& [day, quantity, price] : {std::tuple{today, 2, 10}, {tomorrow, 3, 20}}) {
        firm.db().insert(Record(t::zbozi_polozky)
                             .set(f::zbozi, "A")
                             .set(f::datum, day)
                             .set(f::mnozstvi, quantity)
                             .set(f::kusova, price));
    }

    const FirmSummary summary = firmSummary(firm.context);
    EXPECT_EQ(summary.banky, -30) << "only today's payment has left the account";
    EXPECT_EQ(summary.zavazky, 70 + 100);
    EXPECT_EQ(summary.pohledavky, 100 + 100) << "tomorrow's refund has not been paid out yet";
    EXPECT_EQ(summary.zbozi, 20 + 7);
}

TEST_F(FirmSummaryTest, TaxRecordsSplitTheCashJournalByKind)
{
    TestFirm firm(TestFirm::TaxRecords);
    for (const auto& [kind, direction, amount] :
         {std::tuple{"B", "P", 500}, {"P", "P", 90}, {"P", "V", 30}, {"I", "V", 7}}) {
        add(firm,
            Record(t::denik_m)
                .set(f::datum, today)
                .set(f::modul, kind)
                .set(f::p_v, direction)
                .set(f::celkemcz, amount),
            "P");
    }
    // A received invoice of today, paid in full in cash tomorrow.
    const qint64 invoice =
        add(firm, Record(t::fa_prijate_m).set(f::prijato, today).set(f::celkemcz, 50).set(f::zustatekcz, 0),
            "FP");
    // This journal entry carries the reference to the invoice itself. Its 50 is added back to the
    // stored balance of 0, and the cash stays at 60.
    add(firm,
        Record(t::denik_m)
            .set(f::datum, tomorrow)
            .set(f::modul, "P")
            .set(f::p_v, "V")
            .set(f::celkemcz, 50)
            .set(f::parovano, "F" + documentNumber(*firm.db().find(t::fa_prijate_m, "spojeni = ?", invoice))),
        "P");
    const FirmSummary summary = firmSummary(firm.context);
    EXPECT_EQ(summary.pokladny, 60);
    EXPECT_EQ(summary.banky, 500);
    EXPECT_EQ(summary.zavazky, 50);
}

TEST(FirmSummaryStop, EndsAWaitForAFileThatAnotherProgramHolds)
{
    TestFirm firm;
    // Another workstation's long save holds the file; the figures wait for it as everything else does.
    Database other(firm.db().path());
    // EXCLUSIVE takes the lock at once instead of at the first write, so the file is already held
    // when the calculation starts.
    other.execScript("BEGIN EXCLUSIVE");
    const auto patience = LockWait::patience();
    // The patience has to be much longer than the waits below, or running out of it could be
    // mistaken for a reaction to the stop.
    LockWait::setPatience(std::chrono::seconds(20));
    // Declared before the future, so it is destroyed after it. The destructor of a future from
    // std::async waits for the task, so the old patience returns only when the thread has
    // finished, even if an ASSERT leaves the test early.
    const auto restored = qScopeGuard([&] { LockWait::setPatience(patience); });

    std::atomic<bool> stop = false;
    auto adding =
        std::async(std::launch::async, [&] { return firmSummary(firm.db().path(), today, true, stop); });
    // A timeout is the wanted result here: it shows that the calculation is still under way and
    // has not ended before the stop is set.
    ASSERT_EQ(adding.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    // A form that opens waits for the stop: the figures let go at once, not after the patience.
    stop = true;
    ASSERT_EQ(adding.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    // get() throws the exception of the worker thread again in this one. The lock is released only
    // afterwards, so its release cannot be what ended the wait.
    EXPECT_THROW(adding.get(), Error);
    other.execScript("ROLLBACK");
}

} // namespace
} // namespace zepo
