/*
 * Shapes a new firm's starting rows by two flags read once from its record: double-entry books or
 * tax records, and non-profit or not. Template rows are loaded into memory, where needed stripped
 * of the other chart's rows and blanked in the fields of the other bookkeeping mode, and then
 * inserted. Nothing here clears a table or opens a transaction, so a second run would insert the
 * rows again.
 */
#include "core/starting_data.h"

#include "platform/shipped.h"
#include "schema/keys.h"
#include "schema/tables.h"

namespace zepo {
namespace {

// Lives for one seedFirm call and holds references, so the database and the firm's record must
// outlive it.
class Seeder {
public:
    Seeder(Database& db, const Record& firma)
        : m_db(db),
          m_firma(firma),
          m_doubleEntry(firma[f::ucetnictvi] == u"PÚ"),
          m_nonProfit(firma[f::neziskova])
    {}

    void run()
    {
        m_db.insert(Record(t::cisla));
        seedSeries();
        if (m_doubleEntry) {
            insert(rowsOfChart("vzor_predkontace", t::predkontace));
            seedChart();
            seedStatements();
        } else {
            copy(t::analytika);
        }
        seedTemplates();
        seedCurrencies();
        seedBanks();
        for (const Table* table :
             {&t::jednotky, &t::symbol, &t::staty, &t::sazby_dph, &t::odpsaz, &t::nahrady, &t::phm})
            copy(*table);
    }

private:
    void insert(Records rows)
    {
        for (Record& row : rows)
            m_db.insert(row);
    }

    void copy(const Table& table) { insert(shippedTable("vzor_" + table.name(), table)); }

    Records rowsOfChart(const QString& name, const Table& table) const
    {
        // Read as text rather than as a flag, so that an empty value stays distinct from 0: such a
        // row suits both charts and is kept. For a non-profit firm otherChart is "0", so rows with
        // "1" or nothing stay and rows with "0" go.
        constexpr Field<QString> chart{"neziskova"};
        const QString otherChart = m_nonProfit ? "0" : "1";
        // The table is read twice, once for the chart column alone and once for the fields to be
        // stored. Rows are matched by index, so both reads must return the same rows in the same
        // order.
        const Records charts = shippedTable(name, {chart});
        const Records all = shippedTable(name, table);

        Records rows;
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (charts[i][chart] != otherChart)
                rows.push_back(all[i]);
        }
        return rows;
    }

    /// Tax records have no accounts and double-entry books no analytic categories to refer to.
    Records withoutOtherMode(Records rows, const std::vector<AnyField>& accounts,
                             const std::vector<AnyField>& categories) const
    {
        for (Record& row : rows) {
            for (const AnyField& field : m_doubleEntry ? categories : accounts)
                row.setValue(field, "");
        }
        return rows;
    }

    void seedSeries()
    {
        for (Record& series : withoutOtherMode(shippedTable("vzor_doklady", t::druhdokladu), {f::ucet}, {})) {
            series.set(f::cislovat_p, 1).set(f::cislovat_v, 1);
            // Only a series whose code equals the firm's aktivni takes over the firm's bank
            // details. Its shipped description stays when pen_ustav is empty.
            if (series[f::kod] == m_firma[f::aktivni]) {
                series.copy(m_firma, {f::cislo_uctu, f::kod_banky, f::specificky, f::iban, f::swift});
                if (!m_firma[f::pen_ustav].isEmpty())
                    series.set(f::popis, m_firma[f::pen_ustav]);
            }
            m_db.insert(series);
        }
    }

    void seedChart()
    {
        constexpr Field<bool> nova_firma{"nova_firma"};
        const Records uctovka = shippedTable("uctovka", {f::ucet, f::popis, f::druh, f::opravkovy, f::danovy,
                                                         f::saldo, f::neziskova, nova_firma});
        for (const Record& standard : uctovka) {
            // Here neziskova is compared as a flag, so unlike in rowsOfChart no account is shared
            // by both charts.
            if (standard[f::neziskova] != m_nonProfit || !standard[nova_firma])
                continue;
            const auto add = [&](const QString& analytic, const QString& name) {
                // copyCommon runs first so that the number and name set after it win. Standard
                // account 343 with the analytic part 010 is stored as 343010.
                m_db.insert(Record(t::osnova)
                                .copyCommon(standard)
                                .set(f::ucet, standard[f::ucet] + analytic)
                                .set(f::popis, name));
            };
            if (standard[f::ucet] == u"343") {
                add("010", "DPH snížené tuzemsko");
                add("020", "DPH základní tuzemsko");
            } else {
                add("010", standard[f::popis]);
            }
        }
    }

    void seedStatements()
    {
        const auto wanted =
            m_nonProfit ? QList<qint64>{1, 2, 3, 5, 6} : QList<qint64>{1, 2, 3, 4, 7, 8, 9, 10};
        Records rows = shippedTable("vzor_sestavy", t::sestavy);
        std::erase_if(rows, [&](const Record& row) { return !wanted.contains(row[f::sestava]); });
        insert(rows);
    }

    void seedTemplates()
    {
        copy(t::sablony_m);
        // The maximum is read from the table just filled, so the copy has to come first.
        newid(m_db, t::sablony_m, m_db.scalar<qint64>("SELECT max(spojeni) FROM sablony_m"));
        insert(withoutOtherMode(rowsOfChart("vzor_sablony_r", t::sablony_r), {f::predkontac, f::ucet},
                                {f::analytika}));
    }

    void seedCurrencies()
    {
        insert(withoutOtherMode(rowsOfChart("vzor_meny", t::meny),
                                {f::re_zisk, f::re_ztrata, f::ne_zisk, f::ne_ztrata},
                                {f::an_zisk, f::an_ztrata}));
    }

    void seedBanks()
    {
        Records banks = shippedTable("vzor_banky", t::banky);
        std::erase_if(banks, [](const Record& bank) { return bank[f::uzavreno]; });
        insert(banks);
    }

    Database& m_db;
    const Record& m_firma;
    bool m_doubleEntry;
    bool m_nonProfit;
};

} // namespace

void seedFirm(Database& db, const Record& firma)
{
    Seeder(db, firma).run();
}

} // namespace zepo
