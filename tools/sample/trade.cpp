/*
 * Writes customers' orders with their delivery notes, and orders to suppliers, on dates spread
 * over the business period. For each date addTrade calls sell and then buy on one TradeWriter;
 * both pick goods through goodsRows and draw from the Sample's one random state, so changing the
 * order of calls or draws changes the records that follow. Customers and goods are read once, when
 * the writer is made, so the agendas that add them must come first.
 */
#include "tools/sample/agendas.h"

namespace zepo {
namespace {

class TradeWriter {
public:
    explicit TradeWriter(Sample& sample) : m_sample(sample), m_random(sample.random) {}

    /// A customer's order, and two days later its delivery unless it is still open.
    void sell(QDate date)
    {
        const Record& customer = m_random.oneOf(m_customers);
        const QString reference = "2026/" + m_random.digits(4);
        const Records rows = goodsRows(t::nabidka_r, m_goods, f::prod_zaklad);
        // store takes the rows by value and numbers its own copy, so the same rows can still go to
        // deliver.
        m_sample.store(kinds::nabidka,
                       head(kinds::nabidka, date, customer)
                           .set(f::obj_zakaznika, reference)
                           .set(f::statut, statusOn(date))
                           .set(f::hlava, "Děkujeme za Vaši objednávku a potvrzujeme její přijetí.")
                           .set(f::pata, "Předpokládaný termín dodání je do 14 dnů."),
                       rows);
        if (!isRecent(date))
            deliver(head(kinds::dodaci, date.addDays(2), customer).set(f::objednavka, reference), rows);
    }

    void buy(QDate date)
    {
        // Drawing a card and taking its supplier, instead of drawing a supplier, ensures that the
        // supplier offers at least one card.
        const qint64 supplier = m_random.oneOf(m_goods)[f::dodavatel];
        const Records offered = m_sample.db().select(t::zbozi, "dodavatel = ? ORDER BY cislo", supplier);
        m_sample.store(
            kinds::objednavky,
            head(kinds::objednavky, date, m_sample.db().find(t::adresar, "cislo = ?", supplier).value())
                .set(f::statut, statusOn(date))
                .set(f::hlava, "Objednáváme u Vás toto zboží:")
                .set(f::pata, "Na faktuře prosím uveďte číslo objednávky."),
            goodsRows(t::objednavky_r, offered, f::nakupni_cena));
    }

private:
    // 1 September is exactly 90 days before the end and counts as old; 2 September, at 89, is
    // recent. sell uses the same test for the delivery, so a customer's order with status "4" has
    // its note.
    static bool isRecent(QDate date) { return date.daysTo(sampleEnd) < 90; }
    static QString statusOn(QDate date) { return isRecent(date) ? "2" : "4"; }

    Record head(const DocumentKind& kind, QDate date, const Record& partner) const
    {
        Record result = m_sample.head(kind, date);
        m_sample.setPartner(result, kind, partner);
        return result;
    }

    Records goodsRows(const Table& table, const Records& cards, const Field<Money>& price)
    {
        Records rows;
        for (const Record& card : cards) {
            // The last card is taken without a draw, so an order has at least one row however the
            // chances fall. The comparison is by address, so the loop must go by reference.
            if (&card != &cards.back() && !m_random.chance(30))
                continue;
            const int quantity = m_random.between(1, 12);
            Record& row = rows.emplace_back(table);
            m_sample.setAmounts(row, card[price] * quantity, card[f::dph_proc]);
            row.set(f::zbozi, card[f::cislo_text]).set(f::lokace, "HL").set(f::text, card[f::nazev]);
            row.set(f::mnozstvi, quantity).set(f::kusova, card[price]);
        }
        return rows;
    }

    /// The note leaves the issue of the goods to the invoice.
    void deliver(Record note, const Records& ordered) const
    {
        Records rows;
        // Only the fields that both tables share are carried over; store then numbers the new
        // rows.
        for (const Record& row : ordered)
            rows.emplace_back(t::dodaci_r).copyCommon(row);
        m_sample.store(kinds::dodaci, note.set(f::nezbozi, true).set(f::doprava1, "Naším vozem"), rows);
    }

    // Members are initialised in the order of declaration, so this one must stay above the two
    // lists that are read through it.
    Sample& m_sample;
    Random& m_random;
    const Records m_customers = m_sample.db().select(t::adresar, "odberatel ORDER BY cislo");
    const Records m_goods = m_sample.db().select(t::zbozi, "1 ORDER BY cislo");
};

} // namespace

void addTrade(Sample& sample)
{
    TradeWriter writer(sample);
    // The default 120 invoices give 11 dates, and a small sample still gets 5.
    for (const QDate date : sample.dates(sample.documents / 20 + 5)) {
        writer.sell(date);
        writer.buy(date);
    }
}

} // namespace zepo
