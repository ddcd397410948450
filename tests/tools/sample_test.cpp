#include "core/open_firm.h"
#include "tests/support/test_firm.h"
#include "tools/sample/sample_firms.h"

namespace zepo {
namespace {

QList<Value> contents(Database& db)
{
    QList<Value> values;
    for (const Record& table :
         db.rows("SELECT name AS nazev FROM sqlite_schema WHERE type = 'table' ORDER BY name")) {
        for (const Record& row : db.rows("SELECT * FROM " + table[f::nazev]))
            values << row.values();
    }
    return values;
}

TEST(Sample, IsTheSameEveryTime)
{
    for (const auto mode : {TestFirm::DoubleEntry, TestFirm::TaxRecords}) {
        TestFirm first(mode);
        TestFirm second(mode);
        fillSample(first.context, 20);
        fillSample(second.context, 20);
        EXPECT_TRUE(contents(first.db()) == contents(second.db()));
    }
}

TEST(Sample, BothFirmsHaveSoundBooks)
{
    Workstation station;
    for (const FirmEntry& firm : createSampleFirms(station.context, 40)) {
        SCOPED_TRACE(firm.name.toStdString());
        attachFirm(station.context, firm);
        EXPECT_GT(station.count(t::fa_vydane_m, "zustatek = 0"), 0);
        EXPECT_GT(station.count(t::fa_vydane_m, "zustatek = celkem"), 0);
        EXPECT_EQ(station.count(t::fa_prijate_m, "druh = 'F' AND zustatek < 0"), 0);
        // Final invoices deduct advances, so every advance has been paid.
        EXPECT_GT(station.count(t::fa_vydane_m, "druh = 'Z'"), 0);
        EXPECT_EQ(station.count(t::fa_vydane_m, "druh = 'Z' AND zustatek <> 0"), 0);
        EXPECT_EQ(station.count(t::denik, "dal LIKE '324%'") > 1, firm.mode == u"PÚ");
        EXPECT_EQ(station.db().scalar<qint64>("SELECT coalesce(sum(CASE WHEN dal LIKE '324%' THEN castkacz "
                                              "ELSE -castkacz END), 0) FROM denik "
                                              "WHERE madati LIKE '324%' OR dal LIKE '324%'"),
                  0)
            << "received advances balance once the advance is deducted";
        EXPECT_EQ(
            station.count(t::denik,
                          "madati NOT IN (SELECT ucet FROM osnova) OR dal NOT IN (SELECT ucet FROM osnova)"),
            0);
        EXPECT_EQ(station.count(t::denik_r, "analytika NOT IN (SELECT zkratka FROM analytika)"), 0);
        EXPECT_EQ(station.count(t::denik) > 0, firm.mode == u"PÚ");
    }
}

} // namespace
} // namespace zepo
