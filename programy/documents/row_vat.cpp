/*
 * Decides which VAT rates and kinds a row may have and what a chosen kind entails. The choice of
 * kinds depends on the document's side, its VAT date and the row's rate; takeVatKind feeds the
 * same side and date into the flags it sets, so the offer and the result agree. The follow and
 * guard functions attach these rules to the document as callbacks.
 */
#include "programy/documents/row_vat.h"

#include "programy/documents/amounts.h"

namespace zepo {
namespace {

/// A bank document counts as a debit until it has a direction.
QString vatSide(const Document& document)
{
    const QString direction = document.direction();
    return direction.isEmpty() && document.agenda == kinds::banka ? "D" : direction;
}

} // namespace

bool hasVatRate(const Record& row)
{
    return row[f::dph_proc] != 0;
}

bool hasStandardRate(const Record& row)
{
    // The limit itself counts as standard: 15 passes and 12 does not. A rate of 0 fails too, so
    // hasVatRate is needed to tell it from a reduced rate.
    return row[f::dph_proc] >= lowestStandardRate;
}

QDate vatDate(const Document& document)
{
    for (const QDate date : {document.head.orEmpty(f::povinost), document.date()}) {
        if (date.isValid())
            return date;
    }
    return document.context.today();
}

std::vector<qint64> offeredVatRates(Database& db, qint64 current)
{
    std::vector<qint64> rates;
    // UNION removes duplicates, so an open current rate appears once. With 0, 12 and 21 open and
    // 15 as the current rate, the result is 0, 12, 15, 21.
    for (const Record& rate :
         db.rows("SELECT sazba FROM sazby_dph WHERE NOT uzavreno UNION SELECT ? ORDER BY 1", current))
        rates.push_back(rate[f::sazba]);
    return rates;
}

qint64 standardVatRate(Database& db)
{
    return db.scalar<qint64>(
        "SELECT coalesce(max(sazba), 0) FROM sazby_dph WHERE NOT uzavreno AND sazba >= ?",
        lowestStandardRate);
}

std::vector<VatKind> offeredVatKinds(const Document& document, const Record& row)
{
    // Until the side is known the kinds are limited by date alone.
    if (vatSide(document).isEmpty())
        return vatKinds({.datum = vatDate(document)});
    return vatKinds({.p_v = vatSide(document),
                     .datum = vatDate(document),
                     .dphproc = row[f::dph_proc],
                     .hotovost = document.agenda.direction.has_value()});
}

void takeVatKind(const Document& document, Record& row)
{
    const QString kod = row[f::dph_radek];
    const QString side = vatSide(document);
    const QDate date = vatDate(document);
    row.set(f::eu_dph, eudph(document.context, kod, side, date));
    row.set(f::vratne_dph, vratnedph(document.context, kod, side, date));
    // Not each row table has this field, hence the test before setting it.
    if (row.has(f::proti_dph))
        row.set(f::proti_dph, protidph(document.context, kod, side, date));
}

void followVatKind(Document& document)
{
    document.onRowChange(f::dph_radek, [&document](Record& row) { takeVatKind(document, row); });
}

void followVatKindFromTotal(Document& document)
{
    followVatKind(document);
    document.onRowChange(f::dph_radek, [&document](Record& row) {
        // A row table without `mnozstvi` counts as having no quantity, so its total is kept and
        // the base follows from it.
        const bool counted = !row.orEmpty(f::mnozstvi).isZero();
        prepoctiCastky(row, counted ? RowChange::RateKeepingZaklad : RowChange::RateKeepingCelkem,
                       vatMethod(document));
    });
}

void guardVatCells(Document& document)
{
    document.allowOrClearCell(f::dph, hasVatRate);
    document.allowOrClearCell(f::ucet_dph, hasVatRate);
    document.requireCell(f::ucet_dph);
}

} // namespace zepo
