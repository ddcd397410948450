/*
 * Reads the period's VAT amounts from several kinds of documents with one query. Each Selection
 * describes one source, sqlOf turns it into a SELECT, and vatSourceLines joins those that the
 * switches allow. A cash-journal entry may pay a document that declares the same VAT itself, so
 * isDeclaredElsewhere weeds out such entries after the query.
 */
#include "programy/closings/vat_sources.h"

#include "core/payable.h"
#include "programy/framework/list_fields.h"

namespace zepo {
namespace {

/// One selection, as SQL over a head `m` and its rows `r`.
struct Selection {
    bool VatSources::*source;
    const DocumentKind& kind;
    QString date;
    QString direction;
    // True for any row, so that sqlOf can write the condition after AND without a special case.
    QString condition = "1";
    QString amounts = "r.dph_radek, r.dph_proc, sum(r.zakladcz) AS zakladcz, sum(r.dphcz) AS dphcz";
    QString groups = "r.dph_radek, r.dph_proc";
};

std::vector<Selection> selections()
{
    // Invoices of druh 'Z' stay out here, while isDeclaredElsewhere keeps the journal entries that
    // pay them, so their VAT enters with the payment.
    const QString noAdvance = "m.druh <> 'Z'";
    return {
        {&VatSources::pokladna, kinds::denik, "m.datum", "m.p_v", "m.modul = 'P'"},
        {&VatSources::interni, kinds::denik, "m.datum", "m.p_v", "m.modul = 'I'"},
        {&VatSources::banka, kinds::denik, "m.datum", "m.p_v", "m.modul = 'B'"},
        {&VatSources::pokladna, kinds::pokladna, "m.datum", "m.p_v"},
        {&VatSources::banka, kinds::banka, "m.datum", "iif(m.k_d = 'K', 'P', 'V')"},
        {&VatSources::prijate, kinds::fa_prijate, "m.povinost", "'V'", noAdvance},
        {&VatSources::leasingy, kinds::leasing, "r.splatnost", "'V'", "1",
         "'' AS dph_radek, r.dph_proc, sum(r.zakladcz) AS zakladcz, sum(r.dphcz) AS dphcz",
         "r.variabilni, r.dph_proc"},
        {&VatSources::vydane, kinds::fa_vydane, "m.povinost", "'P'", noAdvance},
        {&VatSources::interni, kinds::interni, "m.datum", "''", "r.dph_radek <> ''",
         "r.dph_radek, 0 AS dph_proc, sum(r.castkacz) AS zakladcz, 0 AS dphcz", "r.dph_radek"},
    };
}

QString sqlOf(const Selection& selection)
{
    const DocumentKind& kind = selection.kind;
    const QString letter = QString("'%1'").arg(kind.letter);
    // UNION ALL matches columns by position, so the other kinds fill these two places with
    // constants.
    const QString pairing =
        kind == kinds::denik ? "m.parovano, m.variabilni" : "'' AS parovano, '' AS variabilni";
    const QStringList items{"m.doklad, m.cislo, m.spojeni",
                            letter + " AS modul",
                            lodkazySql(letter, "m.spojeni"),
                            selection.direction + " AS p_v",
                            pairing,
                            selection.amounts};
    // The date expression is result, filter and group at once: a leasing contract with instalments
    // due on two days of the period gives separate lines.
    return QString("SELECT %1 AS datum, %2 FROM %3 m JOIN %4 r USING (spojeni) "
                   "WHERE %1 BETWEEN :od AND :do AND %5 GROUP BY %1, m.spojeni, %6")
        .arg(selection.date, items.join(", "), kind.head->name(), kind.rows->name(), selection.condition,
             selection.groups);
}

/// Whether the VAT of a cash-journal entry is declared by the document that it pays.
bool isDeclaredElsewhere(Database& db, const Record& entry, const VatSources& sources)
{
    const QString parovano = entry[f::parovano];
    if (parovano.startsWith(kinds::fa_vydane.letter) || parovano.startsWith(kinds::fa_prijate.letter)) {
        // An entry whose invoice is not found counts as declared too, and the switches for
        // invoices play no part in this.
        const std::optional<PaidDocument> invoice = findPaid(db, parovano);
        return !invoice || invoice->head[f::druh] != u"Z";
    }
    // With leasing switched off, no contract line enters the return, so the entry keeps its VAT.
    if (!sources.leasingy || !parovano.startsWith(kinds::leasing.letter))
        return false;
    const std::optional<PaidDocument> contract = findPaid(db, parovano);
    // The entry gives way just when the contract has a row with the same variabilni and a tax
    // other than zero.
    return contract
           && db.exists("SELECT 1 FROM leasing_r WHERE spojeni = ? AND variabilni = ? AND dphcz <> 0",
                        contract->head[f::spojeni], entry[f::variabilni]);
}

} // namespace

Records vatSourceLines(Database& db, const VatSources& sources, ClosedPeriod period)
{
    QStringList selects;
    for (const Selection& selection : selections()) {
        if (sources.*selection.source)
            selects << sqlOf(selection);
    }
    // Without a SELECT the brackets below would be empty, which is not valid SQL.
    if (selects.isEmpty())
        return {};
    Records lines = db.rows("SELECT * FROM (" + selects.join(" UNION ALL ")
                                + ") ORDER BY datum, doklad COLLATE czech, cislo, dph_radek, dph_proc",
                            Bindings().set("od", period.from).set("do", period.to));
    std::erase_if(lines, [&](const Record& line) { return isDeclaredElsewhere(db, line, sources); });
    return lines;
}

} // namespace zepo
