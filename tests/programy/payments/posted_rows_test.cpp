#include "core/document_store.h"
#include "programy/documents/series_balances.h"
#include "programy/payments/posted_rows.h"
#include "programy/payments/row_mark.h"
#include "tests/support/books.h"
#include "tests/support/test_firm.h"

namespace zepo {
namespace {

using testing::Each;

/// A decoded statement row of 10.06.2026, unless another day is given.
Record statementRow(Money amount, const QString& symbol, int day = 10)
{
    return Record()
        .put(f::prikaz, mark::none)
        .put(f::datum, QDate(2026, 6, day))
        .put(f::kredit, amount > 0 ? amount : Money())
        .put(f::debet, amount < 0 ? -amount : Money())
        .put(f::castka, amount)
        .put(f::variabilni, symbol);
}

/// The same movements, and some that differ from them in one thing each.
Records statement()
{
    return {
        statementRow(1210, "12600001"), // paid an invoice whose rows hold two rates of VAT
        statementRow(500, "77"),
        statementRow(500, "77"), // a second payment, which the books do not hold yet
        statementRow(-99, "78"),
        statementRow(99, "78"),       // the other direction
        statementRow(500, "77", 11),  // another day
        statementRow(500.01_d, "77"), // another amount
        statementRow(500, "78"),      // another symbol
        statementRow(-99, " 78 "),    // blanks around the symbol are none
        statementRow(-99, "78"),      // a second payment again
    };
}

QString nameOf(const DocumentData& document)
{
    return document.head[f::doklad] + ' ' + QString::number(document.head[f::cislo]);
}

TEST(PostedRows, AreFoundInTheBankDocumentsOfTheSeries)
{
    TestFirm firm;
    Context& context = firm.context;
    firm.db().insert(make(t::druhdokladu, "modul=B|kod=B2|popis=Jiný účet|ucet=221010"));
    const auto bank = [&](const QString& head, const QStringList& rows) {
        return storeDocument(context, kinds::banka,
                             make(kinds::banka, head + "|ucet=221010|popis=Výpis", rows));
    };
    const DocumentData credits =
        bank("doklad=B|datum=2026-06-10|k_d=K",
             {"id=1|popis=FV|zaklad=1000|celkem=1000|variabilni=FV 12600001|parovano=YFV 12600001",
              "id=2|popis=FV|zaklad=210|celkem=210|variabilni=FV 12600001|parovano=YFV 12600001",
              "id=3|popis=Platba|zaklad=500|celkem=500|variabilni=77"});
    const DocumentData debits =
        bank("doklad=B|datum=2026-06-10|k_d=D", {"id=1|popis=Poplatek|zaklad=99|celkem=99|variabilni=78"});
    const DocumentData other =
        bank("doklad=B2|datum=2026-06-10|k_d=K", {"id=1|popis=Platba|zaklad=500|celkem=500|variabilni=77"});
    const QString first = nameOf(credits);
    const QString second = nameOf(debits);
    ASSERT_EQ(QStringList({first, second}), QStringList({"B 12600001", "B 12600002"}));

    EXPECT_THAT(postedIn(context, "B", statement()),
                ElementsAre(first, first, "", second, "", "", "", "", "", ""));
    EXPECT_THAT(postedIn(context, "B2", statement()),
                ElementsAre("", nameOf(other), "", "", "", "", "", "", "", ""));
    EXPECT_THAT(postedIn(context, "", statement()), Each(QString()));

    // Another series gives back the mark of the rows that it does not hold.
    Records rows = statement();
    rows[6].set(f::prikaz, mark::chosen);
    markPosted(context, "B", rows);
    EXPECT_THAT(show(rows, {f::prikaz}), ElementsAre("2", "2", "0", "2", "0", "0", "1", "0", "0", "0"));
    EXPECT_EQ(rows[3][f::zauctovany_doklad], second);
    markPosted(context, "B2", rows);
    EXPECT_THAT(show(rows, {f::prikaz}), ElementsAre("0", "2", "0", "0", "0", "0", "1", "0", "0", "0"));
}

TEST(PostedRows, AreFoundInTheBankEntriesOfTheCashJournal)
{
    TestFirm firm(TestFirm::TaxRecords);
    Context& context = firm.context;
    const auto entry = [&](const QString& head, const QStringList& rows) {
        return storeDocument(context, kinds::denik, make(kinds::denik, head + "|text=Výpis", rows));
    };
    // An entry that pays an invoice is one movement, however its rows split it; one that pays nothing has a
    // movement in each row.
    const DocumentData paying =
        entry("modul=B|doklad=B|datum=2026-06-10|p_v=P|celkem=1210|variabilni=12600001|parovano=YFV 12600001",
              {"id=1|text=FV|zaklad=1000|celkem=1000|analytika=PTRZBY",
               "id=2|text=FV|zaklad=210|celkem=210|analytika=PTRZBY"});
    const DocumentData unpaired = entry("modul=B|doklad=B|datum=2026-06-10|p_v=P|celkem=1000|variabilni=77",
                                        {"id=1|text=Platba|zaklad=500|celkem=500|analytika=PTRZBY",
                                         "id=2|text=Platba|zaklad=500|celkem=500|analytika=PTRZBY"});
    const DocumentData fee = entry("modul=B|doklad=B|datum=2026-06-10|p_v=V|celkem=99|variabilni=78",
                                   {"id=1|text=Poplatek|zaklad=99|celkem=99|analytika=VMATERIAL"});
    // Cash of the same series code is no bank.
    entry("modul=P|doklad=P|datum=2026-06-10|p_v=V|celkem=99|variabilni=78",
          {"id=1|text=Hotově|zaklad=99|celkem=99|analytika=VMATERIAL"});

    const QString first = nameOf(paying);
    const QString second = nameOf(unpaired);
    const QString third = nameOf(fee);
    ASSERT_EQ(QStringList({first, second, third}).removeDuplicates(), 0);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_THAT(postedIn(context, "B", statement()),
                ElementsAre(first, second, second, third, "", "", "", "", "", ""));
    EXPECT_THAT(postedIn(context, "P", statement()), Each(QString()));
}

} // namespace
} // namespace zepo
