/*
 * Follows payments into the balances of what they pay, mostly as a text of the open amount, the
 * open crowns and the date of the last payment. Saving a payment first takes back what its stored
 * version did and then applies the new one, so many tests save the same document twice. Exchange
 * differences are worked out on that way and written back into the document passed to save().
 * Where a rebuild follows, by aktDenik or prepocetUhrad, it has to reach the same balances from
 * the stored rows alone. Tests that run in both modes put a payment in a bank row or in the head
 * of a cash journal entry.
 */
#include "core/document_store.h"
#include "core/rebuild.h"
#include "core/settlement.h"
#include "core/unpaid.h"
#include "tests/support/books.h"

namespace zepo {
namespace {

const QString invoiceOf1000 = "doklad=FV|odberatel=1|vystaveno=2026-03-01|celkem=1000|celkemcz=1000";
const QString invoiceInEuros =
    "doklad=FV|odberatel=1|vystaveno=2026-03-01|mena=EUR|kurz=25|kurzcz=1|celkem=100|celkemcz=2500";
// K brings money in and D pays it out. Which of them lowers a balance depends on the kind paid: a
// credit lowers an invoice issued and raises one received.
const QString credit = "doklad=B|k_d=K|datum=2026-04-01";
const QString debit = "doklad=B|k_d=D|datum=2026-04-01";
const QString internal = "doklad=ID|modul=I|datum=2026-04-01";
// The key is the letter of the kind, the doklad filled up with blanks to three places and the
// number: Y, "FV " and 12600001. The first document of a series in fresh books gets 12600001, so
// the key can be written down beforehand.
const QString paysInvoice = "parovano=YFV 12600001|";
const QString paysContract = "parovano=XSPL12600001|";

// The same figure goes into both fields, which suits documents in crowns only.
QString amount(int crowns)
{
    return QString("|celkem=%1|celkemcz=%1").arg(crowns);
}

TEST(Settlement, PaymentsLowerAndRefundsRaiseEveryKindOfBalance)
{
    // A credit of 300 and then 100 paid out of the cash box: what customers owe goes 1000, 700,
    // 800, and what the firm owes goes 1000, 1300, 1200.
    const struct {
        const DocumentKind& kind;
        QString head, key, afterCredit, afterDebit;
    } cases[] = {
        {kinds::fa_vydane, "doklad=FV|vystaveno=2026-03-01", "YFV 12600001", "700|700", "800|800"},
        {kinds::ost_pohledavky, "doklad=OP|splatnost=2026-03-01", "OOP 12600001", "700|700", "800|800"},
        {kinds::fa_prijate, "doklad=FP|prijato=2026-03-01", "FFP 12600001", "1300|1300", "1200|1200"},
        {kinds::ost_zavazky, "doklad=OZ|splatnost=2026-03-01", "ZOZ 12600001", "1300|1300", "1200|1200"},
    };
    Books books;
    for (const auto& [kind, head, key, afterCredit, afterDebit] : cases) {
        const DocumentData paid = books.save(kind, head + amount(1000));
        EXPECT_EQ(books.balance(kind, paid), "1000|1000|");
        books.save(kinds::banka, credit, {"parovano=" + key + amount(300)});
        EXPECT_EQ(books.balance(kind, paid), afterCredit + "|2026-04-01");
        books.save(kinds::pokladna, "doklad=P|p_v=V|datum=2026-03-20", {"parovano=" + key + amount(100)});
        // The cash payment is saved later but dated 20 March, so the date stays at the latest
        // payment, 1 April.
        EXPECT_EQ(books.balance(kind, paid), afterDebit + "|2026-04-01");
    }
}

TEST(Settlement, EditingAPaymentFirstTakesBackTheStoredOne)
{
    Books books;
    const DocumentData invoice = books.save(kinds::fa_vydane, invoiceOf1000);
    DocumentData early = books.save(kinds::banka, credit, {paysInvoice + amount(300)});
    // The text names datum twice and the later one holds, as the date in the next balance shows.
    DocumentData late = books.save(kinds::banka, credit + "|datum=2026-05-01", {paysInvoice + amount(100)});

    books.save(kinds::banka, early);
    // Saving the unchanged 300 again must not count it twice: 1000 - 300 - 100 = 600.
    EXPECT_EQ(books.balance(kinds::fa_vydane, invoice), "600|600|2026-05-01");

    change(late.head, "k_d=D|datum=2026-04-15");
    books.save(kinds::banka, late);
    // The stored 100 came in and the edited 100 goes out, so the balance moves by 200. The date
    // falls back to 15 April, which no longer is the 1 May of the stored version.
    EXPECT_EQ(books.balance(kinds::fa_vydane, invoice), "800|800|2026-04-15");

    removeDocument(books.context, kinds::banka, early.head[f::spojeni]);
    EXPECT_EQ(books.balance(kinds::fa_vydane, invoice), "1100|1100|2026-04-15");

    change(late.rows[0], "parovano=");
    books.save(kinds::banka, late);
    // The edited row names no invoice any more, so the one to correct is known only from the
    // stored row. With no payment left the date is empty too.
    EXPECT_EQ(books.balance(kinds::fa_vydane, invoice), "1000|1000|");
}

TEST(Settlement, ForeignInvoiceIsPaidInCrownsOrAtAnotherRate)
{
    Books books;
    const DocumentData invoice = books.save(kinds::fa_vydane, invoiceInEuros);
    books.save(kinds::banka, credit, {paysInvoice + amount(1000)});
    // The 1000 crowns are turned into euros at the invoice's own rate: 1000 / 25 = 40, which
    // leaves 60. The next payment brings 1440 crowns, and its difference of 60 makes them up to
    // the 1500 still open.
    EXPECT_EQ(books.balance(kinds::fa_vydane, invoice), "60|1500|2026-04-01");
    books.save(kinds::banka, credit + "|mena=EUR|kurz=24|kurzcz=1",
               {paysInvoice + "celkem=60|celkemcz=1440|rozdilkurz=60"});
    EXPECT_EQ(books.balance(kinds::fa_vydane, invoice), "0|0|2026-04-01");
}

TEST(Settlement, APaymentIsTakenBackAtItsStoredRate)
{
    Books books;
    const DocumentData invoice = books.save(kinds::fa_vydane, invoiceOf1000);
    DocumentData payment = books.save(kinds::banka, credit + "|mena=EUR|kurz=25|kurzcz=1",
                                      {paysInvoice + "celkem=10|celkemcz=250"});

    // The stored payment took off 250 crowns and that is what has to come back. Taken back at the
    // new rate it would return 300, and the balance would stay at 750 instead of reaching 700.
    change(payment.head, "kurz=30");
    change(payment.rows[0], "celkemcz=300");
    books.save(kinds::banka, payment);
    EXPECT_EQ(books.balance(kinds::fa_vydane, invoice), "700|700|2026-04-01");
}

TEST(Settlement, ADifferenceInTheInvoicesCurrencyFollowsTheRateThatTheInvoiceIsGivenOrCorrected)
{
    Books books;
    // 1 000 EUR that an older version stored without a rate, as if at 1, and their payment by euros at
    // 24,323, whose difference it worked out at that 1: 1 000 - 24 323.
    books.add(t::fa_vydane_m, "spojeni=1|doklad=FV|cislo=12600001|druh=F|odberatel=1|vystaveno=2026-03-01|"
                              "ucet=311010|mena=EUR|kurzcz=1|celkem=1000|celkemcz=1000");
    books.add(t::fa_vydane_r,
              "spojeni=1|id=1|ucet=602010|zaklad=1000|celkem=1000|zakladcz=1000|celkemcz=1000");
    books.add(t::banka_m, "spojeni=1|doklad=BE|cislo=12600001|k_d=K|datum=2026-04-01|ucet=221010|mena=EUR|"
                          "kurz=24.323|kurzcz=1");
    books.add(t::banka_r, "spojeni=1|id=1|" + paysInvoice
                              + "ucet=311010|zaklad=1000|zakladcz=24323|celkem=1000|celkemcz=24323|"
                                "rozdilkurz=-23323|ucet_kurz=663010");
    // The rows above were added straight to the tables, so the journal and the balances do not
    // exist until this rebuild. It keeps the stored difference of -23323 as it is.
    aktDenik(books.context);
    DocumentData invoice = loadDocument(books.db(), kinds::fa_vydane, 1).value();
    DocumentData payment = loadDocument(books.db(), kinds::banka, 1).value();
    const auto differenceLines = [&] {
        return books.list(t::denik, {f::madati, f::dal, f::castkacz}, "popis LIKE '%kurzový rozdíl'");
    };
    ASSERT_THAT(differenceLines(), ElementsAre("663010|311010|-23323"));

    // The invoice is given its rate and then corrected, and the payment is saved again after each. All that
    // was open is paid, so the difference makes the 24 323 crowns up to the invoice's worth: 25 000, then
    // 25 500. Money coming in at a lower rate is a loss.
    for (const auto& [kurz, worth, difference] :
         {std::tuple{"25", "25000", "677"}, {"25.5", "25500", "1177"}}) {
        change(invoice.head, QString("kurz=%1|celkemcz=%2").arg(kurz, worth));
        change(invoice.rows[0], QString("zakladcz=%1|celkemcz=%1").arg(worth));
        books.save(kinds::fa_vydane, invoice);
        books.save(kinds::banka, payment);
        // The save has written the new difference and its account into `payment`. As the sign
        // turns from a gain to a loss, the account changes from 663010 to 563010 and the journal
        // line changes sides.
        EXPECT_EQ(show(payment.rows[0], {f::rozdilkurz, f::ucet_kurz}), QString(difference) + "|563010");
        EXPECT_THAT(differenceLines(), ElementsAre(QString("563010|311010|") + difference));
        EXPECT_EQ(books.balance(kinds::fa_vydane, invoice), "0|0|2026-04-01");
    }

    // The rebuild has to give the same lines, here even in the same order.
    const QStringList journal = books.journal();
    aktDenik(books.context);
    EXPECT_EQ(books.journal(), journal);
    EXPECT_EQ(books.balance(kinds::fa_vydane, invoice), "0|0|2026-04-01");
}

TEST(Settlement, APaymentThatStandsAsStoredKeepsTheHeldDifferenceUnlessItIsWorkedOut)
{
    Books books;
    books.save(kinds::fa_vydane, invoiceInEuros);
    books.save(kinds::fa_vydane, "doklad=FV|odberatel=1|vystaveno=2026-03-02|mena=EUR|kurz=25|kurzcz=1|"
                                 "celkem=50|celkemcz=1250");
    // 60 and 50 EUR at 26 for invoices at 25: by the rates -60 and -50.
    DocumentData payment = books.save(kinds::banka, credit + "|mena=EUR|kurz=26|kurzcz=1",
                                      {paysInvoice + "celkem=60|celkemcz=1560|ucet_kurz=663010",
                                       "parovano=YFV 12600002|celkem=50|celkemcz=1300|ucet_kurz=663010"});
    ASSERT_EQ(show(payment.rows, {f::rozdilkurz}), QStringList({"-60", "-50"}));
    // As the version before kept them typed by hand.
    books.db().exec("UPDATE banka_r SET rozdilkurz = rozdilkurz + 100000");
    aktDenik(books.context);
    const DocumentData stored = books.reload(kinds::banka, payment);
    // Amounts are stored as whole ten-thousandths, so the 100000 added is 10 crowns and -60
    // becomes -50. The rebuild in between has not worked the figures out again.
    ASSERT_EQ(show(stored.rows, {f::rozdilkurz}), QStringList({"-50", "-40"}));

    // With the same document as both the edited and the stored one, no row counts as changed, so
    // each held figure is set against the one that the rates give.
    const std::vector<DifferenceChange> changes =
        changedDifferences(books.context, kinds::banka, stored, stored);
    ASSERT_EQ(changes.size(), 2U);
    EXPECT_EQ(changes[1].parovano, "YFV 12600002");
    EXPECT_EQ(changes[0].held, -50);
    EXPECT_EQ(changes[0].workedOut, -60);
    EXPECT_EQ(changes[1].held, -40);
    EXPECT_EQ(changes[1].workedOut, -50);

    // A row that the user changed is no longer as stored: it is worked out, and the other keeps its figure.
    DocumentData changed = stored;
    change(changed.rows[1], "celkem=25|celkemcz=650");
    // Kept spares only rows that stand as stored. The second row now has 25 EUR and gets 25 x (25
    // - 26) = -25, while the first goes on holding -50.
    changed = storeDocument(books.context, kinds::banka, changed, Logged::Yes, HeldDifferences::Kept);
    EXPECT_EQ(show(changed.rows, {f::rozdilkurz}), QStringList({"-50", "-25"}));
    // Only the first row is reported, as the second already holds what the rates give.
    EXPECT_TRUE(
        changedDifferences(books.context, kinds::banka, changed, books.reload(kinds::banka, changed)).size()
        == 1);

    // Without Kept the untouched row is worked out as well, and its -50 becomes -60.
    changed = storeDocument(books.context, kinds::banka, changed);
    EXPECT_EQ(show(changed.rows, {f::rozdilkurz}), QStringList({"-60", "-25"}));
    EXPECT_TRUE(changedDifferences(books.context, kinds::banka, changed, changed).empty());
}

TEST(Settlement, EachOfTwoPaymentsTakesTheDifferenceOfItsOwnEurosWhicheverIsSavedFirst)
{
    // 100 EUR at 25, paid by 60 EUR at 26 and the other 40 EUR at 27, then corrected to 25,50: by the rates
    // the 60 EUR bring 60 x (25,50 - 26) = -30 and the 40 EUR 40 x (25,50 - 27) = -60, together the 90 by
    // which the 2 640 crowns paid exceed the 2 550 of the invoice.
    for (const bool firstPaymentFirst : {true, false}) {
        Books books;
        DocumentData invoice = books.save(kinds::fa_vydane, invoiceInEuros);
        DocumentData first = books.save(kinds::banka, credit + "|mena=EUR|kurz=26|kurzcz=1",
                                        {paysInvoice + "celkem=60|celkemcz=1560|ucet_kurz=663010"});
        DocumentData second =
            books.save(kinds::banka, "doklad=B|k_d=K|datum=2026-04-02|mena=EUR|kurz=27|kurzcz=1",
                       {paysInvoice + "celkem=40|celkemcz=1080|ucet_kurz=663010"});
        // At the invoice's first rate the differences are 60 x (25 - 26) = -60 and 40 x (25 - 27)
        // = -80.
        ASSERT_EQ(first.rows[0][f::rozdilkurz], -60);
        ASSERT_EQ(second.rows[0][f::rozdilkurz], -80);

        change(invoice.head, "kurz=25.5|celkemcz=2550");
        books.save(kinds::fa_vydane, invoice);
        for (DocumentData* payment :
             firstPaymentFirst ? std::array{&first, &second} : std::array{&second, &first})
            books.save(kinds::banka, *payment);
        EXPECT_EQ(first.rows[0][f::rozdilkurz], -30) << firstPaymentFirst;
        EXPECT_EQ(second.rows[0][f::rozdilkurz], -60) << firstPaymentFirst;
        EXPECT_EQ(books.balance(kinds::fa_vydane, invoice), "0|0|2026-04-02");

        // The order of the lines may depend on which payment was saved first, so both journals are
        // sorted before they are compared.
        QStringList journal = books.journal();
        aktDenik(books.context);
        QStringList rebuilt = books.journal();
        journal.sort();
        rebuilt.sort();
        EXPECT_EQ(rebuilt, journal);
    }
}

TEST(Settlement, AnEntryOfTheCashJournalFollowsTheCorrectedRateOfWhatItPays)
{
    Books books(Books::TaxRecords);
    DocumentData invoice = books.save(kinds::fa_vydane, invoiceInEuros);
    // 100 EUR at 26 bring 2 600 crowns for the invoice's 2 500, and 2 550 once it is at 25,50.
    DocumentData entry = books.save(kinds::denik, "modul=B|doklad=BE|p_v=P|datum=2026-04-01|mena=EUR|kurz=26|"
                                                  "kurzcz=1|"
                                                      + paysInvoice + "celkem=100|celkemcz=2600");
    // In tax records the entry's head holds the pairing and the amounts itself, so its difference
    // is read there and not from a row.
    EXPECT_EQ(entry.head[f::rozdilkurz], -100);
    change(invoice.head, "kurz=25.5|celkemcz=2550");
    books.save(kinds::fa_vydane, invoice);
    books.save(kinds::denik, entry);
    EXPECT_EQ(entry.head[f::rozdilkurz], -50);
    EXPECT_EQ(books.balance(kinds::fa_vydane, invoice), "0|0|2026-04-01");
}

TEST(Settlement, TaxRecordsKeepTheBalanceInTheDocumentsOwnCurrencyAsDoubleEntryBooksDo)
{
    for (const TestFirm::Mode mode : {TestFirm::TaxRecords, TestFirm::DoubleEntry}) {
        Books books(mode);
        const DocumentKind& paying = mode == TestFirm::TaxRecords ? kinds::denik : kinds::banka;
        const auto rebuild = [&] {
            mode == TestFirm::TaxRecords ? prepocetUhrad(books.context) : aktDenik(books.context);
        };
        // Takes the payment in two parts so that one text serves both modes: the second part
        // becomes a bank row, or joins the head of a cash journal entry.
        const auto pay = [&](const QString& head, const QString& row) {
            return mode == TestFirm::TaxRecords
                       ? books.save(kinds::denik, "modul=B|p_v=P|" + head + "|" + row)
                       : books.save(kinds::banka, "k_d=K|" + head, {row + ""});
        };
        // 100 EUR at 25 paid by 60 EUR at 26 and 40 EUR at 27 are all the euros, whatever the rate; the
        // correction to 25,50 leaves 2 550 - (1 560 - 60) - (1 080 - 80) = 50 crowns open, and 20 once the
        // 60 EUR are saved again and bring 60 x (25,50 - 26) = -30.
        DocumentData invoice = books.save(kinds::fa_vydane, invoiceInEuros);
        DocumentData first = pay("doklad=BE|datum=2026-04-01|mena=EUR|kurz=26|kurzcz=1",
                                 paysInvoice + "celkem=60|celkemcz=1560");
        pay("doklad=BE|datum=2026-04-02|mena=EUR|kurz=27|kurzcz=1", paysInvoice + "celkem=40|celkemcz=1080");
        EXPECT_EQ(books.balance(kinds::fa_vydane, invoice), "0|0|2026-04-02") << mode;
        change(invoice.head, "kurz=25.5|celkemcz=2550");
        books.save(kinds::fa_vydane, invoice);
        EXPECT_EQ(books.balance(kinds::fa_vydane, invoice), "0|50|2026-04-02") << mode;
        books.save(paying, first);
        EXPECT_EQ(books.balance(kinds::fa_vydane, invoice), "0|20|2026-04-02") << mode;
        // The rebuild uses the differences as stored. The second payment still holds -80, so 20
        // crowns stay open; worked out anew it would be -60 and close the invoice.
        rebuild();
        EXPECT_EQ(books.balance(kinds::fa_vydane, invoice), "0|20|2026-04-02") << mode;

        // 10 000 HUF at 6,297 for 100 are 629,70 crowns; 3 333 HUF at 6,50 for 100 bring 216,65 crowns and a
        // difference of 209,88 - 216,65 = -6,77, so 419,82 crowns and 6 667 HUF stay open.
        const DocumentData forints =
            books.save(kinds::fa_vydane, "doklad=FV|odberatel=1|vystaveno=2026-03-01|mena=HUF|kurz=6.297|"
                                         "kurzcz=100|celkem=10000|celkemcz=629.70");
        const DocumentData payment = pay("doklad=BE|datum=2026-04-03|mena=HUF|kurz=6.5|kurzcz=100",
                                         "parovano=YFV 12600002|celkem=3333|celkemcz=216.65");
        EXPECT_EQ(show(mode == TestFirm::TaxRecords ? payment.head : payment.rows[0], {f::rozdilkurz}),
                  "-6.77")
            << mode;
        EXPECT_EQ(books.balance(kinds::fa_vydane, forints), "6667|419.82|2026-04-03") << mode;
        rebuild();
        EXPECT_EQ(books.balance(kinds::fa_vydane, forints), "6667|419.82|2026-04-03") << mode;
    }
}

TEST(Settlement, ADifferenceOfAPaymentInAThirdCurrencyIsInCrowns)
{
    Books books;
    DocumentData invoice = books.save(
        kinds::fa_vydane, "doklad=FV|odberatel=1|vystaveno=2026-03-01|mena=EUR|kurz=25|kurzcz=1|celkem=1000|"
                          "celkemcz=25000");
    // 500 USD at 22 bring 11 000 crowns and the difference typed beside them 500 more: 11 500 crowns, which
    // are 440 + 20 EUR at 25.
    DocumentData payment =
        books.save(kinds::banka, credit + "|mena=USD|kurz=22|kurzcz=1",
                   {paysInvoice + "ucet=311010|celkem=500|celkemcz=11000|rozdilkurz=500|ucet_kurz=663010"});
    EXPECT_EQ(books.balance(kinds::fa_vydane, invoice), "540|13500|2026-04-01");

    // Corrected to 25,50 it is worth 25 500, of which 14 000 are open: the payment settles 11 000 / 25,5 =
    // 431,37 and 500 / 25,5 = 19,61 of its euros.
    change(invoice.head, "kurz=25.5|celkemcz=25500");
    books.save(kinds::fa_vydane, invoice);
    EXPECT_EQ(books.balance(kinds::fa_vydane, invoice), "549.02|14000|2026-04-01");
    books.save(kinds::banka, payment);
    // The rates of dollars and euros give no difference to work out here, so the typed 500 stays.
    // The open euros are 1000 - 431.37 - 19.61 = 549.02 and the open crowns 25500 - 11500 = 14000.
    EXPECT_EQ(payment.rows[0][f::rozdilkurz], 500);
    EXPECT_EQ(books.balance(kinds::fa_vydane, invoice), "549.02|14000|2026-04-01");
    aktDenik(books.context);
    EXPECT_EQ(books.balance(kinds::fa_vydane, invoice), "549.02|14000|2026-04-01");
}

TEST(Settlement, APaymentAfterARevaluationInCrownsIsWorthWhatTheOpenCrownsStandAtPerUnit)
{
    Books books;
    // 710 EUR at 25 are 17 750 crowns. 100 EUR come on 20.11 at 26: by the invoice's rate 2 500 of the 2 600
    // crowns settle it, -100 is a gain, and 610 EUR / 15 250 stay open.
    const DocumentData invoice = books.save(
        kinds::fa_vydane, "doklad=FV|odberatel=1|vystaveno=2026-03-01|mena=EUR|kurz=25|kurzcz=1|celkem=710|"
                          "celkemcz=17750");
    // The account given is the one for gains; a payment that turns out to be a loss shows another
    // after the save.
    const auto pay = [&](const QString& datum, const QString& kurz, const QString& euros,
                         const QString& crowns) {
        return books.save(
            kinds::banka, "doklad=B|k_d=K|mena=EUR|kurzcz=1|datum=" + datum + "|kurz=" + kurz,
            {paysInvoice + "ucet=311010|ucet_kurz=663010|celkem=" + euros + "|celkemcz=" + crowns});
    };
    DocumentData november = pay("2026-11-20", "26", "100", "2600");
    ASSERT_EQ(november.rows[0][f::rozdilkurz], -100);
    EXPECT_EQ(books.balance(kinds::fa_vydane, invoice), "610|15250|2026-11-20");

    // On 31.12 the 610 EUR are worth 14 640 at 24: a row of no euros takes 610 crowns off the invoice.
    books.save(kinds::interni, "doklad=ID|modul=I|datum=2026-12-31",
               {paysInvoice + "madati=563010|dal=311010|castka=0|castkacz=610|mena=EUR"});
    EXPECT_EQ(books.balance(kinds::fa_vydane, invoice), "610|14640|2026-12-31");
    // The payment before it keeps the invoice's rate when it is saved again.
    books.save(kinds::banka, november);
    // The date decides which worth per euro applies. At the 24 of the later revaluation this
    // payment would get 100 x (24 - 26) = -200.
    EXPECT_EQ(november.rows[0][f::rozdilkurz], -100);

    // Next year each euro open stands at 14 640 / 610 = 24: 300 EUR at 23 bring 6 900 crowns for 7 200, a
    // loss of 300, and leave 310 EUR / 7 440, still 24 each; the other 310 EUR at 24 bring no difference.
    // By the invoice's rate the loss would be 600 and then 310 more, counting the 610 of the revaluation
    // twice.
    DocumentData january = pay("2027-01-15", "23", "300", "6900");
    EXPECT_EQ(show(january.rows[0], {f::rozdilkurz, f::ucet_kurz}), "300|563010");
    EXPECT_EQ(books.balance(kinds::fa_vydane, invoice), "310|7440|2027-01-15");
    const DocumentData rest = pay("2027-01-20", "24", "310", "7440");
    EXPECT_EQ(rest.rows[0][f::rozdilkurz], 0);
    EXPECT_EQ(books.balance(kinds::fa_vydane, invoice), "0|0|2027-01-20");

    // Saved again, each keeps its difference, and the rebuild finds the same.
    books.save(kinds::banka, january);
    // The invoice stands at 0 | 0 by now, and that balance alone gives no worth per euro. With
    // January's own part put back it is 7200 / 300 = 24 again, and the difference is still 300.
    EXPECT_EQ(january.rows[0][f::rozdilkurz], 300);
    books.save(kinds::banka, november);
    EXPECT_EQ(november.rows[0][f::rozdilkurz], -100);
    EXPECT_EQ(books.balance(kinds::fa_vydane, invoice), "0|0|2027-01-20");
    QStringList journal = books.journal();
    aktDenik(books.context);
    QStringList rebuilt = books.journal();
    journal.sort();
    rebuilt.sort();
    EXPECT_EQ(rebuilt, journal);
    EXPECT_EQ(books.balance(kinds::fa_vydane, invoice), "0|0|2027-01-20");
}

TEST(Settlement, InternalRowInAnotherCurrencyIsRefusedAndChangesNothing)
{
    Books books;
    const DocumentData invoice = books.save(kinds::fa_vydane, invoiceInEuros);
    const QString row = paysInvoice + "madati=321010|dal=311010|castka=10|castkacz=250|mena=EUR";
    // Each of the two equal rows settles 10 EUR, so 80 EUR and 2000 crowns are open before the
    // refused save.
    DocumentData setOff = books.save(kinds::interni, internal, {row, row});

    change(setOff.rows[1], "mena=USD");
    try {
        books.save(kinds::interni, setOff);
        FAIL() << "saved";
    } catch (const CurrencyMismatch& mismatch) {
        // Rows are counted from 0, so 1 is the second row, the one that was changed to dollars.
        EXPECT_EQ(mismatch.rowIndex(), 1);
        EXPECT_EQ(mismatch.message().footer, "Doklad FV 12600001\nMěna 'USD'");
    }
    // The first row was valid and the stored rows had been due to be taken back, yet neither
    // shows: a refused save leaves the balance as it was.
    EXPECT_EQ(books.balance(kinds::fa_vydane, invoice), "80|2000|2026-04-01");

    // The next save takes back the stored 10 + 10 EUR and applies 10 + 20, which leaves 70 EUR.
    change(setOff.rows[1], "mena=EUR|castka=20|castkacz=500");
    books.save(kinds::interni, setOff);
    EXPECT_EQ(books.balance(kinds::fa_vydane, invoice), "70|1750|2026-04-01");
}

TEST(Settlement, RebuildSkipsOnlyTheMismatchedPaymentAndASaveDoesNotTakeItBack)
{
    Books books;
    const DocumentData invoice = books.save(kinds::fa_vydane, invoiceOf1000);
    const QString row = paysInvoice + "madati=321010|dal=311010|castka=100|castkacz=100";
    DocumentData setOff = books.save(kinds::interni, internal, {row, row});
    books.db().exec("UPDATE interni_r SET mena = 'EUR' WHERE id = 1");

    aktDenik(books.context);
    // The journal has two lines although the invoice fell by a single 100: the row in euros cannot
    // settle an invoice in crowns.
    EXPECT_EQ(books.count(t::denik), 2);
    EXPECT_EQ(books.balance(kinds::fa_vydane, invoice), "900|900|2026-04-01");

    // The document in memory still has both rows without a currency. Only the 100 that the rebuild
    // counted comes back, then both rows apply: 900 + 100 - 200 = 800. Taking back both would end
    // at 900.
    books.save(kinds::interni, setOff);
    EXPECT_EQ(books.balance(kinds::fa_vydane, invoice), "800|800|2026-04-01");
}

TEST(Settlement, CashJournalEntryTakesThePartnerAndSymbolOfWhatItPays)
{
    Books books(Books::TaxRecords);
    const DocumentData invoice = books.save(kinds::fa_vydane, invoiceInEuros);
    const DocumentData bill = books.save(
        kinds::fa_prijate, "doklad=FP|dodavatel=2|prijato=2026-03-01|variabilni=777" + amount(500));

    DocumentData entry = books.save(kinds::denik, "modul=B|doklad=B|p_v=P|datum=2026-04-01|" + paysInvoice
                                                      + "celkem=960|celkemcz=960|rozdilkurz=40");
    // The 960 crowns and the difference of 40 settle 1000 crowns, which are 40 EUR at 25.
    EXPECT_EQ(books.balance(kinds::fa_vydane, invoice), "60|1500|2026-04-01");
    EXPECT_THAT(books.list(t::denik_m, {f::firma, f::variabilni}), ElementsAre("1|FV 12600001"));

    // One save moves the payment to another document: the invoice gets all its 100 EUR back and
    // loses its date, and the bill falls from 500 to 300. The symbol becomes the bill's own 777,
    // where the invoice had none and lent its document number.
    change(entry.head, "p_v=V|parovano=FFP 12600001|celkem=200|celkemcz=200|rozdilkurz=0");
    books.save(kinds::denik, entry);
    EXPECT_EQ(books.balance(kinds::fa_vydane, invoice), "100|2500|");
    EXPECT_EQ(books.balance(kinds::fa_prijate, bill), "300|300|2026-04-01");
    EXPECT_THAT(books.list(t::denik_m, {f::firma, f::variabilni}), ElementsAre("2|777"));
}

TEST(Settlement, BalancesAtADateLeaveTheStoredOnesAlone)
{
    Books books(Books::TaxRecords);
    const DocumentData invoice = books.save(kinds::fa_vydane, invoiceOf1000);
    books.save(kinds::denik, "modul=B|doklad=B|p_v=P|datum=2026-06-30|" + paysInvoice + amount(400));
    books.save(kinds::denik, "modul=B|doklad=B|p_v=P|datum=2026-07-01|" + paysInvoice + amount(600));

    // Only the 400 paid up to and including 30 June count here, so 600 are open; the stored
    // balance has both payments and is 0.
    EXPECT_THAT(show(unpaidAt(books.context, *findPayable(kinds::fa_vydane), QDate(2026, 6, 30)),
                     {f::zustatekcz, f::zaplaceno}),
                ElementsAre("600|2026-06-30"));
    EXPECT_EQ(books.balance(kinds::fa_vydane, invoice), "0|0|2026-07-01");
}

/// A contract of three instalments of 1000, the first two under the symbol 1.
class Instalments : public testing::TestWithParam<TestFirm::Mode> {
protected:
    const DocumentKind& payingKind() const
    {
        return books.context.isDoubleEntry() ? kinds::banka : kinds::denik;
    }

    // Positive crowns pay the contract and negative ones come back as a refund; the sign picks the
    // direction and the amount itself is stored without it. The result is the spojeni that
    // removeDocument needs.
    qint64 pay(const QString& date, const QString& symbol, int crowns)
    {
        const QString payment = paysContract + "variabilni=" + symbol + amount(std::abs(crowns));
        const DocumentData saved =
            books.context.isDoubleEntry()
                ? books.save(kinds::banka, (crowns > 0 ? debit : credit) + "|datum=" + date, {payment})
                : books.save(kinds::denik,
                             QString("modul=B|doklad=B|p_v=%1|datum=%2|").arg(crowns > 0 ? "V" : "P", date)
                                 + payment);
        return saved.head[f::spojeni];
    }
    QStringList rows() const
    {
        // Reads the contract from the database, because payments change the stored instalments and
        // not the copy in `contract`.
        return show(books.reload(kinds::leasing, contract).rows, {f::zustatekcz, f::zaplaceno});
    }
    Money remainder() const { return books.reload(kinds::leasing, contract).head[f::zustatekcz]; }

    // Must stand before `contract`, whose initializer already saves through it.
    Books books{GetParam()};
    // The instalment due last is given first on purpose. After the save it is the third, in rows()
    // as in contract.rows, so instalments are held by due date.
    DocumentData contract = books.save(kinds::leasing, "doklad=SPL|porizeno=2026-01-01",
                                       {"splatnost=2026-03-01|variabilni=2|celkemcz=1000",
                                        "splatnost=2026-02-01|variabilni=1|celkemcz=1000",
                                        "splatnost=2026-02-01|variabilni=1|celkemcz=1000"});
};

TEST_P(Instalments, AreFilledInDateOrderAndFreedWhenAPaymentGoes)
{
    const qint64 late = pay("2026-02-20", "1", 1200);
    // The 1200 fill the first instalment and put the remaining 200 on the second, both under
    // symbol 1.
    EXPECT_THAT(rows(), ElementsAre("0|2026-02-20", "800|2026-02-20", "1000|"));
    const qint64 early = pay("2026-02-10", "1", 1000);
    // The earlier payment, though saved later, now takes the first instalment, and the whole 1200
    // move to the second. The surplus of 200 stays there as -200 and does not pass to symbol 2.
    EXPECT_THAT(rows(), ElementsAre("0|2026-02-10", "-200|2026-02-20", "1000|"));
    EXPECT_EQ(remainder(), 800);

    removeDocument(books.context, payingKind(), late);
    // With the later payment gone only the first instalment is covered, and its date remains that
    // of the earlier payment.
    EXPECT_THAT(rows(), ElementsAre("0|2026-02-10", "1000|", "1000|"));
    removeDocument(books.context, payingKind(), early);
    EXPECT_THAT(rows(), ElementsAre("1000|", "1000|", "1000|"));
    EXPECT_EQ(remainder(), 3000);
}

TEST_P(Instalments, RefundsAndUnknownSymbolsMoveOnlyTheContractEvenAfterItIsRenumbered)
{
    pay("2026-03-01", "2", 500);
    pay("2026-03-01", "2", 500);
    pay("2026-03-02", "2", -300);
    pay("2026-03-03", "9", 50);
    // The two payments of 500 fill the instalment under symbol 2. The refund of 300 and the 50
    // under the unknown symbol 9 reach no instalment, only the contract: 3000 - 1000 + 300 - 50 =
    // 2250.
    EXPECT_THAT(rows(), ElementsAre("1000|", "1000|", "0|2026-03-01"));
    EXPECT_EQ(remainder(), 2250);

    // The doklad is part of the pairing key, so payments made under the old key have to stay with
    // the contract. The instalment raised to 1100 keeps its 1000 paid and has 100 open, and the
    // contract rises by the same 100 to 2350.
    change(contract.head, "doklad=SP2");
    change(contract.rows[2], "celkemcz=1100");
    books.save(kinds::leasing, contract);
    EXPECT_THAT(rows(), ElementsAre("1000|", "1000|", "100|2026-03-01"));
    EXPECT_EQ(remainder(), 2350);
}

INSTANTIATE_TEST_SUITE_P(BothModes, Instalments,
                         testing::Values(TestFirm::DoubleEntry, TestFirm::TaxRecords));

} // namespace
} // namespace zepo
