/*
 * Fills a test's books with partners, currencies, invoices and a contract of instalments whose
 * amounts are easy to reckon by hand. `addCodeLists` lays down the partners 1 and 2 that the
 * documents refer to; `invoice` and `contract` store a document and return what `storeDocument`
 * gives, and `choiceOf` turns such a document into the choice of what is paid.
 */
#pragma once

#include "core/pairing.h"
#include "programy/documents/paying.h"
#include "tests/support/books.h"

namespace zepo::paying {

/// Two partners, the cash desk PE and the bank account BE in euros, which cost 26 from 1 June.
inline void addCodeLists(Database& db)
{
    // The old partners go first, so that the numbers 1 and 2 are free.
    db.execScript("DELETE FROM adresar; DELETE FROM lokace; UPDATE firma SET proti_dph = '349010'");
    db.insert(make(t::adresar, "cislo=1|firma=Alfa|mesto=Brno|sleva=10|cis_uctu=123457|kod_banky=800"));
    db.insert(make(t::adresar, "cislo=2|firma=Beta"));
    db.insert(
        make(t::druhdokladu, "modul=P|kod=PE|popis=Eura|mena=EUR|ucet=211010|cislovat_p=1|cislovat_v=5001"));
    db.insert(make(t::druhdokladu, "modul=B|kod=BE|popis=Eura|mena=EUR|ucet=221010|cislovat_p=1"));
    db.insert(make(t::kurzy, "mena=EUR|jednotka=1|kurz=26").set(f::datum, QDate(2026, 6, 1)));
    db.insert(make(t::lokace, "kod=HL"));
}

/// An invoice to or from Alfa with a row for each base and rate. In euros it is booked at 25.
inline DocumentData invoice(Context& context, const DocumentKind& kind, const QString& more,
                            std::initializer_list<std::pair<Money, qint64>> parts)
{
    const bool issued = kind == kinds::fa_vydane;
    DocumentData data =
        make(kind, issued ? "doklad=FV|druh=F|odberatel=1|firma1=Alfa|ucet=311010"
                          : "doklad=FP|druh=F|dodavatel=1|firma1=Alfa|ucet=321010|variabilni=0012345");
    Record& head = data.head.set(kind.date, QDate(2026, 5, 4));
    // `more` has to go in before the currency is read below: "mena=EUR" is what makes the rate 25.
    if (!more.isEmpty())
        change(head, more);
    // The rate is not the 26 of the code list, so that paying in June leaves a difference: 100
    // euros are booked as 2 500 and cost 2 600.
    const int kurz = head[f::mena].isEmpty() ? 1 : 25;
    data.rows.clear();
    for (const auto& [base, rate] : parts) {
        // A base of 1 000 at 21 gives a tax of 210 and a total of 1 210; in euros the row also
        // carries 25 000, 5 250 and 30 250.
        const Money vat = base * rate / 100;
        Record& row = data.rows.emplace_back(*kind.rows);
        row.set(f::id, qint64(data.rows.size()))
            .set(f::ucet, issued ? "602010" : "518010")
            .set(f::dph_proc, rate);
        // A rate of 12 goes to 343010, 21 to 343020, and a row without tax has no tax account.
        row.set(f::ucet_dph, rate == 0 ? "" : rate < 15 ? "343010" : "343020");
        row.set(f::zaklad, base).set(f::dph, vat).set(f::celkem, base + vat);
        row.set(f::zakladcz, base * kurz).set(f::dphcz, vat * kurz).set(f::celkemcz, (base + vat) * kurz);
    }
    head.set(f::kurz, kurz).set(f::kurzcz, 1);
    // The head is summed from the rows, so the two agree for any `parts`.
    head.set(f::celkem, sum(data.rows, f::celkem)).set(f::celkemcz, sum(data.rows, f::celkemcz));
    return storeDocument(context, kind, data);
}

/// Instalments of 2 600 under the symbol 77 in July and August, and one without a symbol.
inline DocumentData contract(Context& context)
{
    DocumentData data = make(kinds::leasing, "doklad=SPL|dodavatel=2|firma1=Beta|ucet=379010");
    data.head.set(f::porizeno, QDate(2026, 5, 4));
    data.rows.clear();
    // The month serves as the row's id too; the row of September is the one without a symbol.
    for (const int month : {7, 8, 9}) {
        data.rows.push_back(make(t::leasing_r, "celkemcz=2600|zakladcz=2600|ucet=518010")
                                .set(f::id, month)
                                .set(f::splatnost, QDate(2026, month, 1))
                                .set(f::variabilni, month < 9 ? "77" : ""));
    }
    return storeDocument(context, kinds::leasing, data);
}

// `kind` must be the kind of `paid`, as its letter becomes part of the key.
inline PairingChoice choiceOf(const DocumentKind& kind, const DocumentData& paid,
                              const QString& variabilni = {})
{
    return {PairingKey::of(kind.letter, paid.head).text(), variabilni};
}

} // namespace zepo::paying
