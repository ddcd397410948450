/*
 * Checks that figures kept up to date save by save equal those that a full rebuild works out from
 * the documents. A bookkeeper driven by a seed saves, edits and deletes documents; the derived
 * tables are then copied, spoiled, rebuilt and compared. The same bookkeeper serves a second test,
 * in which a watch on SQLite's trace reports each write that steps through a whole table. The last
 * test follows single entries of the tax records through prepocetUhrad, with figures worked out by
 * hand.
 */
#include "core/pairing.h"
#include "core/payable.h"
#include "core/payment.h"
#include "core/rebuild.h"
#include "tests/support/books.h"

#include <QRandomGenerator>

#include <sqlite3.h>

namespace zepo {
namespace {

/// Collects the statements that step through a whole table, triggers included.
class ScanWatch {
public:
    explicit ScanWatch(Database& db) : m_db(db)
    {
        // SQLite calls finished() as each statement ends and keeps the bare `this` for it, so the
        // watch must stay where it is and go before the database does. The destructor's mask of 0
        // takes the callback off again.
        sqlite3_trace_v2(db.handle(), SQLITE_TRACE_PROFILE, &ScanWatch::finished, this);
    }
    ~ScanWatch() { sqlite3_trace_v2(m_db.handle(), 0, nullptr, nullptr); }

    const QStringList& statements() const { return m_statements; }
    /// Only what runs inside `watched` counts.
    void watched(const std::function<void()>& work)
    {
        m_on = true;
        work();
        m_on = false;
    }

private:
    static int finished(unsigned, void* self, void* statement, void*)
    {
        auto* stmt = static_cast<sqlite3_stmt*>(statement);
        auto& watch = *static_cast<ScanWatch*>(self);
        // The last argument resets the counter as it is read. That has to happen while m_on is
        // false too, so the test of m_on comes second: otherwise a prepared statement that had
        // scanned during a look-up would bring those steps into the next watched write.
        if (sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1) > 0 && watch.m_on) {
            QStringList& statements = watch.m_statements;
            // This is the text with its parameters left unfilled, so one statement run with many
            // values is listed once.
            const QString sql = QString::fromUtf8(sqlite3_sql(stmt));
            if (!statements.contains(sql))
                statements << sql;
        }
        return 0;
    }

    Database& m_db;
    QStringList m_statements;
    bool m_on = false;
};

/// Saves, edits and deletes documents at random. Paid ones go too, so that numbers which payments
/// still carry are given out again.
class RandomBookkeeper {
public:
    RandomBookkeeper(Books& books, quint32 seed)
        : m_books(books), m_random(seed), m_kinds(payingKinds(books.context))
    {
        // Each kind that can be paid brings along one paying kind drawn at random, so that
        // payments are drawn about as often as the documents they settle.
        for (const Payable& payable : payables())
            m_kinds.insert(m_kinds.end(), {&payable.kind, oneOf(payingKinds(books.context))});
        m_kinds.insert(m_kinds.end(), {&kinds::dodaci, &kinds::zbpol, &kinds::zbinv, &kinds::zbtrans});
    }

    /// Watches the writes, and not the look-ups that choose what to write.
    void watch(ScanWatch* watch) { m_watch = watch; }

    void step()
    {
        const DocumentKind& kind = *oneOf(m_kinds);
        const std::optional<DocumentData> existing = anyOf(kind);
        // Of the ten numbers 0 to 4 make a new document, 5 to 8 edit and 9 deletes. An edit hands
        // over only the stored head, with its spojeni; save() makes new rows for it.
        const int action = m_random.bounded(10);
        if (!existing || action < 5)
            save(kind, Record(*kind.head));
        else if (action < 9)
            save(kind, existing->head);
        else
            write([&] { removeDocument(m_books.context, kind, existing->head[f::spojeni]); });
    }

private:
    template <typename T>
    T oneOf(const std::vector<T>& choices)
    {
        return choices[m_random.bounded(int(choices.size()))];
    }
    QString text(const std::vector<QString>& choices) { return oneOf(choices); }
    QDate date() { return QDate(2026, 1, 1).addDays(m_random.bounded(60)); }
    // The upper bound is not drawn, so amounts run from -200.00 to 1999.99; negative ones are
    // wanted as well.
    Money money() { return Decimal(m_random.bounded(-20'000, 200'000)) / 100; }

    std::optional<DocumentData> anyOf(const DocumentKind& kind)
    {
        // The condition also carries the order, so that a seed picks the same document each time
        // whatever order the table would give.
        const Records heads = m_books.db().select(*kind.head, "1 ORDER BY spojeni");
        return heads.empty() ? std::nullopt : loadDocument(m_books.db(), kind, oneOf(heads)[f::spojeni]);
    }

    bool isPaid(const DocumentKind& kind, const Record& head) const
    {
        // A kind without a Payable cannot be paid, and the null pointer ends the test before any
        // key is made.
        return findPayable(kind)
               && !paymentsTo(m_books.context, PairingKey::of(kind.letter, head).text()).empty();
    }

    /// Sets a field if the record has it.
    static void offer(Record& record, const AnyField& field, const Value& value)
    {
        if (record.has(field))
            record.setValue(field, value);
    }

    void pair(Record& paying)
    {
        const DocumentKind& kind = payables()[m_random.bounded(int(payables().size()))].kind;
        // Three times in four a stored document is paid, if the kind drawn has one; otherwise the
        // pairing is emptied, which also undoes that of an edited entry.
        const std::optional<DocumentData> paid = m_random.bounded(4) > 0 ? anyOf(kind) : std::nullopt;
        paying.set(f::parovano, paid ? PairingKey::of(kind.letter, paid->head).text() : QString());
        paying.set(f::variabilni, text({"1", "2", "3"}));
        if (paid && paying.has(f::castka)) {
            // The row takes the currency of what it pays, because a save refuses a row in another
            // one with CurrencyMismatch. orEmpty covers paid kinds that have no currency field.
            paying.set(f::mena, paid->head.orEmpty(f::mena));
            // Now and then a revaluation, which moves the crowns alone.
            if (m_random.bounded(4) == 0)
                paying.set(f::castka, 0);
        }
    }

    void fill(Record& record, const Rate& rate)
    {
        for (const AnyField& account : {f::ucet, f::ucet_dph, f::ucet_kurz, f::proti_dph, f::madati, f::dal})
            offer(record, account, text({"311010", "343020", "518010", "602010", "602999"}));
        for (const auto& [own, firms] : {std::pair{f::zaklad, f::zakladcz},
                                         {f::dph, f::dphcz},
                                         {f::celkem, f::celkemcz},
                                         {f::castka, f::castkacz}}) {
            const Money amount = money();
            offer(record, own, amount);
            // Both amounts come from one draw, so they agree at the rate: 100 at 25 for 1 gives
            // 2500 crowns.
            offer(record, firms, prepoctiMenu(amount, rate, {}));
        }
        offer(record, f::splatnost, date());
        offer(record, f::variabilni, text({"1", "2"}));
        offer(record, f::stredisko, text({"", "S1"}));
        offer(record, f::zbozi, text({"", "A", "B"}));
        offer(record, f::lokace, text({"L1", "L2"}));
        offer(record, f::mnozstvi, Decimal(m_random.bounded(-3, 9)));
        offer(record, f::kusova, money());
        offer(record, f::eu_dph, m_random.bounded(2));
        if (rate.isForeign())
            offer(record, f::rozdilkurz, money());
        // This comes last because pair() replaces the symbol set above and may set castka to 0
        // while castkacz keeps its crowns.
        if (record.has(f::parovano))
            pair(record);
    }

    void save(const DocumentKind& kind, Record head)
    {
        // The currency is drawn afresh only while nothing pays the document, since its payments
        // were saved in the old one.
        if (head.has(f::mena) && !isPaid(kind, head))
            change(head, text({"mena=|kurz=0|kurzcz=0", "mena=EUR|kurz=25|kurzcz=1",
                               "mena=EUR|kurz=24.315|kurzcz=1", "mena=HUF|kurz=6.455|kurzcz=100"}));
        else if (head.has(f::mena) && !head[f::mena].isEmpty())
            // A paid document keeps its currency, but its rate may be corrected.
            change(head, head[f::mena] == u"EUR" ? text({"kurz=25", "kurz=24.315"})
                                                 : text({"kurz=6.455", "kurz=6.61"}));
        offer(head, f::doklad, kind.letter + text({"1", "1", "2"}));
        offer(head, f::modul, "I");
        offer(head, f::druh, text({"F", "F", "Z"}));
        offer(head, f::nezbozi, m_random.bounded(5) == 0);
        offer(head, f::p_v, text({"P", "V"}));
        offer(head, f::k_d, text({"K", "D"}));
        if (kind.partner)
            head.set(*kind.partner, m_random.bounded(1, 3));
        // The rate is read only after the head has its final currency, and the same one converts
        // the head and its rows.
        const Rate rate = rateOf(m_books.context, head);
        fill(head, rate);

        DocumentData document{head.set(kind.date, date())};
        // Rows are numbered from 1, and there are one to three of them; a kind without rows gets
        // none.
        for (int id = 1, count = kind.rows ? m_random.bounded(1, 4) : 0; id <= count; ++id)
            fill(document.rows.emplace_back(*kind.rows).set(f::id, id), rate);
        write([&] { m_books.save(kind, document); });
    }

    void write(const std::function<void()>& work)
    {
        if (m_watch)
            m_watch->watched(work);
        else
            work();
    }

    Books& m_books;
    QRandomGenerator m_random;
    std::vector<const DocumentKind*> m_kinds;
    ScanWatch* m_watch = nullptr;
};

QStringList sortedRows(const Books& books, const Table& table, const std::vector<AnyField>& except = {})
{
    // The fields left out are those that may rightly differ, such as the journal's id, which
    // depends on the order of writing. Sorting removes that order from the result as well.
    std::vector<AnyField> fields;
    for (const Column& column : table.columns()) {
        if (std::ranges::find(except, column.field) == except.end())
            fields.push_back(column.field);
    }
    QStringList rows = books.list(table, fields);
    rows.sort();
    return rows;
}

/// All that a rebuild derives, but for what depends on the order of the saves.
QMap<QString, QStringList> derivedData(const Books& books)
{
    QMap<QString, QStringList> data{
        {"denik", sortedRows(books, t::denik, {f::id})},
        {"obraty", sortedRows(books, t::obraty)},
        {"leasing_m", sortedRows(books, t::leasing_m)},
        {"leasing_r", sortedRows(books, t::leasing_r)},
        {"zbozi_polozky", sortedRows(books, t::zbozi_polozky)},
        {"zbozi", books.list(t::zbozi, {f::cislo_text, f::zasoby, f::posl_porizeni, f::prum_porizeni,
                                        f::cca_porizeni})},
    };
    // Contracts are passed over here because both leasing tables are compared whole above.
    for (const Payable& payable : payables()) {
        if (payable.isContract())
            continue;
        const Table& table = *payable.kind.head;
        data[table.name()] = books.list(table, {f::zustatekcz});
        // Tax records derive a foreign remainder from the crowns, but only when a payment changes.
        data[table.name()] +=
            books.list(table, {f::zustatek}, books.context.isDoubleEntry() ? "1" : "mena = ''");
    }
    return data;
}

// Puts wrong figures where the saves left right ones, so that a rebuild which skipped a table
// could not pass on the old contents.
void spoilDerivedData(Database& db)
{
    db.execScript(
        "UPDATE denik SET castkacz = 1; UPDATE obraty SET obratmd = 1; UPDATE zbozi_polozky SET mnozstvi = 1; UPDATE zbozi SET zasoby = 1;"
        "UPDATE leasing_r SET zustatekcz = 1, zaplaceno = '2000-01-01'");
    for (const Payable& payable : payables())
        db.exec("UPDATE " + payable.kind.head->name() + " SET zustatekcz = 1");
}

class Rebuild : public testing::TestWithParam<std::tuple<TestFirm::Mode, int>> {};

TEST_P(Rebuild, GivesWhatRandomSavesEditsAndDeletionsLeft)
{
    const auto [mode, seed] = GetParam();
    Books books(mode);
    RandomBookkeeper bookkeeper(books, seed);
    for (int step = 0; step < 500; ++step)
        bookkeeper.step();
    // Without partly paid invoices and instalments the comparison would say little about payments,
    // so a run that produced none fails here.
    ASSERT_GT(books.count(t::fa_vydane_m, "zustatekcz <> celkemcz"), 0);
    ASSERT_GT(books.count(t::leasing_r, "zustatekcz <> celkemcz"), 0);
    EXPECT_EQ(storedTurnovers(books.db()), journalTurnovers(books.db()));
    const QMap<QString, QStringList> saved = derivedData(books);

    spoilDerivedData(books.db());
    // Stock is rebuilt apart from the journal and the balances, which have one rebuild for double
    // entry and another for tax records.
    rebuildStock(books.context);
    books.context.isDoubleEntry() ? aktDenik(books.context) : prepocetUhrad(books.context);

    const QMap<QString, QStringList> rebuilt = derivedData(books);
    for (const QString& table : saved.keys())
        EXPECT_THAT(rebuilt[table], testing::ContainerEq(saved[table])) << table.toStdString();

    // The rebuild leaves the turnovers following every later deletion.
    books.db().exec("DELETE FROM denik WHERE id % 3 = 0");
    // The rows went by plain SQL and not through removeDocument, so the stored turnovers had to
    // follow inside the database.
    EXPECT_EQ(storedTurnovers(books.db()), journalTurnovers(books.db()));
}

INSTANTIATE_TEST_SUITE_P(Seeded, Rebuild,
                         testing::Combine(testing::Values(TestFirm::DoubleEntry, TestFirm::TaxRecords),
                                          testing::Values(1, 2)));

class Saving : public testing::TestWithParam<TestFirm::Mode> {};

TEST_P(Saving, LooksEverythingUpThroughAnIndex)
{
    Books books(GetParam());
    RandomBookkeeper bookkeeper(books, 3);
    // These steps are not watched: they only fill the tables, since a scan of an empty table has
    // no row to step over and would go unnoticed.
    for (int step = 0; step < 200; ++step)
        bookkeeper.step();

    ScanWatch watch(books.db());
    bookkeeper.watch(&watch);
    for (int step = 0; step < 200; ++step)
        bookkeeper.step();
    EXPECT_THAT(watch.statements(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(BothModes, Saving, testing::Values(TestFirm::DoubleEntry, TestFirm::TaxRecords));

TEST(PrepocetUhrad, RepricesTripsAndRenewsTheSymbolsOfEntries)
{
    Books books(Books::TaxRecords);
    const QString expense = "modul=P|doklad=P|p_v=V|datum=2026-03-01|variabilni=5";
    const DocumentData entry = books.save(kinds::denik, expense, {"dph_proc=21"});
    books.save(kinds::denik, expense + "|parovano=XSPL12600001");
    books.save(kinds::denik, expense + "|parovano=OOP 12600001");
    books.save(kinds::ost_pohledavky, "doklad=OP|odberatel=2|splatnost=2026-03-01");
    // The trip costs 100 km x 7.5 / 100 x 35.5 = 266.25 for fuel and 100 x 5.2 = 520 in
    // allowances. Together that is 786.25, stored as 786.3.
    books.add(t::jizdy, "ujeto=100|prum_spotr=7.5|cena_paliv=35.5|nahrady=5.2|spojeni="
                            + QString::number(entry.head[f::spojeni]));

    prepocetUhrad(books.context);
    // The unpaired entry loses its symbol 5, the one paired with a contract keeps it, and the one
    // that pays the receivable takes its partner 2 and its document number.
    EXPECT_THAT(books.list(t::denik_m, {f::celkem, f::celkemcz, f::firma, f::variabilni}),
                ElementsAre("786.3|786.3|0|", "0|0|0|5", "0|0|2|OP 12600001"));
    EXPECT_THAT(
        books.list(t::denik_r, {f::kusova, f::zaklad, f::zakladcz, f::celkem, f::celkemcz, f::dph_proc}),
        ElementsAre("786.3|786.3|786.3|786.3|786.3|0"));
}

} // namespace
} // namespace zepo
