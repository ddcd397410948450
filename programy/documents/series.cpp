/*
 * Looks up the number series of a document and formats document numbers.
 */
#include "programy/documents/series.h"

#include "platform/picture.h"

namespace zepo {

Record seriesOf(const Document& document)
{
    return document.db()
        .find(t::druhdokladu, "modul = ? AND kod = ?", document.modul(), document.head[f::doklad])
        .value_or(Record(t::druhdokladu));
}

QString onlyOpenSeries(Database& db, const QString& modul)
{
    // Without GROUP BY the open series form a single group, so HAVING lets the code through only
    // when the count is exactly 1.
    return db.scalar<QString>(
        "SELECT min(kod) FROM druhdokladu WHERE modul = ? AND NOT uzavreno HAVING count(*) = 1", modul);
}

void takeSeriesAccount(Document& document)
{
    document.head.set(f::ucet, document.context.isDoubleEntry() ? seriesOf(document)[f::ucet] : QString());
}

QString formatCislo(qint64 cislo)
{
    // The last five digits are set apart: 12600001 becomes "126 00001".
    return formatPicture(cislo, u"999 99999");
}

QString formatCislo(const Record& head)
{
    // The head's table identifies its kind. A running number is only padded to five places, so 27
    // becomes "00027" and a longer one stays whole.
    const bool runs = std::ranges::any_of(documentKinds(), [&](const DocumentKind* kind) {
        return kind->head == head.table() && kind->numbering == Numbering::Running;
    });
    return runs ? QString::number(head[f::cislo]).rightJustified(5, u'0') : formatCislo(head[f::cislo]);
}

QString documentLabel(const Record& head)
{
    return head[f::doklad] + " " + formatCislo(head);
}

} // namespace zepo
