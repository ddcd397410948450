/*
 * Types filter texts into a small in-memory database and checks which rows they select. A typed
 * text goes through selected(), which lines it up with the parsed filter rows, has
 * composeCondition turn the whole set into one condition, and runs the view with it. The last test
 * leaves the database aside and feeds parseFilter definitions it has to refuse.
 */
#include "platform/database.h"
#include "programy/framework/filter_condition.h"

#include <gtest/gtest.h>

namespace zepo {
namespace {

constexpr Field<qint64> id{"id"};

// One row for each kind of condition: a text looked up in two columns, a number, an amount, a
// date, an amount on a computed column, fixed choices, a text put into a subquery at the braces,
// and a row with a name alone, which restricts nothing.
const char* const definitions = R"toml(filtr = [
  { pole = "Firma", text = ["d.firma", "d.mesto"] },
  { pole = "Číslo", cislo = "d.id" },
  { pole = "Částka", castka = "d.castka" },
  { pole = "Datum", datum = "d.datum" },
  { pole = "Dvojnásobek", castka = "dvakrat", having = true },
  { pole = "Stav", volby = [["Po splatnosti", "d.id = 1 OR d.id = 2"], ["Vše", ""]] },
  { pole = "Středisko", text = "EXISTS (SELECT 1 FROM radky r WHERE r.id = d.id AND {r.stredisko})" },
  { pole = "Období" },
])toml";

class Filter : public testing::Test {
protected:
    // Amounts are stored as whole ten-thousandths, so 1000000 is matched by a typed 100 and 15000
    // by 1,5. Row 4 has no town and an empty date, and the dates of the others lie on both sides
    // of the first quarter's limits.
    Filter()
    {
        db.execScript(R"(
            CREATE TABLE doklady (id INTEGER, firma TEXT, mesto TEXT, castka INTEGER, datum TEXT);
            INSERT INTO doklady VALUES (1, 'Novák', 'Brno', 1000000, '2008-12-31'),
                                       (2, 'NOVOTNÝ a syn', 'Cheb', 2000000, '2009-01-01'),
                                       (3, 'O''Neil', 'Nový Bor', 15000, '2009-03-31'),
                                       (4, 'Žák', NULL, -50000, ''),
                                       (5, 'Nováková', 'Brno', 0, '2009-04-01');
            CREATE TABLE radky (id INTEGER, stredisko TEXT);
            INSERT INTO radky VALUES (1, 'A'), (1, 'B'), (4, 'B');)");
    }

    /// The ids of the selected rows, such as "125".
    QString selected(const std::map<QString, QString>& typed)
    {
        // composeCondition pairs values with rows by position, so a row nobody typed into still
        // needs its entry, here a null string.
        QStringList values;
        for (const FilterRow& row : rows)
            values << (typed.contains(row.pole) ? typed.at(row.pole) : QString());
        const std::optional<ListCondition> condition = composeCondition(rows, values);
        // A refused text gives no condition at all, which must stay distinct from a valid
        // condition that selects nothing and returns an empty string.
        if (!condition)
            return "invalid";
        QString ids;
        // Each id is a single digit, so the joined string stays unambiguous; the expected strings
        // count on ascending ids.
        for (const Record& row : view.read(db, *condition))
            ids += QString::number(row[id]);
        return ids;
    }

    Database db{":memory:", Database::Mode::Create};
    FilterRows rows = parseFilter(definitions);
    // The composed condition takes the place of {where}. The row marked having refers to the
    // computed column dvakrat.
    View view{"pdoklady", "SELECT d.*, 2 * d.castka AS dvakrat FROM doklady d WHERE {where}", "id"};
};

TEST_F(Filter, ReadsWhatTheUserTypes)
{
    // Some cases need a second look. A text without a star must match the whole value, so row 5 is
    // not found by the name of row 1. Spaces do not count, and an empty alternative between two
    // bars is skipped. A bare -5 is refused as an amount while =-5 is accepted. An open range is
    // refused for amounts, but for dates its end is the empty date, so the condition is valid and
    // selects nothing.
    const struct {
        const char *pole, *value, *ids;
    } cases[]{
        {"Firma", "", "12345"},
        {"Firma", " | ", "12345"},
        {"Firma", "nov*", "1235"},
        {"Firma", "novák", "1"},
        {"Firma", "novotnýas yn", "2"},
        {"Firma", "?ák", "4"},
        {"Firma", "žák||cheb", "24"},
        {"Firma", "o'neil", "3"},
        {"Číslo", "2", "2"},
        {"Číslo", "<2,5", "12"},
        {"Číslo", "2*4", "234"},
        {"Číslo", "#3", "1245"},
        {"Částka", "100..200", "12"},
        {"Částka", "1,5..2,5", "3"},
        {"Částka", ">= 100", "12"},
        {"Částka", "<>0", "1234"},
        {"Částka", "=-5", "4"},
        {"Částka", "-5..0", "45"},
        {"Částka", "-5", "invalid"},
        {"Částka", "100..", "invalid"},
        {"Částka", "sto", "invalid"},
        {"Částka", "=>1", "invalid"},
        {"Částka", ">", "invalid"},
        {"Částka", "1,2,3", "invalid"},
        {"Částka", "99999999999999999999999", "invalid"},
        {"Datum", "1.1.2009..31.3.2009", "23"},
        {"Datum", "1.1.09..31.3.09", "23"},
        {"Datum", ">31.12.2008", "235"},
        {"Datum", "31.3.2009", "3"},
        {"Datum", "1.1.2009..", ""},
        {"Datum", "=", "4"},
        {"Datum", "od1.1.2009", "invalid"},
        {"Dvojnásobek", "400", "2"},
        {"Stav", "Po splatnosti", "12"},
        {"Stav", "Vše", "12345"},
        {"Stav", "Jiný", "invalid"},
        {"Středisko", "b", "14"},
        {"Období", "cokoli", "12345"},
    };
    for (const auto& [pole, value, ids] : cases)
        EXPECT_EQ(selected({{pole, value}}), ids) << pole << ": " << value;
}

TEST_F(Filter, KeepsEachRowsAlternativesTogether)
{
    // The alternatives need brackets around them. Without these, AND would bind before OR and rows
    // 1 and 5 would come through as well.
    EXPECT_EQ(selected({{"Firma", "novák|žák"}, {"Číslo", "4|5"}}), "4");
    EXPECT_EQ(selected({{"Stav", "Po splatnosti"}, {"Firma", "cheb"}}), "2");
    EXPECT_EQ(selected({{"Firma", "brno"}, {"Dvojnásobek", "0|400"}}), "5");
}

TEST_F(Filter, NoTypedValueReachesTheSql)
{
    // The texts carry pieces of SQL or the view's own placeholder. Each must be refused or
    // compared as a plain value, so it may not bring back rows it does not match.
    for (const QString attack :
         {"x') OR 1=1 --", "1;DROP/**/TABLE/**/doklady", "=1)OR(1", "{where}", ":filtr0", "1.1.09'OR'1"}) {
        // The last row is left out because it has no condition: whatever is typed there selects
        // all five ids, which would look like a failure.
        for (qsizetype row = 0; row < std::ssize(rows) - 1; ++row) {
            const QString ids = selected({{rows[row].pole, attack}});
            // A text that is no date is the empty date, which row 4 has.
            EXPECT_TRUE(ids == "invalid" || ids.isEmpty() || (rows[row].pole == "Datum" && ids == "4"))
                << rows[row].pole.toStdString() << ": " << attack.toStdString();
        }
    }
    // An unfiltered reading at the end shows that the table and its five rows outlived the texts
    // above.
    EXPECT_EQ(selected({}), "12345");
}

TEST(FilterFiles, AMisspeltKeyIsNoticed)
{
    // With the key ignored, the row would have a name alone, which is a valid row that filters
    // nothing, so the slip would pass unseen.
    EXPECT_THROW(parseFilter(R"(filtr = [{ pole = "A", txet = "a" }])"), std::logic_error);
    // A flag that is no true or false would be read as false, and a row meant for VAT payers alone shown to
    // everyone; a key beside the list of rows would be read as nothing.
    for (const char* definition : {R"(filtr = [{ pole = "A", text = "a", platce = 1 }])",
                                   R"(filtr = [{ pole = "A", text = "a", having = "true" }])",
                                   "flitr = 1\nfiltr = [{ pole = \"A\", text = \"a\" }]"})
        EXPECT_THROW(parseFilter(definition), std::logic_error) << definition;
    // The same key with a real boolean is accepted, so the refusal above is due to the value 1 and
    // not to the key.
    EXPECT_TRUE(parseFilter(R"(filtr = [{ pole = "A", text = "a", platce = true }])").front().platce);
}

} // namespace
} // namespace zepo
