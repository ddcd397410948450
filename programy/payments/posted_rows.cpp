#include "programy/payments/posted_rows.h"

#include "core/context.h"
#include "platform/text.h"
#include "programy/documents/series_balances.h"
#include "programy/payments/row_mark.h"
#include "programy/payments/statement_decoder.h"
#include "schema/fields.h"

namespace zepo {
namespace {

/// A movement as a document of the series holds it.
struct Stored {
    QDate datum;
    /// "P" for money in, "V" for money out.
    QString p_v;
    Money castka;
    QString variabilni;
    QString doklad;
};

/// A row of a bank document is one movement, and so are all the rows that pay one document with one symbol,
/// since the pairing spreads a payment over the paid document's rates of VAT. A row that pays a receivable
/// holds its series and number as the symbol; the statement gave the number alone.
const QString bankMovements = R"(
    SELECT m.datum, CASE m.k_d WHEN 'K' THEN 'P' ELSE 'V' END AS p_v, sum(r.celkem) AS castka,
           trim(CASE WHEN substr(r.parovano, 1, 1) IN ('Y', 'O') THEN substr(r.variabilni, 4)
                     ELSE r.variabilni END) AS variabilni,
           m.doklad, m.cislo
    FROM banka_m m JOIN banka_r r ON r.spojeni = m.spojeni
    WHERE m.doklad = ?1 AND m.datum BETWEEN ?2 AND ?3
    GROUP BY m.spojeni, CASE WHEN r.parovano = '' THEN r.rowid ELSE r.parovano END, trim(r.variabilni)
    ORDER BY m.datum, m.cislo, min(r.rowid))";

/// An entry that pays a document is one movement; the rows of one that pays none are one each. An entry that
/// pays a receivable holds its series and number as the symbol, as a bank document's row does; the series
/// is left out where it stands.
const QString cashJournalMovements = R"(
    SELECT m.datum, m.p_v, m.celkem AS castka,
           trim(CASE WHEN substr(m.parovano, 1, 1) IN ('Y', 'O')
                          AND substr(m.variabilni, 1, 3) = substr(m.parovano, 2, 3)
                     THEN substr(m.variabilni, 4) ELSE m.variabilni END) AS variabilni,
           m.doklad, m.cislo, 0 AS radek
    FROM denik_m m
    WHERE m.modul = 'B' AND m.doklad = ?1 AND m.datum BETWEEN ?2 AND ?3 AND m.parovano <> ''
    UNION ALL
    SELECT m.datum, m.p_v, r.celkem, trim(m.variabilni), m.doklad, m.cislo, r.rowid
    FROM denik_m m JOIN denik_r r ON r.spojeni = m.spojeni
    WHERE m.modul = 'B' AND m.doklad = ?1 AND m.datum BETWEEN ?2 AND ?3 AND m.parovano = ''
    ORDER BY 1, 6, 7)";

/// Of the days that the statement covers.
std::vector<Stored> storedMovements(const Context& context, const QString& series, const Records& rows)
{
    std::vector<Stored> stored;
    QDate first;
    QDate last;
    for (const Record& row : rows) {
        if (const QDate day = row[f::datum]; day.isValid()) {
            first = first.isValid() ? std::min(first, day) : day;
            last = std::max(last, day);
        }
    }
    if (series.trimmed().isEmpty() || !first.isValid())
        return stored;
    const QString sql = context.isDoubleEntry() ? bankMovements : cashJournalMovements;
    for (const Record& movement : context.db().rows(sql, series, first, last)) {
        stored.push_back(
            {.datum = movement[f::datum],
             .p_v = movement[f::p_v],
             .castka = movement[f::castka],
             .variabilni = movement[f::variabilni],
             .doklad = movement[f::doklad].trimmed() + ' ' + QString::number(movement[f::cislo])});
    }
    return stored;
}

} // namespace

std::vector<QString> postedIn(const Context& context, const QString& series, const Records& rows)
{
    std::vector<Stored> stored = storedMovements(context, series, rows);
    std::vector<QString> found;
    for (const Record& row : rows) {
        const auto same = std::ranges::find_if(stored, [&](const Stored& movement) {
            return movement.datum == row[f::datum] && movement.p_v == direction(row)
                   && movement.castka == row[f::kredit] + row[f::debet]
                   && bankSymbol(movement.variabilni) == bankSymbol(row[f::variabilni]);
        });
        if (same == stored.end()) {
            found.emplace_back();
            continue;
        }
        found.push_back(same->doklad);
        stored.erase(same);
    }
    return found;
}

void markPosted(const Context& context, const QString& series, Records& rows)
{
    const std::vector<QString> found = postedIn(context, series, rows);
    for (std::size_t index = 0; index < rows.size(); ++index) {
        Record& row = rows[index];
        if (!row.orEmpty(f::zauctovany_doklad).isEmpty() && row[f::prikaz] == mark::done)
            row.set(f::prikaz, mark::none);
        row.put(f::zauctovany_doklad, found[index]);
        if (!found[index].isEmpty())
            row.set(f::prikaz, mark::done);
    }
}

bool confirmPostingAgain(const Context& context, const QString& series, const Records& rows)
{
    const std::vector<QString> found = postedIn(context, series, rows);
    QStringList documents;
    int posted = 0;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        if (rows[index][f::prikaz] != mark::chosen || found[index].isEmpty())
            continue;
        ++posted;
        if (!documents.contains(found[index]))
            documents << found[index];
    }
    if (documents.isEmpty())
        return true;
    // Two rows may stand in one document.
    const QString where = (documents.size() == 1 ? "v dokladu " : "v dokladech ") + documents.join(", ");
    const Message asked = question(
        "Zaúčtování bankovního výpisu",
        QString(posted == 1 ? "Řádek výpisu je již zaúčtován %1. Zaúčtovat jej znovu?"
                            : "Řádky výpisu jsou již zaúčtovány %1. Zaúčtovat je znovu?")
            .arg(where),
        QString(
            "Doklad řady %1 má stejné datum, směr, částku i variabilní symbol. Týž výpis byl nejspíš načten "
            "podruhé; zaúčtovaný znovu by pohyb na účtu stál v knihách dvakrát.")
            .arg(series.trimmed()));
    return context.confirm(asked);
}

} // namespace zepo
