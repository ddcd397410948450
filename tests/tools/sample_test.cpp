#include "core/backup.h"
#include "core/open_firm.h"
#include "core/pairing.h"
#include "core/rebuild.h"
#include "core/restore.h"
#include "programy/closings/year_end.h"
#include "schema/builder.h"
#include "tests/support/test_firm.h"
#include "tools/sample/sample.h"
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
        // The return deducts an instalment's VAT, so its payment in the cash journal carries that VAT
        // apart, as the entry splits it, and only the base is an expense.
        const auto vatOf = [&](const QString& sql) { return station.db().scalar<Money>(sql); };
        const Money paidVat =
            vatOf("SELECT coalesce(sum(r.dph), 0) FROM denik_m m JOIN denik_r r USING (spojeni) "
                  "WHERE m.parovano LIKE 'X%'");
        EXPECT_EQ(paidVat, vatOf("SELECT coalesce(sum(l.dphcz), 0) FROM leasing_r l JOIN denik_m m "
                                 "ON m.variabilni = l.variabilni AND m.parovano LIKE 'X%'"));
        EXPECT_EQ(paidVat > 0, firm.mode == u"JÚ");

        // Each series is numbered in the order of its dates; the cash desk numbers receipts and payments
        // apart.
        const std::pair<const Table*, QString> series[] = {
            {&t::fa_vydane_m, "vystaveno"}, {&t::fa_prijate_m, "prijato"}, {&t::banka_m, "datum"},
            {&t::pokladna_m, "datum"},      {&t::interni_m, "datum"},      {&t::denik_m, "datum"}};
        for (const auto& [table, date] : series) {
            const QString same = table == &t::denik_m      ? " AND a.modul = b.modul AND a.p_v = b.p_v"
                                 : table == &t::pokladna_m ? " AND a.p_v = b.p_v"
                                                           : "";
            EXPECT_EQ(station.db().scalar<qint64>(
                          QString("SELECT count(*) FROM %1 a JOIN %1 b ON a.doklad = b.doklad AND a.cislo < "
                                  "b.cislo AND a.%2 > b.%2")
                              .arg(table->name(), date)
                          + same),
                      0)
                << table->name().toStdString();
        }
        // Every delivery note is invoiced.
        for (const Record& note : station.db().select(t::dodaci_m, "1"))
            EXPECT_EQ(station.count(t::fa_vydane_m, "dodaci = '" + documentNumber(note) + "'"), 1);
        EXPECT_GT(station.count(t::dodaci_m), 0);
    }
}

/// Debit less credit of the accounts that begin so.
Money balance(Database& db, const QString& prefix)
{
    return db.scalar<Money>("SELECT coalesce(sum(CASE WHEN madati LIKE ?1 THEN castkacz ELSE 0 END) - "
                            "sum(CASE WHEN dal LIKE ?1 THEN castkacz ELSE 0 END), 0) FROM denik",
                            prefix + "%");
}

TEST(Sample, DoubleEntryBooksHoldTheAssetCardsAsTheProgramPostsThem)
{
    Workstation station;
    attachFirm(station.context, createSampleFirm(station.context, "PÚ", 40));
    Database& db = station.db();

    otevriObdobi(station.context, sampleStart.year());
    // The hall 2 450 000 + 380 000, the saw 214 500, the machine 1 185 000 and the server 96 480.50; the
    // van was sold. Each bill on 042 has been put into use, and the opening balances close on 701.
    EXPECT_EQ(balance(db, "02"), 4'325'980.50_d);
    EXPECT_EQ(balance(db, "042"), 0);
    EXPECT_EQ(balance(db, "701"), 0);
    // The opening balances are those of the year's opening, so the year's own entries balance.
    EXPECT_FALSE(imbalance(station.context, kindTotals(station.context)).has_value());
    // What was written off before the books began: the hall 34 300 in 2018, 83 300 a year until the
    // improvement and 96 220 after it, the saw 23 595 in 2024 and nothing in its year of interruption.
    // The year 2026 is written off on 31 December, after the sample's last day.
    EXPECT_EQ(balance(db, "08"), -(34'300 + 5 * 83'300 + 2 * 96'220 + 23'595));
    // The van bought for 689 900 in group Z2: 137 980, 220 768 and 165 576 by 2025, half of 110 384 in
    // the year of its sale, and the other 110 384 left as its residual value.
    EXPECT_EQ(balance(db, "551"), 55'192);
    EXPECT_EQ(balance(db, "541"), 110'384);
    EXPECT_EQ(balance(db, "641"), -320'000);
    // The wages of the sample's four months are booked, and paid out with their insurance and tax
    // advance in the month after.
    EXPECT_EQ(station.count(t::interni_m, "popis LIKE 'Mzdy za %'"), 4);
    for (const char* payroll : {"331", "336", "342"})
        EXPECT_EQ(balance(db, payroll), 0) << payroll;

    // Every card's page "Doklady" names documents that are in the books.
    EXPECT_EQ(station.count(t::odkazy, "modul IN ('M', 'K') AND dmodul = 'I'"), 6);
    EXPECT_EQ(station.count(t::odkazy, "modul IN ('M', 'K') AND dmodul = 'I' AND dspojeni NOT IN "
                                       "(SELECT spojeni FROM denik WHERE modul IN ('I', '_'))"),
              0);
    EXPECT_EQ(station.count(t::odkazy, "modul IN ('M', 'K') AND dmodul = 'F' AND dspojeni NOT IN "
                                       "(SELECT spojeni FROM fa_prijate_m WHERE zustatek = 0)"),
              0);
    EXPECT_EQ(station.count(t::im_m, "spojeni NOT IN (SELECT spojeni FROM odkazy WHERE modul = 'M')"), 0);

    // The sample is what a rebuild of its documents gives.
    const QString journal = "SELECT doklad, cislo, datum, madati, dal, castkacz, modul, spojeni FROM denik "
                            "ORDER BY modul, spojeni, madati, dal, castkacz";
    const auto lines = [&] {
        QList<Value> values;
        for (const Record& row : db.rows(journal))
            values << row.values();
        return values;
    };
    const QList<Value> before = lines();
    aktDenik(station.context);
    EXPECT_TRUE(lines() == before);
}

TEST(Sample, BothFirmsComeBackWholeFromTheirBackups)
{
    // Every row of the firm but the log and the counters, which a restore writes itself.
    const auto books = [](Database& db) {
        QList<Value> values;
        for (const Table* table : firmTables()) {
            if (table == &t::event || table == &t::cisla)
                continue;
            // The turnovers are written in the order of the journal lines, which a rebuild does not keep.
            const QString order = table == &t::obraty ? "ucet, mesic, uzaverka" : "rowid";
            for (Record record : db.select(*table, "1 ORDER BY " + order)) {
                // The journal is derived again, and its lines are numbered afresh.
                if (table == &t::denik)
                    record.set(f::id, 0);
                values << Value(table->name()) << record.values();
            }
        }
        return values;
    };
    Workstation station;
    for (const FirmEntry& firm : createSampleFirms(station.context)) {
        SCOPED_TRACE(firm.name.toStdString());
        attachFirm(station.context, firm);
        const QList<Value> before = books(station.db());
        const auto backUp = [&](const QString& name) {
            const QString folder = station.scratch(name + ' ' + firm.mode);
            QDir().mkpath(folder);
            EXPECT_TRUE(zalohovat(station.context, folder));
            station.db().exec("UPDATE adresar SET poznamka = 'po záloze'");
            return folder + '/' + listBackups(station.context, folder).back().name;
        };
        const auto restore = [&](const QString& archive) {
            EXPECT_EQ(obnovit(station.context, archive, [](const QString&) {}), RestoreResult::Restored)
                << station.dialogue.last().expanded.toStdString()
                << station.dialogue.last().footer.toStdString();
            EXPECT_TRUE(books(station.db()) == before);
        };
        restore(backUp("zalohy"));

        // The data of the version before the turnovers, with a column that this version no longer has, and
        // an index, a view and a trigger of that version on it, which the program never reads.
        station.db().execScript(
            "DROP TRIGGER obraty_insert; DROP TRIGGER obraty_delete; DROP TRIGGER obraty_update;"
            "DROP TABLE obraty; ALTER TABLE adresar ADD COLUMN telex TEXT;"
            "UPDATE adresar SET telex = '+420 5 1234 5678';"
            "CREATE INDEX adresar_telex ON adresar (telex);"
            "CREATE VIEW dalnopisy AS SELECT nazev, telex FROM adresar;"
            "CREATE TRIGGER adresar_telex AFTER UPDATE OF telex ON adresar BEGIN SELECT 1; END;"
            "UPDATE firma SET verze = '9.15'");
        const QString earlier = backUp("zalohy 9.15");
        station.dialogue.messages.clear();
        station.dialogue.answer(Button::Ano);
        restore(earlier);
        ASSERT_EQ(station.dialogue.messages.size(), 1);
        EXPECT_EQ(station.dialogue.messages[0].footer, "9.15");
        EXPECT_EQ(station.db().scalar<QString>("SELECT verze FROM firma"), dataVersion);
        closeFirm(station.context);
    }
}

} // namespace
} // namespace zepo
