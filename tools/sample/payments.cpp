/*
 * Moves the firm's money: deposits, daily takings and costs, and the payment of invoices,
 * advances, debts and instalments. addPayments gathers them as Remittance values in one list,
 * sorts it by date and stores them one by one, so documents are created in the order of their
 * days. addPayment chooses the form by the firm's books: a bank or cash document, or a cash
 * journal entry. What is to be paid is read from the database, so it must be stored beforehand.
 */
#include "core/pairing.h"
#include "core/payable.h"
#include "programy/journals/payment_split.h"
#include "tools/sample/agendas.h"
#include "tools/sample/payment.h"

namespace zepo {
namespace {

void addToBankOrCashDesk(const Sample& sample, const Remittance& payment)
{
    // The letter must belong to a known kind, as the result is used directly. Internal payments,
    // "I", come from addPrivateMoney, which double-entry firms skip.
    const DocumentKind& kind = *findKind(payment.module);
    Record head = sample.head(kind, payment.date).set(f::popis, payment.text);
    // Bank documents mark the direction with K or D and carry the month as the number of the
    // statement; cash documents use P or V in another field.
    if (kind == kinds::banka)
        head.set(f::k_d, payment.received ? "K" : "D").set(f::vypis, payment.date.month());
    else
        head.set(f::p_v, payment.received ? "P" : "V");

    Record row(*kind.rows);
    row.set(f::popis, payment.text)
        .set(f::ucet, sample.account(payment.account))
        .put(f::kusova, payment.amount);
    row.set(f::parovano, payment.parovano).set(f::variabilni, payment.variabilni);
    sample.setAmounts(row, payment.amount, payment.rate, payment.given);
    // The unit price starts as the amount paid and is replaced by the base once that is known. For
    // a till receipt of 121 at 21 percent that is 100.
    row.set(f::kusova, row[f::zaklad]);
    sample.store(kind, head, {row});
}

bool isInvoice(const DocumentKind& kind)
{
    return kind == kinds::fa_vydane || kind == kinds::fa_prijate;
}

// Without a pairing the entry gets one row from the payment itself. With one, the rows come from
// the paid invoice or contract, and the payment's own amount and rate are set aside.
void addToCashJournal(const Sample& sample, const Remittance& payment)
{
    Record head = sample.head(kinds::denik, payment.date, payment.module);
    head.set(f::modul, payment.module).set(f::p_v, payment.received ? "P" : "V").set(f::text, payment.text);
    head.set(f::parovano, payment.parovano).set(f::variabilni, payment.variabilni);
    if (payment.module == u'B')
        head.set(f::vypis, payment.date.month());

    // Tax records count income and expenses when they are paid, so a payment repeats its invoice's VAT.
    Records parts{Record().put(f::dph_proc, payment.rate).put(f::zaklad, payment.amount)};
    Given given = payment.given;
    // An invoice with 10000 at 21 percent and 2000 at 12 percent gives two rows at these rates.
    // The whole invoice is booked, so the payment has to be for all of it. Its rows hold bases,
    // hence the change of given.
    if (const auto paid = findPaid(sample.db(), payment.parovano); paid && isInvoice(paid->payable.kind)) {
        parts = loadDocument(sample.db(), paid->payable.kind, paid->head[f::spojeni])->rows;
        given = Given::Zaklad;
        head.copy(paid->head, {f::firma1, f::adresa, f::psc, f::mesto, f::ico, f::dic});
    } else if (paid && paid->payable.isContract()) {
        // An instalment is split by the contract's VAT, as the cash journal's own entry splits it: the
        // return deducts that VAT, so only the base is an expense.
        parts = splitOf(sample.context, *paid, payment.variabilni, Rate()).lines;
        given = Given::Zaklad;
    }

    Records rows;
    for (const Record& part : parts) {
        // The reference holds until the next emplace_back, so it is used within this pass only.
        Record& row = rows.emplace_back(t::denik_r);
        // Invoice rows keep their own text; a part without one takes that of the payment.
        row.set(f::text, part.has(f::text) ? part[f::text] : payment.text)
            .set(f::analytika, payment.category);
        sample.setAmounts(row, part[f::zaklad], part[f::dph_proc], given);
        row.set(f::kusova, row[f::zaklad]);
    }
    sample.store(kinds::denik, head, rows);
}

/// Most invoices are paid around their due date; a few never are.
void payInvoices(Sample& sample, const DocumentKind& kind, std::vector<Remittance>& payments)
{
    const bool issued = kind == kinds::fa_vydane;
    for (const Record& invoice :
         sample.db().select(*kind.head, "druh = 'F' AND mena = '' ORDER BY spojeni")) {
        // A due date of the 14th is paid between the 7th and the 26th. Both draws happen for each
        // invoice, even one that falls after sampleEnd, so the date limit doesn't shift later
        // random values.
        const QDate date = invoice[f::splatnost].addDays(sample.random.between(-7, 12));
        if (sample.random.chance(10) || date > sampleEnd)
            continue;
        // The account is the one in the invoice's head, so the payment clears it. The variable
        // symbol is the firm's own document number on issued invoices and the supplier's symbol on
        // received ones.
        payments.push_back({date, u'B', issued, (issued ? "úhrada VF " : "úhrada PF ") + invoice[f::firma1],
                            invoice[f::celkem], 0, invoice[f::ucet], issued ? "PSLUZBY" : "VMATERIAL",
                            PairingKey::of(kind.letter, invoice).text(),
                            issued ? documentNumber(invoice) : invoice[f::variabilni]});
    }
}

/// An advance is paid on the day it is asked for, before the work is invoiced and the advance deducted.
/// Double-entry books take it as a received or given advance, as the bank's posting rules do.
void payAdvances(Sample& sample, const DocumentKind& kind, std::vector<Remittance>& payments)
{
    // No draw and no skipping here: each home-currency advance is paid in full on its own date, to
    // 324 when received and 314 when given.
    const bool issued = kind == kinds::fa_vydane;
    for (const Record& invoice :
         sample.db().select(*kind.head, "druh = 'Z' AND mena = '' ORDER BY spojeni")) {
        payments.push_back({invoice[kind.date], u'B', issued,
                            (issued ? "úhrada VF " : "úhrada PF ") + invoice[f::firma1], invoice[f::celkem],
                            0, issued ? "324" : "314", issued ? "PSLUZBY" : "VMATERIAL",
                            PairingKey::of(kind.letter, invoice).text(),
                            issued ? documentNumber(invoice) : invoice[f::variabilni]});
    }
}

/// Other receivables, liabilities and instalments are paid on the day, but for those of the last weeks.
void payDebts(const Sample& sample, std::vector<Remittance>& payments)
{
    Database& db = sample.db();
    const QString due = "splatnost < ? ORDER BY splatnost, spojeni";
    // Debts due in the last 45 days, and on the limit itself, stay open, so the sample has some
    // unpaid ones.
    const QDate until = sampleEnd.addDays(-45);
    for (const Record& debt : db.select(t::ost_pohledavky, due, until)) {
        payments.push_back({debt[f::splatnost], u'B', true, debt[f::text], debt[f::celkem], 0, "648",
                            "POSTATNI", PairingKey::of(u'O', debt).text(), documentNumber(debt)});
    }
    for (const Record& debt : db.select(t::ost_zavazky, due, until)) {
        payments.push_back({debt[f::splatnost], u'B', false, debt[f::text], debt[f::celkem], 0, "518",
                            "VNAJEM", PairingKey::of(u'Z', debt).text(), debt[f::variabilni]});
    }
    for (const Record& row : db.select(t::leasing_r, due, until)) {
        // The instalment is paired through its contract, whose account it is posted to, and its
        // own variable symbol tells it from the others. value() throws if the contract is missing.
        const Record contract = db.find(t::leasing_m, "spojeni = ?", row[f::spojeni]).value();
        payments.push_back({row[f::splatnost], u'B', false, row[f::text], row[f::celkemcz], 0,
                            contract[f::ucet], "VLEASING", PairingKey::of(u'X', contract).text(),
                            row[f::variabilni]});
    }
}

void addEverydayPayments(Sample& sample, std::vector<Remittance>& payments)
{
    Random& random = sample.random;
    // Pushed first and dated on the first day, so the deposits stand before other payments of that
    // day after the stable sort.
    payments.push_back({sampleStart, u'B', true, "Vklad na účet", 300'000, 0, "365", "VKLAD"});
    payments.push_back({sampleStart, u'P', true, "Vklad do pokladny", 20'000, 0, "365", "VKLAD"});
    // 20 documents give 5 rounds, and 44 or more give 11. Fields left out below keep their
    // defaults, so the fuel, with no received, is money going out.
    for (const QDate date : sample.dates(std::min(11, sample.documents / 4))) {
        payments.push_back({.date = date.addDays(3),
                            .module = u'P',
                            .received = true,
                            .text = "Tržba za drobné opravy",
                            .amount = random.amount(2000, 6000),
                            .rate = 21,
                            .account = "602",
                            .category = "PSLUZBY",
                            .given = Given::Celkem});
        payments.push_back({.date = date.addDays(9),
                            .module = u'P',
                            .text = "Pohonné hmoty",
                            .amount = random.amount(900, 1800),
                            .rate = 21,
                            .account = "501",
                            .category = "VPHM",
                            .given = Given::Celkem});
        payments.push_back(
            {date.addDays(26), u'B', false, "Poplatek za vedení účtu", 149, 0, "568", "VPOPLATKY"});
    }
}

/// A sole trader lives on what he draws from the business, and pays some of its bills himself.
void addPrivateMoney(Sample& sample, std::vector<Remittance>& payments)
{
    for (const QDate date : sample.dates(std::min(11, sample.documents / 10))) {
        // The bank withdrawal and the cash deposit carry the same sum and day, in that order. At
        // least 6000 comes in, which covers the 5000 spent next. The account stays empty, because
        // the cash journal uses the category.
        const Money drawn = 1000 * sample.random.between(6, 10);
        payments.push_back({date, u'B', false, "Výběr hotovosti", drawn, 0, {}, "NACESTU"});
        payments.push_back({date, u'P', true, "Dotace pokladny", drawn, 0, {}, "ZCESTY"});
        payments.push_back({date, u'P', false, "Osobní spotřeba", 5000, 0, {}, "OSOBNI"});
        payments.push_back(
            {date, u'I', false, "Telefon placený ze soukromého účtu", 600, 21, {}, "VTELEFON"});
    }
}

} // namespace

void addPayment(const Sample& sample, const Remittance& payment)
{
    if (sample.context.isDoubleEntry())
        addToBankOrCashDesk(sample, payment);
    else
        addToCashJournal(sample, payment);
}

void addPayments(Sample& sample)
{
    std::vector<Remittance> payments;
    addEverydayPayments(sample, payments);
    payInvoices(sample, kinds::fa_vydane, payments);
    payInvoices(sample, kinds::fa_prijate, payments);
    payDebts(sample, payments);
    // Private drawings exist in tax records only; in double-entry books they would go to an empty
    // account.
    if (!sample.context.isDoubleEntry())
        addPrivateMoney(sample, payments);
    // Last, so that the payments of the same day keep their numbers.
    payAdvances(sample, kinds::fa_vydane, payments);
    payAdvances(sample, kinds::fa_prijate, payments);

    // Payments of one day keep the order in which they were pushed, which the order of the calls
    // above relies on.
    std::ranges::stable_sort(payments, {}, &Remittance::date);
    for (const Remittance& payment : payments)
        addPayment(sample, payment);
}

} // namespace zepo
