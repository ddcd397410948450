/*
 * Provides the small world the invoice tests work in: two partners, two goods, exchange rates, and
 * helpers that bring an invoice to a state in which it can be saved. addCodeLists has to run once
 * on a new database; begin() then opens a new document and fills its head, and addService or
 * addGoods fill rows. outcomeOf and journal turn results into short texts for comparing.
 * receivePayment comes last, because it needs the number of a saved invoice.
 */
#pragma once

#include "core/document_store.h"
#include "core/pairing.h"
#include "programy/invoices/issued_invoice.h"
#include "programy/invoices/received_invoice.h"
#include "tests/support/test_firm.h"

// A few partners, goods and rates, and the shortest way to an invoice that can be saved.

namespace zepo::invoicing {

// Trades in crowns with a discount of 10 %. The term of -1 on his card leaves the due date to the
// firm's settings.
inline constexpr qint64 novak = 1;
/// Trades in euros and pays within 30 days.
inline constexpr qint64 weber = 2;

inline void addCodeLists(Database& db)
{
    // Leaves HL as the only location, so goods rows have just one to take.
    db.execScript("DELETE FROM lokace; UPDATE firma SET proti_dph = '349010'");
    db.insert(Record(t::adresar)
                  .set(f::cislo, novak)
                  .set(f::firma_nazev, "Novák a syn")
                  .set(f::mesto, "Brno")
                  .set(f::adresa, "Krátká 7")
                  .set(f::psc, "60200")
                  .set(f::stat, "CZ")
                  .set(f::ico, "25596641")
                  .set(f::cis_uctu, "19-2000145399")
                  .set(f::kod_banky, 800)
                  .set(f::specificky, "77")
                  .set(f::sleva, 10)
                  .set(f::fa_splat, -1));
    db.insert(Record(t::adresar)
                  .set(f::cislo, weber)
                  .set(f::firma_nazev, "Weber GmbH")
                  .set(f::mena, "EUR")
                  .set(f::fa_splat, 30));
    // Documents of June and July take 25.125. The rate of 24 applies only on the last day of the
    // year, so a test can see which date was used.
    for (const auto& [day, kurz] : {std::pair{QDate(2026, 6, 1), 25.125_d}, {QDate(2026, 12, 31), 24_d}})
        db.insert(Record(t::kurzy)
                      .set(f::mena, "EUR")
                      .set(f::datum, day)
                      .set(f::jednotka_kurzu, 1)
                      .set(f::kurz, kurz));
    db.insert(Record(t::lokace).set(f::kod, "HL"));
    db.insert(Record(t::zbozi)
                  .set(f::cislo_text, "ZIDLE")
                  .set(f::nazev, "Židle")
                  .set(f::prod_zaklad, 1000)
                  .set(f::nakupni_cena, 600)
                  .set(f::dph_proc, 21));
    // Excluded from discounts: a partner with 10 % off still pays 250.
    db.insert(Record(t::zbozi)
                  .set(f::cislo_text, "KNIHA")
                  .set(f::nazev, "Kniha")
                  .set(f::prod_zaklad, 250)
                  .set(f::posl_porizeni, 150)
                  .set(f::dph_proc, 12)
                  .set(f::nesleva, true));
}

// Supplies just the head fields that a new invoice lacks and save() insists on. Payment form P is
// not cash, so totals need no rounding to fifty hellers.
inline void begin(IssuedInvoice& invoice)
{
    invoice.nacti(OpenMode::New);
    invoice.enter(f::doklad, "FV")
        .enter(f::odberatel, novak)
        .enter(f::konst_symb, 308)
        .enter(f::forma_uhr, "P");
}

inline void begin(ReceivedInvoice& invoice)
{
    invoice.nacti(OpenMode::New);
    invoice.enter(f::doklad, "FP").enter(f::dodavatel, novak).enter(f::konst_symb, 308);
    invoice.enter(f::variabilni, "2026077").enter(f::splatnost, QDate(2026, 6, 30));
}

/// The blank last row, or a new one.
inline int freeRow(Document& document)
{
    // Looks at the last row, so the document must have one; a document just opened as new has a
    // blank row 0.
    return isBlankRow(document.rows.back()) ? int(document.rows.size()) - 1 : document.appendRow();
}

// Returns the row's index, counted from 0. A base of 1000 at the default rate makes 210 of VAT and
// a total of 1210.
inline int addService(Document& document, Money base, qint64 rate = 21)
{
    const int row = freeRow(document);
    if (document.context.isDoubleEntry())
        document.enter(row, f::predkontac, "SLUZBY");
    document.enter(row, f::zaklad, base).enter(row, f::dph_proc, rate);
    return row;
}

inline int addGoods(Document& document, const QString& zbozi, Decimal quantity)
{
    const int row = freeRow(document);
    // The goods bring their price and discount, and the quantity multiplies it: three chairs for
    // novak are 3 × 900 = 2700.
    document.enter(row, f::zbozi, zbozi).enter(row, f::mnozstvi, quantity);
    if (document.context.isDoubleEntry())
        document.enter(row, f::predkontac, "ZBOZI");
    return row;
}

/// "saved", or where the save stopped: "splatnost", "ucet of row 2".
inline QString outcomeOf(const std::optional<Refusal>& refusal)
{
    if (!refusal)
        return "saved";
    const QString field = refusal->field ? refusal->field->name() : "refused";
    // Rows are indexed from 0 and reported from 1, so index 1 reads "row 2".
    return refusal->row ? QString("%1 of row %2").arg(field).arg(*refusal->row + 1) : field;
}

/// "311010/602010 1000" for each line.
inline QStringList journal(Database& db)
{
    QStringList lines;
    // The condition 1 is true for every line, so purchases and payments are listed too.
    for (const Record& line : db.select(t::denik, "1 ORDER BY id"))
        lines << line[f::madati] + "/" + line[f::dal] + " " + line[f::castkacz].toString();
    return lines;
}

/// A bank credit for an issued invoice.
inline void receivePayment(Context& context, const Record& invoice, Money amount)
{
    Record head(t::banka_m);
    head.set(f::doklad, "B").set(f::k_d, "K").set(f::datum, context.today()).set(f::ucet, "221010");
    Record row(t::banka_r);
    // Gives a key such as "YFV 12600001", which ties the payment to the invoice.
    row.set(f::id, 1).set(f::parovano, PairingKey::of(u'Y', invoice).text()).set(f::ucet, "311010");
    // The same amount stands in both currencies, so the payment is in crowns.
    row.set(f::zaklad, amount).set(f::zakladcz, amount).set(f::celkem, amount).set(f::celkemcz, amount);
    storeDocument(context, kinds::banka, {head, {row}});
}

} // namespace zepo::invoicing
