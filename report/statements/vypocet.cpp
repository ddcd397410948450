/*
 * Computes a statement column by column, writing each value into a copy of the rows under the
 * field named by valueField. A row's formula may refer to other rows, which are computed on demand
 * and remembered, so the order of the rows does not matter. Account balances come from an
 * Obratovka, one per period. Faults leave the nested evaluation as a Stop, which computeStatement
 * turns into the result's failure. Hidden rows are removed and values rounded after the columns
 * are filled.
 */
#include "report/statements/vypocet.h"

#include "programy/framework/guarded_application.h"
#include "report/statements/formula.h"
#include "report/statements/obratovka.h"
#include "schema/fields.h"

#include <QScopedValueRollback>

namespace zepo {
namespace {

/// Rows that refer to each other in a circle end here too.
constexpr int deepestReference = 59;

// Not derived from Error, so the handlers of the outer rows in evaluate let it pass, and the
// message keeps the number of the innermost faulty row.
struct Stop {
    Message message;
    // Set for a faulty formula. After a missing row or too deep a reference the result has no
    // rows.
    bool keepsRows = false;
};

Stop brokenReference(const QString& text, const QString& expanded = {})
{
    return {{.instruction = "Sestavu nelze vypočítat.",
             .text = text,
             .expanded = expanded,
             .buttons = Buttons::Storno,
             .icon = MessageIcon::Error}};
}

/// Fills one column of the rows, each row once.
class ColumnComputation {
public:
    ColumnComputation(Records& rows, const Record& column, const Obratovka& obratovka)
        : m_field(valueField(column)),
          m_references{.row = [this](qint64 radek) { return nactiradek(radek).rounded(2); },
                       .accounts = [&obratovka, column](
                                       const QString& prefix) { return obratovka.nactiucty(prefix, column); },
                       .column = column[f::sloupec]}
    {
        for (Record& row : rows)
            m_cells.emplace(row[f::radek], Cell{&row});
    }
    // The lambdas in m_references hold `this`, and a copy would go on calling the original.
    ColumnComputation(const ColumnComputation&) = delete;
    ColumnComputation& operator=(const ColumnComputation&) = delete;

    void compute(qint64 radek)
    {
        // Remembers the row asked for from outside, which the message about too deep a chain
        // names.
        m_pocitanyradek = radek;
        nactiradek(radek);
    }

private:
    struct Cell {
        Record* row;
        bool hotovo = false;
    };

    Money nactiradek(qint64 radek)
    {
        const auto found = m_cells.find(radek);
        if (found == m_cells.end())
            throw brokenReference("Odkaz na neexistující řádek č." + QString::number(radek));
        Cell& cell = found->second;
        if (!cell.hotovo) {
            cell.row->put(m_field, evaluate(*cell.row));
            // Set after the evaluation, so a circle does not read an unfinished value but recurses
            // until the depth limit stops it.
            cell.hotovo = true;
        }
        return (*cell.row)[m_field];
    }

    Money evaluate(const Record& row)
    {
        // Counts evaluations in progress: 59 nested rows pass and the 60th throws. Rows already
        // computed return their value without adding depth.
        if (m_cykly == deepestReference)
            throw brokenReference("Chyba na řádku č." + QString::number(m_pocitanyradek),
                                  "Příliš složitý vzorec, nebo řádky se odkazují cyklicky samy na sebe.");
        const QScopedValueRollback deeper(m_cykly, m_cykly + 1);
        try {
            return evaluateFormula(row[f::vzorec], m_references);
        } catch (const Error& error) {
            throw Stop{.message = procOnError(error, row[f::radek]), .keepsRows = true};
        }
    }

    Field<Money> m_field;
    FormulaReferences m_references;
    std::map<qint64, Cell> m_cells;
    qint64 m_pocitanyradek = 0;
    int m_cykly = 0;
};

// Works on its own copy, so the statement's columns keep their filters.
Record narrowed(Record column, const StatementSelection& selection)
{
    if (!selection.stredisko.isEmpty())
        column.set(f::stredisko, selection.stredisko);
    if (!selection.zakazka.isEmpty())
        column.set(f::zakazka, selection.zakazka);
    return column;
}

void fillColumns(const Context& context, Records& rows, const Records& columns,
                 const StatementSelection& selection)
{
    Progress progress(context.dialogue(), "Počítám sestavu");
    qint64 done = 0;
    for (const int yearsBack : {0, 1}) {
        std::optional<Obratovka> obratovka;
        for (const Record& column : columns) {
            if (column[f::obdobi] != yearsBack)
                continue;
            // Built at the first column of the period, so a statement without columns for the
            // previous year does not load that year. A 29 February moved one year back becomes 28
            // February.
            if (!obratovka)
                obratovka.emplace(context.db(), selection.from.addYears(-yearsBack),
                                  selection.to.addYears(-yearsBack));
            ColumnComputation computation(rows, narrowed(column, selection), *obratovka);
            for (const Record& row : rows) {
                computation.compute(row[f::radek]);
                progress.advance(++done, qint64(rows.size()) * qint64(columns.size()));
            }
        }
    }
}

void removeHiddenRows(Records& rows, const Records& columns)
{
    // Runs before rounding: a row with 0.40 stays even if it is then shown as 0. Rows marked "N"
    // go whatever their values, but other rows could still refer to them while computing.
    std::erase_if(rows, [&](const Record& row) {
        const auto isZero = [&](const Record& column) { return row[valueField(column)].isZero(); };
        return row[f::tisknout] == u"N" || (row[f::tisknout] == u"0" && std::ranges::all_of(columns, isZero));
    });
}

void roundValues(Records& rows, const Records& columns, Decimal unit)
{
    for (const Record& column : columns) {
        // With unit 1000, 1234567.89 becomes 1235. Values are rounded one by one, so a total may
        // differ from its shown parts: 1.4 + 1.4 gives 1, 1 and 3.
        const Field<Money> field = valueField(column);
        for (Record& row : rows)
            row.put(field, Decimal::mulDiv(row[field], 1, unit, 0));
    }
}

} // namespace

Field<Money> valueField(const Record& column)
{
    // A field does not own its name.
    static std::set<std::string> names;
    // Inserting into a std::set does not move its elements, so earlier fields stay valid, and a
    // repeated name gives the string already there.
    return Field<Money>(*names.insert("sloupec" + std::to_string(column[f::sloupec])).first);
}

Vypocet computeStatement(const Context& context, const UserStatement& statement,
                         const StatementSelection& selection)
{
    Records rows = statement.radky;
    // Every cell starts at zero, so the rows have all their fields even when the computation stops
    // halfway.
    for (const Record& column : statement.sloupce) {
        for (Record& row : rows)
            row.put(valueField(column), 0);
    }
    try {
        fillColumns(context, rows, statement.sloupce, selection);
    } catch (const Stop& stop) {
        // Rows kept after a fault are neither filtered nor rounded.
        return {stop.keepsRows ? rows : Records(), stop.message};
    }
    removeHiddenRows(rows, statement.sloupce);
    if (selection.isWhole())
        roundValues(rows, statement.sloupce, selection.rounding);
    return {rows, std::nullopt};
}

} // namespace zepo
