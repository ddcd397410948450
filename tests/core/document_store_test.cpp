/*
 * Saves, renumbers, pays and deletes documents and checks what this leaves in balances, journal,
 * stock and event log. A save fills the number and key into the DocumentData it is given; tests
 * change that copy and save it again, often after the stored document was altered behind its back.
 * Payments hang on their invoice by a text key made of module, series and number, so a new number
 * has to reach every place that holds the key. The last part counts SQLite steps to show that
 * saving does not slow down as the books grow.
 */
#include "core/event_log.h"
#include "core/pairing.h"
#include "core/rebuild.h"
#include "tests/support/books.h"

#include <sqlite3.h>

namespace zepo {
namespace {

const QString invoiceOf1000 =
    "doklad=FV|odberatel=1|ucet=311010|vystaveno=2026-03-01|celkem=1000|celkemcz=1000";
const QString soldRow = "zbozi=A|mnozstvi=2|ucet=602010|zaklad=1000|zakladcz=1000";
const QString credit = "doklad=B|k_d=K|ucet=221010|datum=2026-04-01";
// The key counts on the invoice being the first of series FV in 2026, so a test has to save
// invoiceOf1000 before anything else in that series.
const QString pays600 = "parovano=YFV 12600001|ucet=311010|zakladcz=600|celkem=600|celkemcz=600";

QStringList events(const Books& books)
{
    return books.list(t::event, {f::modul, f::typ, f::popis});
}

TEST(Numbering, RunsBySeriesYearAndCashDirection)
{
    // The number is the year less 1900, followed by five digits of order: 2009 gives 109 and
    // 10900001. From 2060 on only the last two digits of the year are used, hence 6000001. A
    // number given by hand is kept and the series goes on after it: 10900003 is followed by
    // 10900004. The series DM carries no year.
    const struct {
        const DocumentKind& kind;
        QString head;
        qint64 number;
    } saves[] = {
        {kinds::fa_vydane, "doklad=FV|vystaveno=2009-12-31", 10900001},
        {kinds::fa_vydane, "doklad=FV|vystaveno=2010-01-01", 11000001},
        {kinds::fa_vydane, "doklad=FV|vystaveno=2009-01-01", 10900002},
        {kinds::fa_vydane, "doklad=FV|vystaveno=2011-01-01|cislo=10900003", 10900003},
        {kinds::fa_vydane, "doklad=FV|vystaveno=2009-01-01", 10900004},
        {kinds::fa_vydane, "doklad=FV|vystaveno=1999-01-01", 9900001},
        {kinds::fa_vydane, "doklad=FV|vystaveno=2000-01-01", 10000001},
        {kinds::fa_vydane, "doklad=FV|vystaveno=2059-01-01", 15900001},
        {kinds::fa_vydane, "doklad=FV|vystaveno=2060-01-01", 6000001},
        {kinds::pokladna, "doklad=P|p_v=V|datum=2026-01-01", 12600501},
        {kinds::pokladna, "doklad=P|p_v=P|datum=2026-01-01", 12600001},
        {kinds::pokladna, "doklad=P|p_v=V|datum=2026-01-01", 12600502},
        {kinds::denik, "modul=P|doklad=P|p_v=V|datum=2026-01-01", 12600501},
        {kinds::denik, "modul=P|doklad=P|p_v=P|datum=2026-01-01", 12600001},
        {kinds::denik, "modul=B|doklad=B|p_v=V|datum=2026-01-01", 12600001},
        {kinds::denik, "modul=B|doklad=B|p_v=P|datum=2026-01-01", 12600002},
        {kinds::dkp, "doklad=DM|porizeno=2025-01-01", 1},
        {kinds::dkp, "doklad=DM|porizeno=2026-01-01", 2},
    };
    Books books;
    // Expenses of the cash desk start at 501 and receipts at 1, each with its own count. The bank
    // series in the journal runs through both directions.
    books.db().exec("UPDATE druhdokladu SET cislovat_v = 501 WHERE kod = 'P'");
    // The books are shared by all the cases, so each number depends on those saved before it; a
    // new case belongs where it does not shift the later ones.
    for (const auto& [kind, head, number] : saves)
        EXPECT_EQ(books.save(kind, head).head[f::cislo], number) << head.toStdString();
}

TEST(Numbering, OnlyAnotherSeriesOrCashDirectionRenumbers)
{
    Books books;
    books.save(kinds::pokladna, "doklad=P|p_v=V|datum=2026-01-01");
    DocumentData cash = books.save(kinds::pokladna, "doklad=P|p_v=P|datum=2026-01-01");

    // Both documents hold 12600001 until now, one in each direction. Turned into an expense, the
    // second takes the next number of the expenses.
    change(cash.head, "p_v=V");
    books.save(kinds::pokladna, cash);
    EXPECT_EQ(cash.head[f::cislo], 12600002);

    // The date moves to another year, yet the number stays: a document already issued is not
    // renumbered for its date.
    change(cash.head, "datum=2027-01-01");
    books.save(kinds::pokladna, cash);
    EXPECT_EQ(cash.head[f::cislo], 12600002);
}

TEST(Pairing, KeyKeepsItsBlanks)
{
    // One character for the module, three for the series and eight for the number, filled with
    // blanks to twelve. Anything beyond the twelfth character is cut off, as the 7001 is below.
    EXPECT_EQ((PairingKey{u'F', "AB", 12}.text()), "FAB       12");
    const PairingKey picked = PairingKey::parse("XA  126000017001").value();
    EXPECT_EQ(picked.text(), "XA  12600001");
    EXPECT_EQ(picked.doklad, "A");
    // The last one has the right length but is filled with zeros. It is refused because keys are
    // compared as text, so each document may have only one spelling.
    for (const char* text : {"", "YFV", "YFV 12", "YFV 00000012"})
        EXPECT_FALSE(PairingKey::parse(text)) << text;
}

TEST(DocumentStore, RenumberedInvoiceKeepsItsPayments)
{
    Books books;
    // Numbers of this series start at 100, so the renumbered invoice becomes 12600100 and cannot
    // be mistaken for the old one.
    books.add(t::druhdokladu, "modul=Y|kod=FV2|cislovat_p=100");
    DocumentData invoice = books.save(kinds::fa_vydane, invoiceOf1000);
    const DocumentData payment = books.save(kinds::banka, credit, {pays600});

    change(invoice.head, "doklad=FV2");
    books.save(kinds::fa_vydane, invoice);
    EXPECT_THAT(books.list(t::denik, {f::parovano}), ElementsAre("YFV212600100"));
    EXPECT_EQ(events(books).last(), "Y|E|FV 12600001 -> FV212600100");

    // Deleting the payment gives its 600 back to the invoice its stored key names. Had that key
    // kept the old number, the balance would stay at 400.
    removeDocument(books.context, kinds::banka, payment.head[f::spojeni]);
    EXPECT_EQ(books.balance(kinds::fa_vydane, invoice), "1000|1000|");
}

TEST(DocumentStore, ARenumberedInvoiceGivesItsNumberToTheCashJournalEntriesThatPayIt)
{
    Books books(Books::TaxRecords);
    books.add(t::druhdokladu, "modul=Y|kod=FV2|cislovat_p=100");
    DocumentData invoice = books.save(kinds::fa_vydane, invoiceOf1000);
    books.save(kinds::denik,
               "modul=P|doklad=P|p_v=P|datum=2026-04-01|parovano=YFV 12600001|celkem=400|celkemcz=400");
    ASSERT_THAT(books.list(t::denik_m, {f::variabilni, f::parovano}),
                ElementsAre("FV 12600001|YFV 12600001"));

    change(invoice.head, "doklad=FV2");
    books.save(kinds::fa_vydane, invoice);
    // The entry takes the number of the invoice it pays as its variable symbol, as a recomputation writes it.
    const auto renumbered = ElementsAre("FV212600100|YFV212600100");
    EXPECT_THAT(books.list(t::denik_m, {f::variabilni, f::parovano}), renumbered);
    prepocetUhrad(books.context);
    EXPECT_THAT(books.list(t::denik_m, {f::variabilni, f::parovano}), renumbered);
}

TEST(DocumentStore, KeepsWhatAnotherWorkstationPaidDuringTheEdit)
{
    Books books;
    DocumentData invoice = books.save(kinds::fa_vydane, invoiceOf1000);
    // The payment arrives while the copy in hand still knows a balance of 1000. Saving must reckon
    // from the stored payments, 1200 - 600 = 600, and not write the old balance back.
    storeDocument(books.secondWorkstation()->context, kinds::banka, make(kinds::banka, credit, {pays600}));

    change(invoice.head, "celkem=1200|celkemcz=1200");
    books.save(kinds::fa_vydane, invoice);
    EXPECT_EQ(books.balance(kinds::fa_vydane, invoice), "600|600|2026-04-01");
}

TEST(DocumentStore, KeepsThePaymentOrderPrintedDuringTheEdit)
{
    Books books;
    DocumentData invoice = books.save(kinds::fa_prijate, "doklad=FP|prijato=2026-03-01");
    DocumentData contract =
        books.save(kinds::leasing, "doklad=SPL|porizeno=2026-01-01",
                   {"splatnost=2026-02-01|variabilni=1", "splatnost=2026-03-01|variabilni=2"});
    // The order numbers go straight to the database, so the copies loaded before know nothing of
    // them, and a plain write of those copies would reset them to 0.
    books.db().execScript(
        "UPDATE fa_prijate_m SET prikaz = 2; UPDATE leasing_r SET prikaz = 2 WHERE variabilni = '2'");

    change(invoice.head, "poznamka=Spěchá");
    books.save(kinds::fa_prijate, invoice);
    // The earlier due date moves the second row to the front. Its order number has to move with
    // the row, not stay at the position.
    change(contract.rows[1], "splatnost=2026-01-15");
    books.save(kinds::leasing, contract);

    EXPECT_THAT(books.list(t::fa_prijate_m, {f::poznamka, f::prikaz}), ElementsAre("Spěchá|2"));
    EXPECT_THAT(books.list(t::leasing_r, {f::variabilni, f::prikaz}), ElementsAre("2|2", "1|0"));
}

TEST(DocumentStore, PaymentFollowsAnInvoiceRenumberedDuringItsEdit)
{
    Books books;
    DocumentData invoice = books.save(kinds::fa_vydane, invoiceOf1000);
    DocumentData payment = books.save(kinds::banka, credit, {pays600});
    change(invoice.head, "doklad=FV2");
    books.save(kinds::fa_vydane, invoice);
    // Takes over 12600001, the very number that the payment in hand still names, although its
    // invoice is now in series FV2.
    const DocumentData heirOfTheNumber = books.save(kinds::fa_vydane, invoiceOf1000);

    change(payment.rows[0], "celkem=700|celkemcz=700");
    books.save(kinds::banka, payment);
    // The raised payment counts against the renumbered invoice, 1000 - 700 = 300, and the new
    // holder of the number stays unpaid.
    EXPECT_EQ(books.balance(kinds::fa_vydane, invoice), "300|300|2026-04-01");
    EXPECT_EQ(books.balance(kinds::fa_vydane, heirOfTheNumber), "1000|1000|");
}

TEST(DocumentStore, OfTwoEditsOfOnePaymentOnlyTheLaterCounts)
{
    Books books;
    const DocumentData invoice = books.save(kinds::fa_vydane, invoiceOf1000);
    DocumentData ours = books.save(kinds::banka, credit, {pays600});
    DocumentData theirs = ours;

    // The other workstation turns the payment into a debit with two rows. Our save must take back
    // that stored state, not the one we loaded, otherwise their rows would remain in the balance
    // and the journal.
    change(theirs.head, "k_d=D");
    theirs.rows.push_back(make(t::banka_r, pays600));
    storeDocument(books.secondWorkstation()->context, kinds::banka, theirs);
    books.save(kinds::banka, ours);

    EXPECT_EQ(books.balance(kinds::fa_vydane, invoice), "400|400|2026-04-01");
    EXPECT_THAT(books.journal(), ElementsAre("221010|311010|600|K-"));
}

TEST(DocumentStore, DocumentDeletedDuringItsEditComesBackUnderAFreeNumber)
{
    Books books;
    DocumentData invoice = books.save(kinds::fa_vydane, invoiceOf1000, {soldRow});
    removeDocument(books.context, kinds::fa_vydane, invoice.head[f::spojeni]);
    // The new invoice takes the freed number 12600001. The deleted one, saved from its old copy,
    // must not overwrite it and so gets 12600002, with its row stored beside the other.
    books.save(kinds::fa_vydane, invoiceOf1000, {soldRow});

    books.save(kinds::fa_vydane, invoice);
    EXPECT_THAT(books.list(t::denik, {f::cislo}), ElementsAre("12600001", "12600002"));
    EXPECT_EQ(books.count(t::fa_vydane_r), 2);
}

TEST(DocumentStore, FailureAtTheLastStepLeavesNoTrace)
{
    Books books;
    DocumentData invoice = books.save(kinds::fa_vydane, invoiceOf1000, {soldRow});
    books.save(kinds::banka, credit, {pays600});
    const QStringList journal = books.journal();
    // The trigger makes the write to the event log fail, by which time the balances, journal and
    // stock have been changed. Being temporary, it lives only on this connection.
    books.db().execScript(
        "CREATE TEMP TRIGGER full BEFORE INSERT ON event BEGIN SELECT RAISE(ABORT, 'insert'); END");

    change(invoice.head, "doklad=FV2|celkem=5|celkemcz=5");
    change(invoice.rows[0], "mnozstvi=9|zakladcz=5");
    EXPECT_THROW(books.save(kinds::fa_vydane, invoice), DatabaseError);

    EXPECT_EQ(books.journal(), journal);
    EXPECT_EQ(books.balance(kinds::fa_vydane, invoice), "400|400|2026-04-01");
    EXPECT_THAT(books.list(t::banka_r, {f::parovano}), ElementsAre("YFV 12600001"));
    // Two pieces were sold with none received, hence -2; the nine of the failed save must not
    // show.
    EXPECT_THAT(books.list(t::zbozi, {f::zasoby}), ElementsAre("-2", "0"));
    // The caller's copy is rolled back too. With a number from FV2 left in it, the next attempt
    // would start from a document that was never stored.
    EXPECT_EQ(invoice.head[f::cislo], 12600001);
}

TEST(DocumentStore, NothingOfAnotherCurrencyIsBookedWithoutItsRate)
{
    Books books;
    // As an older version saved it: in euros, with no rate, and so booked 1 : 1.
    books.add(t::fa_vydane_m,
              "doklad=FV|cislo=12600001|odberatel=1|ucet=311010|vystaveno=2026-03-01|mena=EUR|kurzcz=1|"
              "celkem=100|celkemcz=100|zustatek=100|zustatekcz=100");
    // Each case lacks the rate in another way: it is empty, with crowns equal to euros, or
    // negative, or missing in an order with a price. The last is a payment in crowns, refused
    // because the invoice it pays has no rate.
    const struct {
        const DocumentKind& kind;
        QString head;
        QStringList rows;
    } refused[] = {
        {kinds::fa_prijate,
         "doklad=FP|dodavatel=1|ucet=321010|prijato=2026-03-01|mena=EUR|kurzcz=1|celkem=500.5|celkemcz=500.5",
         {"ucet=504010|zaklad=500.5|zakladcz=500.5|celkem=500.5|celkemcz=500.5"}},
        {kinds::ost_pohledavky, "doklad=OP|odberatel=1|splatnost=2026-03-01|mena=EUR|kurz=-25|celkem=10"},
        {kinds::objednavky, "doklad=OBV|dodavatel=1|vystaveno=2026-03-01|mena=EUR", {"mnozstvi=1|zaklad=10"}},
        {kinds::banka, credit, {"parovano=YFV 12600001|ucet=311010|zakladcz=600|celkem=600|celkemcz=600"}},
    };
    for (const auto& [kind, head, rows] : refused) {
        try {
            books.save(kind, head, rows);
            ADD_FAILURE() << "stored " << head.toStdString();
        } catch (const RateMissing& refusal) {
            EXPECT_EQ(refusal.message().instruction, "Chybí kurs měny");
            EXPECT_THAT(refusal.message().text.toStdString(), testing::HasSubstr("'EUR'"));
        }
        // A refusal must come before anything is written, so not even a head without rows may
        // remain.
        EXPECT_EQ(books.count(*kind.head), 0) << head.toStdString();
    }
    EXPECT_THAT(books.journal(), IsEmpty());
    EXPECT_EQ(books.db().scalar<Money>("SELECT zustatek FROM fa_vydane_m"), 100);

    // What converts nothing needs no rate: an order of quantities alone, and crowns.
    books.save(kinds::objednavky, "doklad=OBV|dodavatel=1|vystaveno=2026-03-01|mena=EUR", {"mnozstvi=3"});
    books.save(kinds::ost_pohledavky, "doklad=OP|odberatel=1|splatnost=2026-03-01|celkem=10|celkemcz=10");
    EXPECT_EQ(books.count(t::objednavky_m) + books.count(t::ost_pohledavky), 2);
}

TEST(DocumentStore, ARateGivenToADocumentThatLackedItSettlesWhatWasPaidByIt)
{
    Books books;
    // As an older version left them: 100 euros without a rate, of which a payment of 2 500 crowns was
    // settled as 2 500 euros.
    books.add(t::fa_vydane_m,
              "doklad=FV|cislo=12600001|odberatel=1|ucet=311010|vystaveno=2026-03-01|mena=EUR|kurzcz=1|"
              "celkem=100|celkemcz=100|zustatek=-2400|zustatekcz=-2400");
    books.add(t::banka_m, "doklad=B|cislo=1|k_d=K|ucet=221010|datum=2026-03-05|spojeni=7");
    books.add(t::banka_r, "spojeni=7|id=1|parovano=YFV 12600001|ucet=311010|zaklad=2500|zakladcz=2500|"
                          "celkem=2500|celkemcz=2500");
    // The rows above were added directly and not through a save, so the document has to be loaded
    // to get a copy with its key.
    DocumentData invoice =
        loadDocument(books.db(), kinds::fa_vydane, firstStoredKey(books.db(), kinds::fa_vydane)).value();
    // At 25 the 100 euros are worth 2500 crowns, so the payment of 2500 crowns now settles exactly
    // 100 euros. Saving has to reckon the payment again by the new rate and not just shift the old
    // -2400.
    invoice.head.set(f::kurz, 25).set(f::celkemcz, 2500);
    books.save(kinds::fa_vydane, invoice);
    EXPECT_EQ(books.balance(kinds::fa_vydane, invoice), "0|0|2026-03-05");
    aktDenik(books.context);
    EXPECT_EQ(books.balance(kinds::fa_vydane, invoice), "0|0|2026-03-05") << "as the rebuild has it";
}

TEST(DocumentStore, ARateTypedWithoutItsUnitIsForOneUnit)
{
    Books books;
    books.save(kinds::fa_prijate,
               "doklad=FP|dodavatel=1|ucet=321010|prijato=2026-03-01|mena=EUR|kurz=25|celkem=10|celkemcz=250",
               {"ucet=504010|zaklad=10|zakladcz=250|celkem=10|celkemcz=250"});
    books.save(kinds::ost_pohledavky, "doklad=OP|odberatel=1|splatnost=2026-03-01|celkem=10|celkemcz=10");
    // The unit left out becomes 1 beside a typed rate. A document in crowns has no rate, and so
    // its unit stays 0.
    EXPECT_THAT(show(books.db().rows("SELECT mena, kurz, kurzcz FROM fa_prijate_m UNION ALL "
                                     "SELECT mena, kurz, kurzcz FROM ost_pohledavky"),
                     {f::mena, f::kurz, f::kurzcz}),
                ElementsAre("EUR|25|1", "|0|0"));
}

TEST(DocumentStore, LogsCreationsRealChangesAndDeletions)
{
    Books books;
    DocumentData invoice = books.save(kinds::fa_vydane, invoiceOf1000, {soldRow, soldRow});
    // Nothing has changed, so this save adds no event: of the four saves of the invoice, only the
    // first and the two real changes are logged.
    books.save(kinds::fa_vydane, invoice);
    change(invoice.rows[1], "mnozstvi=3");
    books.save(kinds::fa_vydane, invoice);
    invoice.rows.pop_back();
    books.save(kinds::fa_vydane, invoice);
    removeDocument(books.context, kinds::fa_vydane, invoice.head[f::spojeni]);
    books.save(kinds::denik, "modul=B|doklad=B|datum=2026-01-01");
    books.save(kinds::dkp, "doklad=DM");
    books.save(kinds::jizdy, "datum=2026-02-01|text=Brno");
    // The template is the one document here that leaves no trace in the log.
    books.save(kinds::sablony, "druh=Y|menu=Nájem", {"zbozi=A"});

    EXPECT_THAT(events(books),
                ElementsAre("Y|N|FV 12600001", "Y|E|FV 12600001", "Y|E|FV 12600001", "Y|D|FV 12600001",
                            "B|N|B  12600001", "K|N|DM 00001", "J|N|01.02.2026:Brno"));
    EXPECT_EQ(books.count(t::fa_vydane_r) + books.count(t::zbozi_polozky), 0);
}

TEST(EventLog, ChangesMarkTheFirmForBackupEvenWhenLoggingIsOff)
{
    Books books;
    books.context.oschook.iduser = "EVA";
    // An event without a type, such as a login, changes no data, so the firm is not marked for
    // backup.
    logEvent(books.context, "LOGIN");
    EXPECT_THAT(books.context.oschook.otevrenefirmy, IsEmpty());

    books.context.oschook.logevent = false;
    Record partner = books.db().find(t::adresar, "cislo = 1").value();
    // Returns whether the record differs from the stored one. The untouched partner gives false,
    // which also means no mark.
    EXPECT_FALSE(zmenenDoklad(books.context, partner, "A", "Alfa"));
    EXPECT_TRUE(zmenenDoklad(books.context, change(partner, "mesto=Brno"), "A", "Alfa"));
    logEvent(books.context, "A", EventType::Deleted, "Beta");

    // Two changes, one entry: the firm is listed once however often it is changed. The log itself
    // still holds just the login.
    EXPECT_THAT(books.context.oschook.otevrenefirmy, ElementsAre("Testsro"));
    EXPECT_THAT(books.list(t::event, {f::modul, f::typ, f::popis, f::uzivatel}), ElementsAre("||LOGIN|EVA"));
}

/// The number of steps that SQLite takes to save, save again and delete a document of every kind.
qint64 stepsOfSaving(Books& books)
{
    qint64 steps = 0;
    // SQLite calls this after every instruction of its virtual machine. It must return 0, because
    // any other value interrupts the running statement.
    const auto count = [](void* counter) { return ++*static_cast<qint64*>(counter), 0; };
    sqlite3_progress_handler(books.db().handle(), 1, count, &steps);

    const DocumentData contract =
        books.save(kinds::leasing, "doklad=SPL|porizeno=2026-01-01", {"splatnost=2026-02-01|celkemcz=9"});
    for (const DocumentKind* kind : documentKinds()) {
        DocumentData document{Record(*kind->head).set(kind->date, QDate(2026, 5, 1))};
        if (kind->rows)
            document.rows.emplace_back(*kind->rows);
        const auto fill = [&](Record& record) {
            const QString key = PairingKey::of(u'X', contract.head).text();
            // Fills in whatever fields the record shares with a cash row, so one pattern serves
            // every kind. The link between head and rows is left out, since it belongs to the
            // document itself.
            record.copyCommon(
                make(t::pokladna_r,
                     "zbozi=A|mnozstvi=1|ucet=602010|zaklad=1|zakladcz=1|stredisko=S1|parovano=" + key),
                {f::spojeni});
            if (record.has(f::doklad))
                record.set(f::doklad, "R1");
        };
        fill(document.head);
        std::ranges::for_each(document.rows, fill);

        books.save(*kind, document);
        // Another series forces a new number on the second save, which is the path that has to
        // look up free numbers and rewrite keys. Kinds without a series are simply saved again.
        if (document.head.has(f::doklad))
            document.head.set(f::doklad, "R2");
        books.save(*kind, document);
        removeDocument(books.context, *kind, document.head[kind->key]);
    }
    // The handler holds the address of the local counter, so it has to be removed before the
    // function returns.
    sqlite3_progress_handler(books.db().handle(), 0, nullptr, nullptr);
    return steps;
}

/// Adds `count` documents of every kind in the series R1 and R2, and as many derived rows.
void fillBooks(Database& db, int count)
{
    // SQL for the columns that searches depend on, written in terms of the row number n. The
    // series alternates: n = 1 gives R2 and n = 2 gives R1, so both series used by stepsOfSaving
    // are populated.
    const QHash<QString, QString> expressions{
        {"spojeni", "1000 + n"}, {"cislo", "12600000 + n"}, {"doklad", "'R' || (1 + n % 2)"},
        {"zbozi", "'G' || n"},   {"parovano", "'Y' || n"},
    };
    std::vector<const Table*> tables{&t::denik, &t::zbozi_polozky, &t::odkazy};
    for (const DocumentKind* kind : documentKinds()) {
        tables.push_back(kind->head);
        if (kind->rows)
            tables.push_back(kind->rows);
    }
    for (const Table* table : tables) {
        QStringList names, values;
        for (const Column& column : table->columns()) {
            const QString name = column.field.name();
            // Only dates and the columns named above are filled; the rest keep their defaults.
            // Dates have no entry in the map, so they fall back to the fixed day.
            if (column.field.type() == FieldType::Date || expressions.contains(name)) {
                names << name;
                values << expressions.value(name, "'2026-01-01'");
            }
        }
        // The recursive query counts from 1 to the bound `count`, so a table is filled by a single
        // statement. Table and column names cannot be bound in SQL and are therefore put into the
        // text.
        db.exec(
            QString("WITH RECURSIVE numbers(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM numbers WHERE n < ?) "
                    "INSERT INTO %1 (%2) SELECT %3 FROM numbers")
                .arg(table->name(), names.join(u','), values.join(u',')),
            count);
    }
}

TEST(DocumentStore, SavingTakesNoLongerAmongAHundredThousandDocuments)
{
    for (const TestFirm::Mode mode : {TestFirm::DoubleEntry, TestFirm::TaxRecords}) {
        Books small(mode), large(mode);
        // Two rows are the fewest that put a document into each of the series R1 and R2, so both
        // books take the same paths and differ only in size.
        fillBooks(small.db(), 2);
        fillBooks(large.db(), 6000);
        // A single scan would add at least a step for each row of its table.
        EXPECT_LT(stepsOfSaving(large), stepsOfSaving(small) + 3000);
    }
}

} // namespace
} // namespace zepo
