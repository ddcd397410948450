/*
 * Writes the run of ordinary invoices, two received for three issued, and turns delivery notes
 * into invoices along the way. One InvoiceWriter lives through the whole run, because a count of
 * goods bought limits what later invoices sell, and a position in the list of notes tells which
 * are done. Partners, goods, jobs and notes are read once when the writer is made, so they must be
 * in the database by then. The dates have to come in ascending order for the notes to be picked up
 * in time.
 */
#include "programy/invoices/issued_invoice.h"
#include "tools/sample/agendas.h"

namespace zepo {
namespace {

// The price is drawn between the two bounds; equal bounds, as for the rent, fix it. The rule and
// the account are both handed to ruleRow.
struct Service {
    const char* text;
    const char* rule;
    const char* account;
    int lowestPrice;
    int highestPrice;
};

constexpr Service servicesSold[] = {
    {"Montáž nábytku", "SLUZBY", "602", 2400, 18000},
    {"Návrh interiéru", "SLUZBY", "602", 6000, 24000},
    {"Kuchyňská linka na míru", "VYROB", "601", 38000, 96000},
    {"Renovace dveří", "SLUZBY", "602", 3500, 12000},
};

constexpr Service servicesBought[] = {
    {"Nájem dílny", "NAJEM", "518", 14000, 14000},
    {"Elektrická energie", "ENERG", "502", 3200, 7800},
    {"Řezivo", "MATER", "501", 8000, 36000},
    {"Přeprava zboží", "DOPRAV", "518", 900, 4200},
};

// Carries the stock count and the place in the notes from call to call, so a second writer would
// start again from an empty stock and the first note.
class InvoiceWriter {
public:
    explicit InvoiceWriter(Sample& sample) : m_sample(sample), m_random(sample.random) {}

    void receive(QDate date)
    {
        Record head = m_sample.invoiceHead(kinds::fa_prijate, date, m_random.oneOf(m_suppliers));
        head.set(f::variabilni, m_random.digits(8));

        Records rows;
        // Half of the received invoices hold one service; the others hold goods, as the loop below
        // runs just when there is no row yet. Either way the invoice has at least one row.
        if (m_random.chance(50))
            rows.push_back(serviceRow(t::fa_prijate_r, m_random.oneOf(servicesBought)));
        // The job follows from the date and takes no random draw: with three jobs, month 7 gives
        // index 1. The list of jobs must not be empty.
        if (!rows.empty() && date.day() % 2 == 0)
            rows.front().set(f::zakazka, m_jobs[date.month() % m_jobs.size()][f::kod]);
        for (int count = rows.empty() ? m_random.between(1, 4) : 0; count > 0; --count) {
            const Record& goods = m_random.oneOf(m_goods);
            const int quantity = m_random.between(4, 16);
            // A missing key starts at zero in QHash, so the first purchase needs no special case.
            // The same goods may be drawn twice and both quantities count.
            m_stock[goods[f::cislo_text]] += quantity;
            rows.push_back(
                m_sample.goodsRow(t::fa_prijate_r, goods, quantity, goods[f::nakupni_cena], "504"));
        }
        m_sample.store(kinds::fa_prijate, head, rows);
    }

    void issue(QDate date)
    {
        Record head = m_sample.invoiceHead(kinds::fa_vydane, date, m_random.oneOf(m_customers));
        head.set(f::bank_ucet, "B").set(f::forma_uhr, "P");

        // The service row comes first and without condition, so the invoice isn't empty even when
        // no goods are in stock.
        Records rows{serviceRow(t::fa_vydane_r, m_random.oneOf(servicesSold))};
        if (m_random.chance(30))
            rows.front().set(f::zakazka, m_random.oneOf(m_jobs)[f::kod]);
        for (int count = m_random.between(0, 4); count > 0; --count) {
            const Record& goods = m_random.oneOf(m_goods);
            int& stock = m_stock[goods[f::cislo_text]];
            // Limits the sale to the count: with 2 pieces and a draw of 5, 2 are sold, and with
            // none the row is left out.
            const int quantity = std::min(m_random.between(1, 5), stock);
            stock -= quantity;
            if (quantity > 0)
                rows.push_back(
                    m_sample.goodsRow(t::fa_vydane_r, goods, quantity, goods[f::prod_zaklad], "604"));
        }
        m_sample.store(kinds::fa_vydane, head, rows);
    }

    /// The goods of every delivery note up to the day are invoiced from the note, as the editor takes it.
    void invoiceNotes(QDate date)
    {
        // The position is a member and moves on past each note invoiced, so later calls don't
        // invoice it again. A note of the 3rd is picked up by an invoice date of the 7th and gets
        // the 7th as its date.
        for (; m_note != m_notes.end() && (*m_note)[f::vystaveno] <= date; ++m_note) {
            const Records rows =
                m_sample.db().select(t::dodaci_r, "spojeni = ? ORDER BY id", (*m_note)[f::spojeni]);
            // Goods on the note leave the same count that issue sells from.
            for (const Record& row : rows)
                m_stock[row[f::zbozi]] -= int(row[f::mnozstvi].whole());
            IssuedInvoice invoice(m_sample.context);
            invoice.nacti(OpenMode::FromDelivery, (*m_note)[f::spojeni]);
            invoice.head.set(f::vystaveno, date).set(f::povinost, date).set(f::splatnost, date.addDays(14));
            invoice.enter(f::doklad, "FV").enter(f::konst_symb, 308).enter(f::druh, "F");
            invoice.enter(f::forma_uhr, "P").enter(f::bank_ucet, "B");
            // The note carries no rates of VAT, so the user gives each row that of its goods.
            for (int row = 0; row < int(invoice.rows.size()); ++row) {
                // value() throws if a row names goods that aren't in the list.
                const QString goods = invoice.rows[row][f::zbozi];
                invoice.enter(row, f::dph_proc,
                              m_sample.db().find(t::zbozi, "cislo = ?", goods).value()[f::dph_proc]);
                if (m_sample.context.isDoubleEntry())
                    invoice.enter(row, f::predkontac, "ZBOZI");
            }
            // Saved without the editor's question whether the goods leave the stock twice: the note left
            // them to the invoice.
            m_sample.store(kinds::fa_vydane, invoice.head, invoice.rows);
        }
    }

private:
    Record serviceRow(const Table& table, const Service& service)
    {
        // One piece at this price, so the unit price equals the amount given to setAmounts.
        const Money price = m_random.amount(service.lowestPrice, service.highestPrice);
        Record result = m_sample.ruleRow(table, service.rule, service.account);
        m_sample.setAmounts(result, price, 21);
        return result.set(f::text, service.text).set(f::mnozstvi, 1).set(f::kusova, price);
    }

    // Members are initialised in the order of declaration: m_sample must precede the lists that
    // query through it, and m_notes must precede the iterator into it.
    Sample& m_sample;
    Random& m_random;
    const Records m_customers = m_sample.db().select(t::adresar, "odberatel ORDER BY cislo");
    const Records m_suppliers = m_sample.db().select(t::adresar, "dodavatel ORDER BY cislo");
    const Records m_goods = m_sample.db().select(t::zbozi, "1 ORDER BY cislo");
    const Records m_jobs = m_sample.db().select(t::zakazky, "1 ORDER BY kod");
    QHash<QString, int> m_stock;
    const Records m_notes = m_sample.db().select(t::dodaci_m, "1 ORDER BY vystaveno, spojeni");
    Records::const_iterator m_note = m_notes.begin();
};

} // namespace

void addInvoices(Sample& sample)
{
    InvoiceWriter writer(sample);
    int index = 0;
    for (const QDate date : sample.dates(sample.documents)) {
        // Of five dates the first two bring purchases and the next three sales, so there are goods
        // to sell early on.
        if (index++ % 5 < 2)
            writer.receive(date);
        else
            writer.issue(date);
        writer.invoiceNotes(date);
    }
}

} // namespace zepo
