/*
 * Gathers what the firm still owes into one list of payment rows and stores which of them the user
 * has marked. One query serves both the first load and the rereading of a single document, so both
 * give rows of the same shape. Each row carries its mark twice: `prikaz` changes with the user,
 * `ulozeno` keeps the stored value, and their difference decides what `uloz` writes. Changed
 * amounts stay in memory.
 */
#include "programy/payments/order_proposal.h"

#include "core/document_kind.h"
#include "programy/framework/saving.h"
#include "programy/payments/due_horizon.h"
#include "programy/payments/order_file.h"
#include "programy/payments/row_mark.h"

namespace zepo {
namespace {

/// The mark as the document has it.
constexpr Field<qint64> ulozeno{"ulozeno"};
/// An instalment's own symbol, which that of its contract may hide.
constexpr Field<QString> splatka{"splatka"};

// An invoice with an account or IBAN of its own takes all its bank details from itself, otherwise
// all from the address book, so that the account of one never meets the bank code of the other.
// Instalments of one contract, symbol and date are summed into one row. A stored mark other than 1
// or 2 reads as 0. Invoices come whatever their due date, the rest only up to the horizon.
constexpr auto unpaidSql = R"(
    WITH invoice AS (SELECT *, trim(cis_uctu) <> '' OR trim(iban) <> '' AS own FROM fa_prijate_m WHERE zustatek > 0),
    contract AS (SELECT *, trim(cis_uctu) <> '' AS own FROM leasing_m),
    unpaid (typ, spojeni, doklad, cislo, stav, firma, splatnost, mena, celkem, celkemcz, zustatek, zustatekcz,
            variabilni, splatka, konst_symb, cis_uctu, kod_banky, specificky, iban, swift) AS (
        SELECT 'F', m.spojeni, doklad, m.cislo, prikaz, a.firma, m.splatnost, m.mena, celkem, celkemcz, zustatek,
               zustatekcz, m.variabilni, '', m.konst_symb, iif(own, m.cis_uctu, a.cis_uctu),
               iif(own, m.kod_banky, a.kod_banky), iif(own, m.specificky, a.specificky),
               iif(own, m.iban, a.iban), iif(own, m.swift, a.swift)
        FROM invoice m JOIN adresar a ON a.cislo = m.dodavatel
        UNION ALL
        SELECT 'Z', m.spojeni, doklad, m.cislo, prikaz, a.firma, m.splatnost, m.mena, celkem, celkemcz, zustatek,
               zustatekcz, m.variabilni, '', m.konst_symb, a.cis_uctu, a.kod_banky, a.specificky, '', ''
        FROM ost_zavazky m JOIN adresar a ON a.cislo = m.dodavatel
        WHERE zustatek > 0 AND m.splatnost <= :horizon
        UNION ALL
        SELECT 'X', m.spojeni, doklad, m.cislo, max(prikaz), a.firma, r.splatnost, '', sum(r.celkemcz),
               sum(r.celkemcz), sum(r.zustatekcz), sum(r.zustatekcz),
               iif(m.variabilni = '', r.variabilni, m.variabilni), r.variabilni, m.konst_symb,
               iif(own, m.cis_uctu, a.cis_uctu), iif(own, m.kod_banky, a.kod_banky),
               iif(own, m.specificky, a.specificky), '', ''
        FROM leasing_r r JOIN contract m USING (spojeni) JOIN adresar a ON a.cislo = m.dodavatel
        WHERE r.zustatekcz > 0 AND r.splatnost <= :horizon
        GROUP BY m.spojeni, r.variabilni, r.splatnost)
    SELECT iif(stav IN (1, 2), stav, 0) AS prikaz, iif(stav IN (1, 2), stav, 0) AS ulozeno,
           printf('%!-3s%8d', doklad, cislo) AS doklad, firma, splatnost, mena, celkem, celkemcz, zustatek,
           zustatekcz, variabilni, splatka, konst_symb, cis_uctu, kod_banky, specificky, iban, swift, typ, spojeni,
           trim(cis_uctu) || iif(kod_banky = 0, '', printf('/%04d', kod_banky)) AS bank_ucet, zustatek AS uhradit,
           EXISTS (SELECT 1 FROM odkazy o WHERE o.spojeni = unpaid.spojeni AND o.modul = unpaid.typ) AS lodkazy
    FROM unpaid
    WHERE :typ = '' OR (typ = :typ AND spojeni = :spojeni)
    ORDER BY splatnost, unpaid.doklad COLLATE czech, cislo)";

/// Without a module letter, of all documents.
Records nacti(const Context& context, const QString& typ = "", qint64 spojeni = 0)
{
    return context.db().rows(
        unpaidSql, Bindings().set("horizon", dueHorizon(context)).set("typ", typ).set("spojeni", spojeni));
}

bool hasNewMark(const Record& row)
{
    return row[f::prikaz] != row[ulozeno];
}

void writeMark(Database& db, const Record& row)
{
    // An instalment row stands for a group of `leasing_r` rows, so the update below matches the
    // same three columns that the query groups by, with the symbol from `splatka` and not the one
    // shown.
    const DocumentKind& kind = *findKind(row[f::typ]);
    if (kind == kinds::leasing)
        db.exec("UPDATE leasing_r SET prikaz = ? WHERE spojeni = ? AND variabilni = ? AND splatnost = ?",
                row[f::prikaz], row[f::spojeni], row[splatka], row[f::splatnost]);
    else
        db.exec("UPDATE " + kind.head->name() + " SET prikaz = ? WHERE spojeni = ?", row[f::prikaz],
                row[f::spojeni]);
}

} // namespace

// `rows` is declared before `m_context` and so is filled first, hence from the parameter. The
// context is held by reference and must outlive the proposal.
OrderProposal::OrderProposal(const Context& context) : rows(nacti(context)), m_context(context) {}

Money OrderProposal::total() const
{
    // An item in another currency is no amount of a domestic order, which refuses it: its figure is not
    // added to crowns as if it were some.
    const QString firmCurrency = m_context.oschook.menafirmykod.trimmed();
    Money total;
    for (const Record& row : rows) {
        const QString currency = row[f::mena].trimmed();
        // Each row is rounded before it is added: two rows of 10.004 give 20.00, while rounding
        // their sum would give 20.01.
        if (row[f::prikaz] == mark::chosen
            && (currency.isEmpty() || currency.compare(firmCurrency, Qt::CaseInsensitive) == 0))
            total += row[f::uhradit].rounded(2);
    }
    return total;
}

bool OrderProposal::anyChosen() const
{
    return std::ranges::any_of(rows, [](const Record& row) {
        return row[f::prikaz] == mark::chosen && !row[f::uhradit].rounded(2).isZero();
    });
}

void OrderProposal::reread(const QString& typ, qint64 spojeni)
{
    // Marks and amounts that the user changed in this document's rows are replaced by what the
    // query returns; the other rows keep theirs.
    const Records fresh = nacti(m_context, typ, spojeni);
    const auto isOfDocument = [&](const Record& row) {
        return row[f::typ] == typ && row[f::spojeni] == spojeni;
    };

    // Row for row, so that a contract's instalments stay among the other documents of their dates.
    auto next = fresh.begin();
    Records merged;
    // An index, since `merged` still grows and an iterator could become invalid. Old rows A, X1,
    // B, X2, C with fresh x1, x2, x3 become A, x1, B, x2, x3, C.
    std::size_t afterLast = 0;
    for (const Record& row : rows) {
        if (!isOfDocument(row)) {
            merged.push_back(row);
            continue;
        }
        // When fewer rows come back than there were, the old ones left over drop out of the list.
        if (next != fresh.end())
            merged.push_back(*next++);
        afterLast = merged.size();
    }
    merged.insert(merged.begin() + std::ptrdiff_t(afterLast), next, fresh.end());
    rows = std::move(merged);
}

bool OrderProposal::uloz()
{
    if (std::ranges::none_of(rows, hasNewMark))
        return true;
    const bool written = ulozittabulky(m_context, [this] {
        for (const Record& row : rows) {
            if (hasNewMark(row))
                writeMark(m_context.db(), row);
        }
    });
    // Only a successful write makes the marks the stored ones. After a failure the rows still
    // count as changed, and the next call tries them again.
    if (written) {
        for (Record& row : rows)
            row.set(ulozeno, row[f::prikaz]);
    }
    return written;
}

} // namespace zepo
