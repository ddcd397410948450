/*
 * Adds what the firm owes and is owed outside its invoices: quarterly rents in both directions and
 * a lease with its schedule of instalments. The tenant and the landlord are the first customer and
 * supplier without a foreign currency, so partners must be there before addDebts() runs. The
 * lessor is added here.
 */
#include "tools/sample/agendas.h"

namespace zepo {
namespace {

constexpr qint64 servicesSymbol = 308;

// The total is written twice because the amount is in the home currency. The record is returned by
// value, so a caller can add fields before storing it.
Record debt(const Sample& sample, const DocumentKind& kind, QDate due, const Record& partner,
            const QString& text, Money amount)
{
    return sample.head(kind, due)
        .set(*kind.partner, partner[f::cislo])
        .set(f::text, text)
        .set(f::celkem, amount)
        .set(f::celkemcz, amount);
}

/// The firm rents a yard and lets a corner of it.
void addRents(const Sample& sample, const Record& landlord, const Record& tenant)
{
    for (int quarter = 1; quarter <= 4; ++quarter) {
        // The middle month of each quarter: 15 February, May, August and November.
        const QDate due(sampleStart.year(), 3 * quarter - 1, 15);
        const QString period = QString(" za %1. čtvrtletí").arg(quarter);
        sample.store(kinds::ost_pohledavky,
                     debt(sample, kinds::ost_pohledavky, due, tenant, "Podnájem garáže" + period, 2400));
        // Only the payable gets a payment symbol here, made of the year and month: a rent due in
        // May 2026 has 202605.
        sample.store(kinds::ost_zavazky,
                     debt(sample, kinds::ost_zavazky, due, landlord, "Nájem dvora" + period, 4500)
                         .set(f::variabilni, due.toString("yyyyMM"))
                         .set(f::konst_symb, servicesSymbol));
    }
}

void addLease(const Sample& sample, const Record& lessor)
{
    const QDate acquired(sampleStart.year(), 3, 2);
    Record head = sample.head(kinds::leasing, acquired);
    head.set(f::text, "Pásová pila").set(f::konst_symb, servicesSymbol).set(f::umisteni, "DIL");
    sample.setPartner(head, kinds::leasing, lessor);

    Records rows;
    for (int number = 1; number <= 24; ++number) {
        Record& row = rows.emplace_back(t::leasing_r);
        // Counted from the first due date, 20 March, so the 24th instalment falls on 20 February
        // two years after the purchase. The symbols run from 41802601 to 41802624.
        row.set(f::splatnost, acquired.addDays(18).addMonths(number - 1))
            .set(f::text, QString("%1. splátka leasingu").arg(number))
            .set(f::variabilni, QString::number(41'802'600 + number))
            .set(f::ucet, sample.account("518"));
        sample.setAmounts(row, 2150, 21);
    }
    sample.store(kinds::leasing, head, rows);
}

} // namespace

void addDebts(Sample& sample)
{
    const Records customers = sample.db().select(t::adresar, "odberatel AND mena = '' ORDER BY cislo");
    const Records suppliers = sample.db().select(t::adresar, "dodavatel AND mena = '' ORDER BY cislo");
    addRents(sample, suppliers.front(), customers.front());
    addLease(sample, sample.addPartner("Leasing Vysočina a.s.", "Znojemská 4870", "58601", "Jihlava",
                                       "25678914", "555000100", 800, true));
}

} // namespace zepo
