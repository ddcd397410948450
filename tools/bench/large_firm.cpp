/*
 * Builds the two firms the benchmark compares, a large one and a nearly empty one, by the same
 * path, so that they differ in size rather than in kind. Each firm is opened before fill() writes
 * to it through `context.db()`. fill() first inserts code lists, partners and goods cards, then a
 * Trader reads them back and posts invoices and bank statements year by year. The stock and the
 * unpaid invoices live in that one Trader, so they carry over from year to year, and documents
 * must come in date order.
 */
#include "tools/bench/large_firm.h"

#include "core/firm_creation.h"
#include "core/open_firm.h"
#include "core/pairing.h"
#include "platform/database.h"
#include "tools/sample/sample.h"

#include <QElapsedTimer>

#include <deque>
#include <iostream>

namespace zepo {
namespace {

Record firm(const QString& name, const QString& ico)
{
    return Record(t::firma)
        .set(f::ucetnictvi, "PÚ")
        .set(f::firma_nazev, name)
        .set(f::adresa, "Skladová")
        .set(f::cislo_text, "1200/4")
        .set(f::psc, "61200")
        .set(f::mesto, "Brno")
        .set(f::stat, "CZ")
        .set(f::ico, ico)
        .set(f::dic, "CZ" + ico)
        .set(f::platcedph, 2)
        .set(f::proti_dph, "349010")
        .set(f::pen_ustav, "Komerční banka")
        .set(f::cislo_uctu, "19-123457")
        .set(f::kod_banky, 100);
}

constexpr const char* trades[] = {"Stavebniny",     "Nábytek",      "Elektro",    "Papírnictví", "Autodíly",
                                  "Instalatérství", "Zahradnictví", "Kovovýroba", "Tiskárna",    "Potraviny"};
constexpr const char* surnames[] = {"Novák",  "Svoboda", "Dvořák", "Černý",   "Procházka", "Kučera",
                                    "Veselý", "Horák",   "Němec",  "Pokorný", "Marek",     "Pospíšil"};
constexpr std::pair<const char*, const char*> towns[] = {
    {"11000", "Praha"},          {"60200", "Brno"},    {"70030", "Ostrava"},
    {"30100", "Plzeň"},          {"58601", "Jihlava"}, {"37001", "České Budějovice"},
    {"50002", "Hradec Králové"}, {"77900", "Olomouc"}};

/// Every fifth partner supplies, the others buy.
Record partner(Random& random, int index)
{
    // Index 0 supplies, so two partners are enough to have one of each kind.
    const bool supplies = index % 5 == 0;
    const auto& [postcode, town] = random.oneOf(towns);
    const QString ico = QString::number(20'000'000 + index);
    return Record(t::adresar)
        .set(f::firma_nazev,
             QString("%1 %2 %3 s.r.o.").arg(random.oneOf(trades), random.oneOf(surnames)).arg(index))
        .set(f::adresa, "Hlavní " + QString::number(index % 300 + 1))
        .set(f::psc, postcode)
        .set(f::mesto, town)
        .set(f::stat, "CZ")
        .set(f::ico, ico)
        .set(f::dic, "CZ" + ico)
        .set(f::je_odberatel, !supplies)
        .set(f::je_dodavatel, supplies)
        .set(f::fa_splat, -1);
}

constexpr const char* products[] = {"Deska", "Šroub", "Kabel",   "Barva",
                                    "Lišta", "Panel", "Těsnění", "Pouzdro"};
constexpr const char* groups[] = {"MAT", "SPO", "ELE", "OST"};

Record goodsCard(Random& random, int index)
{
    const Money price = random.amount(20, 4000);
    // The sale price is built on the purchase price: 1000 gives a base of 1300 and, with 21 % tax,
    // a price of 1573. The number is padded to five digits, so index 42 becomes G00042.
    return Record(t::zbozi)
        .set(f::cislo_text, QString("G%1").arg(index, 5, 10, QChar('0')))
        .set(f::skupina, groups[index % 4])
        .set(f::nazev, QString("%1 typ %2").arg(random.oneOf(products)).arg(index))
        .set(f::jednotka, "ks")
        .set(f::vbaleni, 1)
        .set(f::nakupni_cena, price)
        .set(f::prod_zaklad, price * 13 / 10)
        .set(f::dph_proc, 21)
        .set(f::prod_cena, price * 13 / 10 * 121 / 100);
}

// The goods cards carry the codes in `groups`, and the benchmark's invoice saves enter the
// location HL, so both must exist under exactly these codes.
void addCodeLists(Database& db)
{
    db.insert(Record(t::lokace).set(f::kod, "HL").set(f::popis, "Hlavní sklad"));
    for (const char* code : groups)
        db.insert(Record(t::zbozi_sk).set(f::kod, code).set(f::popis, code));
}

/// Writes the documents as the sample data does: whole heads and rows through `storeDocument`.
class Trader {
public:
    // The generator is the sample's own, held by reference. A draw added or moved here changes
    // what later documents draw.
    Trader(Sample& sample) : m_sample(sample), m_random(sample.random) {}

    void receive(QDate date)
    {
        Record head = m_sample.invoiceHead(kinds::fa_prijate, date, m_random.oneOf(m_suppliers));
        head.set(f::variabilni, m_random.digits(8));
        Records rows;
        for (int count = m_random.between(1, 4); count > 0; --count) {
            const int card = m_random.between(0, int(m_goods.size()) - 1);
            const int quantity = m_random.between(2, 8);
            // Counted per row, so a card drawn twice for one invoice adds up.
            m_stock[card] += quantity;
            rows.push_back(m_sample.goodsRow(t::fa_prijate_r, m_goods[card], quantity,
                                             m_goods[card][f::nakupni_cena], "504"));
        }
        // What is kept is the head that store() returns, because pay() later reads the due date,
        // account and total from it.
        remember(kinds::fa_prijate, m_sample.store(kinds::fa_prijate, head, rows).head);
    }

    void issue(QDate date)
    {
        Record head = m_sample.invoiceHead(kinds::fa_vydane, date, m_random.oneOf(m_customers));
        head.set(f::bank_ucet, "B").set(f::forma_uhr, "P");
        Records rows;
        // This row needs no stock, so an invoice has at least one row even when nothing can be
        // sold. The reference is finished with before the loop, whose push_back may move the rows.
        Record& service = rows.emplace_back(m_sample.ruleRow(t::fa_vydane_r, "SLUZBY", "602"));
        const Money price = m_random.amount(500, 20'000);
        m_sample.setAmounts(service, price, 21);
        service.set(f::text, "Montáž a doprava").set(f::mnozstvi, 1).set(f::kusova, price);
        for (int count = m_random.between(0, 4); count > 0; --count) {
            const int card = m_random.between(0, int(m_goods.size()) - 1);
            // Never sells more than is left: a wish for 5 with 3 in stock sells 3, and with none
            // in stock the row is left out.
            const int quantity = std::min(m_random.between(1, 5), m_stock[card]);
            m_stock[card] -= quantity;
            if (quantity > 0)
                rows.push_back(m_sample.goodsRow(t::fa_vydane_r, m_goods[card], quantity,
                                                 m_goods[card][f::prod_zaklad], "604"));
        }
        remember(kinds::fa_vydane, m_sample.store(kinds::fa_vydane, head, rows).head);
    }

    /// A bank statement that pays up to four invoices that are due, issued ones and received ones in turn,
    /// each in a row paired by its symbol.
    void pay(QDate date)
    {
        // Flipped before use, so the first statement pays issued invoices. A turn that finds
        // nothing due is spent all the same.
        m_issuedTurn = !m_issuedTurn;
        const DocumentKind& kind = m_issuedTurn ? kinds::fa_vydane : kinds::fa_prijate;
        std::deque<Record>& unpaid = m_unpaid[m_issuedTurn];
        Record head = m_sample.head(kinds::banka, date).set(f::popis, m_issuedTurn ? "Příjmy" : "Výdaje");
        head.set(f::k_d, m_issuedTurn ? "K" : "D").set(f::vypis, date.month());
        Records rows;
        // Only the front is looked at, which relies on the queue being in order of due dates. In
        // ten documents there are four invoices of either kind and one statement for each, so four
        // rows are enough to keep up.
        while (rows.size() < 4 && !unpaid.empty() && unpaid.front()[f::splatnost] <= date) {
            // A copy, since pop_front() destroys the element at the front.
            const Record invoice = unpaid.front();
            unpaid.pop_front();
            Record& payment = rows.emplace_back(*kinds::banka.rows);
            payment.set(f::popis, "Úhrada " + invoice[f::firma1]).set(f::ucet, invoice[f::ucet]);
            // An issued invoice is paid under our own document number, a received one under the
            // symbol that receive() gave it.
            payment.set(f::parovano, PairingKey::of(kind.letter, invoice).text())
                .set(f::variabilni, m_issuedTurn ? documentNumber(invoice) : invoice[f::variabilni]);
            m_sample.setAmounts(payment, invoice[f::celkem], 0);
            payment.put(f::kusova, payment[f::zaklad]);
        }
        if (!rows.empty())
            m_sample.store(kinds::banka, head, rows);
    }

private:
    /// One invoice in ten is never paid.
    void remember(const DocumentKind& kind, const Record& head)
    {
        // The index is 1 for issued and 0 for received invoices, as in pay().
        if (!m_random.chance(10))
            m_unpaid[kind == kinds::fa_vydane].push_back(head);
    }

    Sample& m_sample;
    Random& m_random;
    // Members are initialised in the order they are declared, so `m_sample` must stand above these
    // lists and `m_goods` above `m_stock`. The fixed order of rows lets the same draw pick the
    // same partner or card each time.
    const Records m_customers = m_sample.db().select(t::adresar, "odberatel ORDER BY cislo");
    const Records m_suppliers = m_sample.db().select(t::adresar, "dodavatel ORDER BY cislo");
    const Records m_goods = m_sample.db().select(t::zbozi, "1 ORDER BY cislo");
    // Pieces left of each card, by its position in `m_goods`, starting from zero.
    std::vector<int> m_stock = std::vector<int>(m_goods.size());
    /// Received invoices, then issued ones, in the order of their due dates.
    std::deque<Record> m_unpaid[2];
    bool m_issuedTurn = false;
};

void fill(Context& context, const BenchSize& size)
{
    Random random("bench");
    {
        Transaction transaction(context.db());
        addCodeLists(context.db());
        for (int i = 0; i < size.partners; ++i)
            context.db().insert(partner(random, i));
        for (int i = 0; i < size.goods; ++i)
            context.db().insert(goodsCard(random, i));
        transaction.commit();
    }
    // A generator of its own, so that the draws for partners and cards do not shift those for
    // documents.
    Sample sample{context, size.documents, Random("bench documents")};
    Trader trader(sample);
    const int years = benchLastYear - benchFirstYear + 1;
    QElapsedTimer timer;
    timer.start();
    for (int year = benchFirstYear; year <= benchLastYear; ++year) {
        otevriObdobi(context, year);
        // The division drops the remainder: 105 documents over ten years give 10 a year, 100 in
        // all. With none, the years are still opened but the loop below, which divides by `count`,
        // does not run.
        const int count = size.documents / years;
        const QDate first(year, 1, 2);
        const int span = int(first.daysTo(QDate(year, 12, 30)));
        Transaction transaction(context.db());
        for (int i = 0; i < count; ++i) {
            // Dates never go back within a year, which keeps the unpaid queues in order. In 2017
            // the span is 362 days, so document 5000 of 10000 falls 181 days after 2 January, on 2
            // July.
            const QDate date = first.addDays(qint64(span) * i / count);
            // Of every five documents two are received, two issued and one is a statement. Goods
            // come in first, so that there is something to sell.
            if (i % 5 < 2)
                trader.receive(date);
            else if (i % 5 < 4)
                trader.issue(date);
            else
                trader.pay(date);
        }
        transaction.commit();
        std::cerr << "  " << year << ": " << count << " documents, " << timer.elapsed() / 1000 << " s\n";
    }
}

} // namespace

void createBenchFirms(Context& context, const BenchSize& size)
{
    zakladniTabulky(context);
    openFirm(context, createFirm(context, firm(largeFirmName, "12345679")));
    fill(context, size);
    openFirm(context, createFirm(context, firm(emptyFirmName, "87654326")));
    // Of ten partners, those with index 0 and 5 supply and the other eight buy.
    fill(context, {.documents = 0, .partners = 10, .goods = 5});
    // Closes the second firm before the caller renames the folder that holds it.
    closeFirm(context);
}

} // namespace zepo
