/*
 * Builds the SQL that works out what a job earned and cost. A table of document kinds says, for
 * each kind, which head and rows to read, which column names the job and when an amount counts.
 * The list of jobs adds up the kinds that can count, inside one query over the jobs its condition
 * selects. The documents of a single job come from every kind, counted or not, through the same
 * texts, so both results agree on what is revenue and what is cost.
 */
#include "programy/codelists/job_results.h"

#include "core/document_kind.h"
#include "core/modules.h"
#include "platform/database.h"
#include "programy/framework/list_fields.h"

namespace zepo {
namespace {

enum class Flow { In, Out, ByDirection };

/// How one kind of document bears on a job. The texts are SQL over its head `m` and its row `r`.
struct Source {
    const DocumentKind& kind;
    Flow flow;
    QString name = "m.firma1";
    /// Whether the amount is a revenue or a cost; empty for never.
    QString counts = {};
    // `counts` and `amount` are pasted into longer expressions, such as `-amount` and `counts AND
    // ...`, so each must be a single term: a bare `a - b` or `a OR b` would bind wrongly.
    QString amount = "r.zakladcz";
    QString job = "r.zakazka";

    // A kind without a row table reads the head alone, so its texts may name only `m`.
    QString from() const
    {
        return kind.head->name() + " m"
               + (kind.rows ? " JOIN " + kind.rows->name() + " r ON r.spojeni = m.spojeni" : "");
    }
    QString isIncome() const
    {
        // This flow needs a kind that has a direction column. P and K are revenues, any other
        // letter a cost.
        if (flow == Flow::ByDirection)
            return "m." + kind.direction->name() + " IN ('P', 'K')";
        return flow == Flow::In ? "TRUE" : "FALSE";
    }
    QString counted() const { return counts.isEmpty() ? "FALSE" : counts; }
    QString sumWhere(const QString& condition) const
    {
        return "sum(iif(" + condition + ", " + amount + ", 0))";
    }
    QString revenues() const { return sumWhere(counted() + " AND " + isIncome()); }
    QString costs() const { return sumWhere(counted() + " AND NOT " + isIncome()); }
};

std::vector<Source> sources()
{
    // Only the first character decides: `O123` counts, `F123` does not.
    const auto paysNoInvoice = [](const QString& payment) {
        return "substr(" + payment + ".parovano, 1, 1) IN ('', 'O', 'Z')";
    };
    const auto partner = [](const QString& field) {
        return "ifnull((SELECT firma FROM adresar WHERE cislo = m." + field + "), '')";
    };
    using enum Flow;
    return {
        {kinds::denik, ByDirection, "m.text", paysNoInvoice("m")},
        {kinds::pokladna, ByDirection, "m.popis", paysNoInvoice("r")},
        {kinds::banka, ByDirection, "m.popis", paysNoInvoice("r")},
        {.kind = kinds::interni, .flow = In, .name = "m.popis", .amount = "r.castkacz"},
        {.kind = kinds::fa_vydane, .flow = In, .counts = "TRUE"},
        {.kind = kinds::fa_prijate, .flow = Out, .counts = "TRUE"},
        {kinds::dodaci, In},
        {kinds::objednavky, Out},
        {kinds::nabidka, In},
        {.kind = kinds::ost_pohledavky,
         .flow = In,
         .name = partner("odberatel"),
         .amount = "m.celkemcz",
         .job = "m.zakazka"},
        {.kind = kinds::ost_zavazky,
         .flow = Out,
         .name = partner("dodavatel"),
         .amount = "m.celkemcz",
         .job = "m.zakazka"},
        {.kind = kinds::leasing,
         .flow = Out,
         .counts = "TRUE",
         .amount = "iif(r.zustatekcz = 0, r.zakladcz, 0)",
         .job = "m.zakazka"},
    };
}

// `jobs` is the WITH table of `pzakazky`, so this text runs only inside that query.
QString sumsByJob(const Source& source)
{
    return QString(
               "SELECT %1 AS zakazka, %2 AS vynosy, %3 AS naklady FROM %4 WHERE %1 IN (SELECT kod FROM jobs) GROUP BY 1")
        .arg(source.job, source.revenues(), source.costs(), source.from());
}

// Gives one line per document, or two when some of its rows count and others do not. In direction
// P, a row of 100 that counts and one of 200 that does not give `castka` 100 with `vynosy` 100,
// and `castka` 200 with `vynosy` 0.
QString documentsOfJob(const Source& source)
{
    const QString letter = QString("'%1'").arg(source.kind.letter);
    const QStringList columns{
        "m." + source.kind.date.name() + " AS datum",
        (source.kind == kinds::denik ? "m.modul" : letter) + " AS modul",
        "m.doklad AS doklad, m.cislo AS cislo, m.spojeni AS spojeni",
        source.name + " AS cFirma",
        QString("sum(iif(%1, %2, -%2)) AS castka").arg(source.isIncome(), source.amount),
        source.revenues() + " AS vynosy",
        source.costs() + " AS naklady",
        lodkazySql(letter, "m.spojeni"),
    };
    return QString("SELECT %1 FROM %2 WHERE %3 = ?1 GROUP BY m.spojeni, iif(%4, 0, 1)")
        .arg(columns.join(", "), source.from(), source.job, source.counted());
}

} // namespace

View pzakazky()
{
    QStringList sums;
    for (const Source& source : sources()) {
        if (!source.counts.isEmpty())
            sums << sumsByJob(source);
    }
    // The left join keeps jobs without documents, at zero, and the CASE avoids dividing by zero.
    // Revenues of 200 and costs of 150 give `zisk` 50 and `marze` 25; costs alone give a negative
    // `zisk` and `marze` 0.
    const QString select = R"(
        WITH jobs AS (SELECT * FROM zakazky z WHERE {where}),
             results AS (SELECT jobs.*, ifnull(sum(vynosy), 0) AS vynosy, ifnull(sum(naklady), 0) AS naklady
                         FROM jobs LEFT JOIN (%1) ON zakazka = kod GROUP BY kod)
        SELECT *, vynosy - naklady AS zisk,
               CASE vynosy WHEN 0 THEN 0 ELSE mul_div(vynosy - naklady, 100 * 10000, vynosy, 4) END AS marze
        FROM results)";
    return {"pzakazky", select.arg(sums.join(" UNION ALL ")), "kod COLLATE czech"};
}

Records jobDocuments(Database& db, const QString& kod)
{
    QStringList selects;
    for (const Source& source : sources())
        selects << documentsOfJob(source);
    // All the joined selects share the parameter ?1, so `kod` is bound once.
    Records documents = db.rows(selects.join(" UNION ALL ") + " ORDER BY datum, doklad, cislo", kod);
    for (Record& document : documents)
        document.put(f::cModul, moduleName(document[f::modul]));
    return documents;
}

} // namespace zepo
