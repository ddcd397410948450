#include "core/firm_summary.h"
#include "tests/support/test_firm.h"

#include <gmock/gmock.h>

namespace zepo {
namespace {

const QDate today(2026, 6, 15);
const QDate tomorrow = today.addDays(1);

class FirmSummaryTest : public testing::Test {
protected:
    /// Stores a head with a number of its own and returns its key.
    qint64 add(TestFirm& firm, Record head, const QString& series)
    {
        firm.db().insert(head.set(f::doklad, series).set(f::cislo, ++m_number));
        return head[f::spojeni];
    }

private:
    qint64 m_number = 0;
};

TEST_F(FirmSummaryTest, DoubleEntryCountsDocumentsUpToToday)
{
    TestFirm firm;
    const auto addRow = [&](const Table& table, qint64 key, Money amount) {
        firm.db().insert(Record(table).set(f::spojeni, key).set(f::celkemcz, amount));
    };
    for (const auto& [date, direction, amount] :
         {std::tuple{today, "P", 1000}, {today, "V", 300}, {tomorrow, "V", 50}})
        addRow(t::pokladna_r,
               add(firm, Record(t::pokladna_m).set(f::datum, date).set(f::p_v, direction), "P"), amount);
    for (const auto& [direction, amount] : {std::pair{"K", 20}, {"D", 70}})
        addRow(t::banka_r, add(firm, Record(t::banka_m).set(f::datum, today).set(f::k_d, direction), "B"),
               amount);
    for (const QDate date : {today, tomorrow}) {
        add(firm, Record(t::fa_vydane_m).set(f::vystaveno, date).set(f::zustatekcz, 100), "FV");
        add(firm, Record(t::fa_prijate_m).set(f::prijato, date).set(f::zustatekcz, 40), "FP");
    }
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
    EXPECT_EQ(summary.dkp, 31.5_d);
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
    const FirmSummary summary = firmSummary(firm.context);
    EXPECT_EQ(summary.pokladny, 60);
    EXPECT_EQ(summary.banky, 500);
}

} // namespace
} // namespace zepo
