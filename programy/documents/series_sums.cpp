/*
 * Turns a list of documents into statistics lines, grouped by number series, and supplies the grid
 * columns that show them. `TempSalda` keeps a current currency that `line` stamps on each line it
 * adds, so `documents` or `currency` has to be called before the lines it is meant for. `sums` and
 * `settlement` build on `line` and fill in the amounts. When the documents differ in currency, the
 * amounts in their own currency stay null, while the `cz` ones are summed as usual.
 */
#include "programy/documents/series_sums.h"

#include "core/context.h"

namespace zepo {
namespace {

constexpr Field<Money> amounts[] = {f::celkem, f::celkemcz, f::zaklad, f::zakladcz, f::dph, f::dphcz};

bool isInCurrency(const Field<Money>& field)
{
    return field == f::celkem || field == f::zaklad || field == f::dph;
}

/// Sums need more room than the amounts of one document.
GridColumn widened(const GridColumn& column)
{
    ColumnTraits traits = column.traits();
    traits.width = 16;
    return GridColumn(traits);
}

GridColumn inCurrency(const Field<Money>& field, const QString& name)
{
    return widened(DocumentColumns::amount(field, name));
}

GridColumn converted(const Field<Money>& field, const QString& name)
{
    return widened(DocumentColumns::converted(field, name));
}

} // namespace

QString SeriesGroup::heading() const
{
    return series[f::kod].leftJustified(3) + "-" + series[f::popis];
}

std::vector<SeriesGroup> groupBySeries(Database& db, const QString& modul, const Records& selection)
{
    std::vector<SeriesGroup> groups;
    for (const Record& series : db.select(t::druhdokladu, "modul = ? ORDER BY kod COLLATE czech", modul)) {
        groups.push_back({series, {}});
        // Keeps the order of the selection within a series. A document whose `doklad` matches no
        // series of the module lands in no group.
        std::ranges::copy_if(selection, std::back_inserter(groups.back().documents),
                             [kod = series[f::kod]](const Record& head) { return head[f::doklad] == kod; });
    }
    return groups;
}

void TempSalda::documents(const Records& documents)
{
    m_currency = QString();
    if (documents.empty() || !documents.front().has(f::mena))
        return;
    m_currency = documents.front()[f::mena].trimmed();
    // Codes are compared trimmed, so "EUR" and "EUR  " are one currency, but "EUR" beside an empty
    // code makes the lines mixed.
    if (std::ranges::any_of(documents,
                            [&](const Record& head) { return head[f::mena].trimmed() != *m_currency; }))
        m_currency.reset();
}

Record& TempSalda::line(const QString& popis)
{
    Record& line = m_lines.emplace_back().put(f::popis, popis).put(f::mena, m_currency.value_or(QString()));
    // Mixed lines get a null in `celkem`, `zaklad` and `dph`; everything else starts from zero.
    for (const Field<Money>& field : amounts)
        line.putValue(field, mixed() && isInCurrency(field) ? Value() : Value(Money()));
    return line;
}

Record& TempSalda::sums(const QString& popis, const Records& records)
{
    Record& sums = line(popis);
    for (const Field<Money>& field : amounts) {
        // The first record stands for all: a column that it lacks is taken as missing everywhere
        // and keeps what `line` put there.
        if (!records.empty() && records.front().has(field) && !(mixed() && isInCurrency(field)))
            sums.set(field, sum(records, field));
    }
    return sums;
}

void TempSalda::settlement(const Records& documents)
{
    // With a total of 1000 and 300 still open, "uhrazeno" gets 700 and "zůstatek" 300.
    const Money open = sum(documents, f::zustatek);
    const Money opencz = sum(documents, f::zustatekcz);
    const Money paid = sum(documents, f::celkem) - open;
    const auto add = [&](const QString& popis, Money inCurrency, Money inCrowns) {
        Record& added = line(popis).set(f::celkemcz, inCrowns);
        if (!mixed())
            added.set(f::celkem, inCurrency);
    };
    add("        uhrazeno", paid, sum(documents, f::celkemcz) - opencz);
    add("        zůstatek", open, opencz);
}

void TempSalda::endTotals()
{
    line(QString(20, u'=')).set(f::mena, {});
}

void TempSalda::endSeries()
{
    line(QString(40, u'-')).set(f::mena, {});
}

void TempSalda::dropLastLine()
{
    if (!m_lines.empty())
        m_lines.pop_back();
}

GridColumns totalColumns()
{
    // The lists word and indent the line as they please: "    Počet dokladů", "        počet dokladů".
    const auto isCount = [](const Record& line) {
        return line[f::popis].trimmed().compare(QString(TempSalda::countLine).trimmed(), Qt::CaseInsensitive)
               == 0;
    };
    return {col(f::popis, "Popis", 40), col(f::mena, "Měna", 5).tip("Měna dokladu").hidden(),
            inCurrency(f::celkem, "Celkem").countsIf(isCount),
            converted(f::celkemcz, "Celkem").countsIf(isCount)};
}

GridColumns totalAndVatColumns(const Context& context)
{
    GridColumns columns = totalColumns();
    for (const GridColumn& column :
         {inCurrency(f::zaklad, "Základ").hidden(),
          converted(f::zakladcz, "Základ").hidden(!context.isVatPayer()), inCurrency(f::dph, "DPH").hidden(),
          converted(f::dphcz, "DPH").hidden(!context.isVatPayer())})
        columns.push_back(column);
    return columns;
}

QString keysAsJson(const Records& documents)
{
    QStringList keys;
    // Keys 3 and 7 give "[3,7]"; an empty list gives "[]", which matches no row.
    for (const Record& document : documents)
        keys << QString::number(document[f::spojeni]);
    return '[' + keys.join(',') + ']';
}

} // namespace zepo
