/*
 * Checks how accounting statements are computed from formulas, laid out in column groups and read
 * from exchange files. The fixture turns short text specs into rows and columns, runs
 * computeStatement over journal entries that the test has booked, and compares the visible rows as
 * "row|value|value" strings. Amounts are chosen so that a wrong sum tells which entry was missed
 * or counted twice. The parameterized suite at the end runs the shipped statements against a whole
 * chart of accounts, once per kind of firm, and checks them by accounting identities in place of
 * fixed figures.
 */
#include "platform/cabinet.h"
#include "platform/shipped.h"
#include "report/statements/exchange_file.h"
#include "report/statements/print_vypocet.h"
#include "tests/support/books.h"

#include <QFileInfo>

namespace zepo {
namespace {

// Keeps the order of the strings, which matters to compute(): it numbers the columns by their
// position.
Records lines(const QStringList& values)
{
    Records records;
    for (const QString& line : values)
        records.push_back(make(t::sestavy, line));
    return records;
}

// compute() leaves its columns in m_columns and shown() reads the values through them, so a result
// has to be shown before the next compute() replaces the columns.
class Statements : public testing::Test, public Books {
protected:
    using Books::Books;

    Vypocet compute(const Records& rows, const QStringList& columns)
    {
        m_columns = lines(columns);
        // Numbered from 1 after parsing, so a spec here need not give sloupec; a number it did
        // give would be overwritten.
        for (qint64 number = 0; Record & column : m_columns)
            column.set(f::sloupec, ++number);
        return computeStatement(context, {.radky = rows, .sloupce = m_columns}, selection);
    }

    /// "radek|value|value…" of the rows that are shown.
    QStringList shown(const Vypocet& result) const
    {
        std::vector<AnyField> fields{f::radek};
        for (const Record& column : m_columns)
            fields.push_back(valueField(column));
        return show(result.rows, fields);
    }

    // Runs the formula as the single row 1 and cuts off the "1|" in front, so "1|321|1" comes back
    // as "321|1". A result without rows gives an empty string, since value(0) has a default.
    QString valuesOf(const QString& formula, const QStringList& columns)
    {
        return shown(compute(lines({"radek=1|vzorec=" + formula}), columns)).value(0).mid(2);
    }

    // A test may change the selection freely: googletest builds a new fixture for each test.
    StatementSelection selection{.from = QDate(2026, 1, 1), .to = QDate(2026, 12, 31)};

private:
    Records m_columns;
};

TEST_F(Statements, TellOpeningBalancesFromTurnoverAndLeaveOutTheClosing)
{
    // The entries with modul=_ on the first and last day of a year open and close it; those with
    // modul=P are ordinary turnover. Both kinds fall on 2026-01-01, so the date alone cannot tell
    // the opening 1000 from the turnover 200.
    for (const char* line : {"datum=2025-01-01|modul=_|madati=211010|castkacz=7",
                             "datum=2025-06-01|modul=P|madati=211010|castkacz=993",
                             "datum=2025-12-31|modul=_|dal=211010|castkacz=1000",
                             "datum=2026-01-01|modul=_|madati=211010|castkacz=1000",
                             "datum=2026-01-01|modul=P|madati=211010|castkacz=200",
                             "datum=2026-02-01|modul=P|dal=211010|castkacz=30",
                             "datum=2026-12-31|modul=_|dal=211010|castkacz=1170",
                             "datum=2027-01-01|modul=_|madati=211010|castkacz=1170"})
        add(t::denik, line);
    QStringList columns;
    for (int kind = 0; kind < 9; ++kind)
        columns << "typ=" + QString::number(kind);
    // With obdobi=1 a column looks at the same period one year earlier: the opening 7, and the end
    // balance 7 + 993 = 1000, not the 0 that the closing entry would leave.
    columns << "typ=0|obdobi=1"
            << "typ=6|obdobi=1";

    // Balance, debit and credit in threes: opening 1000, 1000, 0; turnover 200 - 30 = 170, 200,
    // 30; both together 1170, 1200, 30.
    EXPECT_EQ(valuesOf("ú21", columns), "1000|1000|0|170|200|30|1170|1200|30|7|1000");
    // From February the January turnover belongs to the opening: 1000 + 200 = 1200. A year earlier
    // the 993 of June is still to come at the end of February, so both columns of that year give
    // 7.
    selection.from = QDate(2026, 2, 1);
    selection.to = QDate(2026, 2, 28);
    EXPECT_EQ(valuesOf("ú21", columns), "1200|1200|0|-30|0|30|1170|1200|30|7|7");
}

TEST_F(Statements, NarrowColumnsByTheirFiltersAndByTheSelection)
{
    // Each amount has a decimal place of its own, so a sum names its entries: 321 is the first
    // three, 301 the first and the third. The second entry has centre B on the debit side and A on
    // the credit side, which shows whose centre counts for the debited account.
    for (const char* line : {"madati=501010|str_madati=A|zakazka=Z|castkacz=1",
                             "madati=513010|str_madati=B|str_dal=A|castkacz=20", "madati=518010|castkacz=300",
                             "madati=022010|dal=082010|castkacz=4000"})
        add(t::denik, QString("datum=2026-03-01|") + line);
    const QStringList columns{"typ=3", "typ=3|stredisko=A", "typ=3|zakazka=Z", "typ=3|danovy=A",
                              "typ=3|danovy=N"};

    EXPECT_EQ(valuesOf("ú5", columns), "321|1|1|301|20");
    // The debit on 022010 and the credit on 082010 cancel out within ú0; the opravkovy filter
    // separates them into 4000 and -4000.
    EXPECT_EQ(valuesOf("ú0", {"typ=6|opravkovy=N", "typ=6|opravkovy=A", "typ=6|cinnost=H"}), "4000|-4000|0");
    // The centre of the selection takes the place of the column's own: the second column asks for
    // A and still gives the 20 booked on B.
    selection.stredisko = "B";
    EXPECT_EQ(valuesOf("ú5", columns), "20|20|0|0|20");
}

TEST_F(Statements, HideRowsAndRoundLast)
{
    // Row 2 is never printed but still counts in row 1: 1499 + 1499 + 0 = 2998. With tisknout=0 a
    // row is hidden when its value is zero, so row 3 goes and row 4 stays. In row 5 sl is the
    // column number, here 1. Row 7 is 3 * 0.33 = 0.99, although row 6 itself shows 0.3333.
    const Records rows = lines({"radek=1|vzorec=ř2+ř2+ř3", "radek=2|vzorec=1499|tisknout=N",
                                "radek=3|tisknout=0", "radek=4|vzorec=0,4|tisknout=0",
                                "radek=5|vzorec=-1500*sl", "radek=6|vzorec=1/3", "radek=7|vzorec=ř6*3"});
    EXPECT_THAT(shown(compute(rows, {"typ=0"})),
                ElementsAre("1|2998", "4|0.4", "5|-1500", "6|0.3333", "7|0.99"));
    // Rounding comes after the formulas and after the hiding. Row 1 is 2998 / 1000, rounded to 3;
    // from a row 2 already rounded to 1 it would be 2. Row 4 becomes 0 and is still shown. Row 5
    // turns -1.5 into -2.
    selection.rounding = 1000;
    EXPECT_THAT(shown(compute(rows, {"typ=0"})), ElementsAre("1|3", "4|0", "5|-2", "6|0", "7|0"));
}

TEST_F(Statements, NameTheRowThatStopsThem)
{
    // Joins the failure text, empty on success, with the rows that came back, so a case checks
    // both at once.
    const auto outcome = [this](const Records& rows) {
        const Vypocet result = compute(rows, {"typ=3"});
        return result.failure.value_or(Message()).text + " / " + shown(result).join(' ');
    };
    // Row 2 fails only because it refers to row 3, and the message names row 3, where the division
    // is. The rows are still returned, with 0 for the two that failed.
    EXPECT_EQ(outcome(lines({"radek=1|vzorec=5", "radek=2|vzorec=ř3", "radek=3|vzorec=1/0"})),
              "Chyba ve vzorci na řádku č. 3 / 1|5 2|0 3|0");
    // A reference to a missing row is refused even in the branch that iif does not take, and no
    // rows come back. So is a circle: rows 2 and 3 refer to each other, and the message names row
    // 1, from which the circle was reached.
    EXPECT_EQ(outcome(lines({"radek=1|vzorec=iif(1<2;0;ř99)"})), "Odkaz na neexistující řádek č.99 / ");
    EXPECT_EQ(outcome(lines({"radek=1|vzorec=ř2", "radek=2|vzorec=ř3", "radek=3|vzorec=ř2"})),
              "Chyba na řádku č.1 / ");

    // Each row refers to the next and the last holds a plain number, so at depth 59 row 59 is
    // "60". A chain of 59 rows is computed; one of 60 fails like a circle.
    for (const int depth : {59, 60}) {
        QStringList chain;
        for (int row = 1; row <= depth; ++row)
            chain << QString("radek=%1|vzorec=%2%3").arg(row).arg(row < depth ? "ř" : "").arg(row + 1);
        EXPECT_EQ(compute(lines(chain), {"typ=3"}).failure.has_value(), depth == 60);
    }
    // A sum too big for a formula fails its row as the division by zero did, and shows 0.
    add(t::denik, "datum=2026-03-01|dal=602010|castkacz=10000000000");
    EXPECT_EQ(outcome(lines({"radek=1|vzorec=ú6"})), "Chyba ve vzorci na řádku č. 1 / 1|0");
}

TEST_F(Statements, SpreadTheirColumnsEvenlyOverThePages)
{
    // Nine columns at no more than eight a page are split 5 and 4, not 8 and 1. With the formula
    // sl each value is its column number, so the second group starts with S6 and 6, and its fifth
    // place is empty. Row 2 starts a new page in both groups; the page numbers of the second group
    // begin at 2.
    Records columns;
    for (int number = 1; number <= 9; ++number)
        columns.push_back(make(t::sestavy, QString("sloupec=%1|popis=S%1").arg(number)));
    const UserStatement statement{.radky = lines({"radek=1|vzorec=sl", "radek=2|novastrana=A"}),
                                  .sloupce = columns};
    const Records rows = computeStatement(context, statement, selection).rows;

    EXPECT_THAT(show(t_sloupce(rows, columns, 8),
                     {Field<qint64>("grupa"), Field<qint64>("strana"), Field<qint64>("t_sloupcu"),
                      Field<QString>("HeaderA"), Field<Money>("sloupecA"), Field<Money>("sloupecE")}),
                ElementsAre("1|1|5|S1|1|5", "1|2|5|S1|0|0", "2|2|4|S6|6|0", "2|3|4|S6|0|0"));
    // Without columns there are no groups to put the rows in, so nothing comes out.
    EXPECT_THAT(t_sloupce(rows, {}, 8), IsEmpty());
}

TEST_F(Statements, DistrustAnExchangeFile)
{
    const QString path = scratch("x_1.cab");
    // One record of the table as a JSON array. The cases below damage it by replacing text, so the
    // exact spelling matters: a replace() that finds nothing would leave the record valid.
    const QByteArray head = R"([1,0,0,"","Název",0,0,"","","","","","",""])";
    // Writes the archive anew for each case and gives the number of statements read. value()
    // requires that the archive itself could be read: bad contents count as 0 statements, which is
    // not the same as an unreadable file. The stray first member must not disturb the two that are
    // wanted.
    const auto read = [&](const QByteArray& table, const QByteArray& memos) {
        writeCabinet(path,
                     {{"../jiny.txt", "x"}, {"Sestava.dbf", "[" + table + "]"}, {"Sestava.fpt", memos}});
        return readExchangeFile(path).value().size();
    };
    EXPECT_EQ(read(head, R"([["",""]])"), 1u);
    // The memos run parallel to the records, two texts for each: none at all, or numbers in place
    // of texts, drop the statement.
    EXPECT_EQ(read(head, "[]"), 0u);
    EXPECT_EQ(read(head, "[[1,2]]"), 0u);
    EXPECT_EQ(read(head + "," + head, R"([["",""],["",""]])"), 0u);
    EXPECT_EQ(read(QByteArray(head).replace("[1,0,", "[1,99999999999999,"), R"([["",""]])"), 0u);
    // A cell more than the record has, or a text longer than its column, which would be cut.
    EXPECT_EQ(read(QByteArray(head).replace("]", R"(,"navíc"])"), R"([["",""]])"), 0u);
    EXPECT_EQ(read(head, R"([["","",""]])"), 0u);
    // The limit counts characters, not bytes: ŘÁDEK123 has 8 characters but 10 bytes in UTF-8 and
    // passes, while a ninth character is refused.
    EXPECT_EQ(read(QByteArray(head).replace(R"([1,0,0,"",)", R"([1,0,0,"ŘÁDEK123",)"), R"([["",""]])"), 1u);
    EXPECT_EQ(read(QByteArray(head).replace(R"([1,0,0,"",)", R"([1,0,0,"ŘÁDEK1234",)"), R"([["",""]])"), 0u);
    // A NUL, which would make the firm's backups ones that a restore refuses, or half of a surrogate pair,
    // which would be stored as a question mark; a pair whole is a character like any other.
    EXPECT_EQ(read(QByteArray(head).replace("Název", R"(Ná\u0000zev)"), R"([["",""]])"), 0u);
    EXPECT_EQ(read(head, R"([["1\u0000",""]])"), 0u);
    EXPECT_EQ(read(QByteArray(head).replace("Název", R"(Ná\ud800zev)"), R"([["",""]])"), 0u);
    EXPECT_EQ(read(head, R"([["","\udd1e"]])"), 0u);
    EXPECT_EQ(read(QByteArray(head).replace("Název", R"(Ná\ud834\udd1ezev)"), R"([["",""]])"), 1u);
    // Without the memo member the whole file is refused, not read as one with no statements.
    writeCabinet(path, {{"Sestava.dbf", "[]"}});
    EXPECT_FALSE(readExchangeFile(path));
    // Far more than any statement, in blanks that pack into little: it is not unpacked.
    writeCabinet(path, {{"Sestava.dbf", "[" + head + "]" + QByteArray(40 << 20, ' ')},
                        {"Sestava.fpt", R"([["",""]])"}});
    // The 40 MiB of blanks are valid JSON after the array, and the packed file is under 1 MiB, so
    // neither a syntax error nor the size on disk can be the reason for the refusal below.
    EXPECT_LT(QFileInfo(path).size(), 1 << 20);
    EXPECT_FALSE(readExchangeFile(path));
}

class ShippedStatements : public testing::TestWithParam<TestFirm::Mode> {};

/// Every account of the standard chart gets an amount of its own, so one that is missed or counted twice
/// shows.
TEST_P(ShippedStatements, CoverEveryAccountOnce)
{
    Books books(GetParam());
    const bool nonProfit = GetParam() == TestFirm::NonProfit;
    Money result;
    int sign = 1;
    for (const Record& standard : shippedTable("uctovka", {f::ucet, f::druh, f::opravkovy, f::neziskova})) {
        const QString ucet = standard[f::ucet] + "900";
        if (standard[f::neziskova] != nonProfit || !QString("RV").contains(standard[f::druh])
            || ucet == u"963900")
            continue;
        // The sign alternates from account to account, so both debit and credit balances occur:
        // 501900 gives 501900.37 or -501899.63.
        const Money amount = ucet.toInt() * (sign = -sign) + 0.37_d;
        books.db().insert(Record(t::osnova).copyCommon(standard).set(f::ucet, ucet));
        books.db().insert(
            make(t::denik, "datum=2026-03-01|dal=211010").set(f::madati, ucet).set(f::castkacz, amount));
        // The amount is booked on the debit side, so on an account of kind V it lowers the profit.
        // The other kind leaves the result alone.
        result -= standard[f::druh] == u"V" ? amount : 0;
    }

    // The first pass leaves the amounts as they are; the second turns every entry round, so that
    // each account is also tried with the opposite balance. The expected result has to turn with
    // them.
    for (const char* turn : {"castkacz", "-castkacz"}) {
        books.db().exec(QString("UPDATE denik SET castkacz = ") + turn);
        result = turn[0] == '-' ? -result : result;
        const Records heads = statementHeads(books.db());
        ASSERT_EQ(heads.size(), nonProfit ? 5u : 8u);
        for (const Record& head : heads) {
            SCOPED_TRACE(head[f::popis].toStdString());
            const UserStatement statement = nactisestavu(books.context, head[f::sestava]);
            const Vypocet computed =
                computeStatement(books.context, statement, {QDate(2026, 1, 1), QDate(2026, 12, 31)});
            ASSERT_FALSE(computed.failure);
            // Searched from the end, this is the last column of the current year; columns of an
            // earlier period are passed over.
            const Record& lastOfThisYear =
                *std::ranges::find(statement.sloupce.rbegin(), statement.sloupce.rend(), 0,
                                   [](const Record& column) { return column[f::obdobi]; });
            const Field<Money> value = valueField(lastOfThisYear);
            const auto total = [&](const QString& name) {
                return (*std::ranges::find(computed.rows, name,
                                           [](const Record& row) { return row[f::popis]; }))[value];
            };
            // Generated rows list the accounts themselves, and as every entry has a debit and a
            // credit they add up to 0. A balance sheet must have equal sides. In the remaining
            // statements the last row is the profit or loss.
            if (statement.hasGeneratedRows())
                EXPECT_EQ(sum(computed.rows, value), 0);
            else if (head[f::popis].startsWith("Rozvaha"))
                EXPECT_EQ(total("AKTIVA CELKEM"), total("PASIVA CELKEM"));
            else
                EXPECT_EQ(computed.rows.back()[value], result);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Charts, ShippedStatements,
                         testing::Values(TestFirm::DoubleEntry, TestFirm::NonProfit));

TEST(NonProfitStatements, FilterByActivityInPlaceOfAdjustments)
{
    Books books(TestFirm::NonProfit);
    books.db().exec("UPDATE osnova SET cinnost = 'H' WHERE ucet = '501010'");
    books.add(t::denik, "datum=2026-03-01|madati=501010|castkacz=1");
    books.add(t::denik, "datum=2026-03-01|madati=518010|castkacz=20");
    // The 1 on the account marked H and the 20 on the unmarked one are told apart by cinnost. The
    // third column gives 21, both together, so opravkovy does not narrow anything for this kind of
    // firm.
    const Records columns =
        lines({"sloupec=1|typ=3|cinnost=H", "sloupec=2|typ=3|cinnost=N", "sloupec=3|typ=3|opravkovy=A"});
    const Vypocet result =
        computeStatement(books.context, {.radky = lines({"radek=1|vzorec=ú5"}), .sloupce = columns},
                         {QDate(2026, 1, 1), QDate(2026, 12, 31)});
    EXPECT_THAT(show(result.rows, {valueField(columns[0]), valueField(columns[1]), valueField(columns[2])}),
                ElementsAre("1|20|21"));
}

} // namespace
} // namespace zepo
