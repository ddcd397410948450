/*
 * Decides which number series have an account or a currency, and stores a series with what depends
 * on it. storeSeries updates the firm's bank details first, then passes a changed code on to
 * paired records and delivery notes, and saves the series last.
 */
#include "programy/codelists/number_series.h"

#include "core/context.h"
#include "core/pairing.h"
#include "schema/fields.h"
#include "schema/tables.h"

namespace zepo {
namespace {

void copyToFirm(Database& db, const Record& series)
{
    Record firm = db.find(t::firma, "1").value();
    firm.set(f::aktivni, series[f::kod])
        .set(f::pen_ustav, series[f::popis])
        .copy(series, {f::cislo_uctu, f::kod_banky, f::specificky, f::swift, f::iban});
    db.update(firm);
}

/// Invoices name their delivery note by series and number. Other texts in that field stay as they were typed.
void renameDeliveryNotes(Database& db, const QString& oldCode, const QString& newCode)
{
    // Code "DL" and number 25 match "DL " followed by 25 right-aligned in eight places; substr
    // keeps those eight behind the new code. The old code must still stand in dodaci_m.
    db.exec(R"(UPDATE fa_vydane_m SET dodaci = printf('%!-3s', ?2) || substr(dodaci, 4)
               WHERE dodaci IN (SELECT printf('%!-3s%8d', doklad, cislo) FROM dodaci_m WHERE doklad = ?1))",
            oldCode, newCode);
}

void startAtOneAtLeast(Record& series, const Field<qint64>& start)
{
    // A start of 0 becomes 1; 7 stays 7.
    series.set(start, std::max<qint64>(series[start], 1));
}

} // namespace

bool seriesHasAccount(const Context& context, const QString& modul)
{
    return context.isDoubleEntry() && QString("PBYFX").contains(modul);
}

bool seriesHasCurrency(const Context& context, const QString& modul)
{
    return QString(context.isDoubleEntry() ? "PB" : "PBI").contains(modul);
}

bool isActiveBankSeries(Database& db, const Record& series)
{
    // The stored code is compared, as aktivni still holds it while a new code is unsaved.
    return series[f::modul] == u"B" && !series.isNew()
           && db.find(t::firma, "aktivni = ?", series.stored(f::kod));
}

void storeSeries(Database& db, Record& series)
{
    if (isActiveBankSeries(db, series))
        copyToFirm(db, series);
    startAtOneAtLeast(series, f::cislovat_p);
    if (series[f::modul] != u"B")
        startAtOneAtLeast(series, f::cislovat_v);
    if (!series.isNew() && series.changed(f::kod)) {
        renamePairedSeries(db, series.stored(f::kod), series[f::kod]);
        renameDeliveryNotes(db, series.stored(f::kod), series[f::kod]);
    }
    db.save(series);
}

} // namespace zepo
