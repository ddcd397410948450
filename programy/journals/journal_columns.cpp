/*
 * Makes the grid columns that the journals share and joins groups of them into one list. The text,
 * debit and credit columns take their fields from an InternalLine, so they fit both a document and
 * its template.
 */
#include "programy/journals/journal_columns.h"

#include "programy/framework/lookup.h"
#include "programy/framework/pform.h"

namespace zepo {

GridColumn analytikaColumn()
{
    return col(f::analytika, "Analytika", 11).tip("Analytika účtování");
}

GridColumn lineText(const InternalLine& line)
{
    return col(line.popis, "Text", 20).tip("Popis účetního případu").stretch();
}

GridColumns debitAndCredit(const DocumentColumns& c, const InternalLine& line)
{
    // The credit centre is f::str_dal in both cases, as InternalLine has no other name for it.
    return {c.account(line.madati, "Má dáti", "Účet Má dáti"),
            c.stredisko(line.str_madati).tip("Středisko Má dáti"), c.account(line.dal, "Dal", "Účet Dal"),
            c.stredisko(f::str_dal).tip("Středisko Dal")};
}

GridColumns joined(std::initializer_list<GridColumns> parts)
{
    GridColumns columns;
    for (const GridColumns& part : parts)
        std::ranges::copy(part, std::back_inserter(columns));
    return columns;
}

GridColumn narrowedPick(Pform& form, const GridColumn& column, const Lookup& lookup,
                        std::function<Value()> modul)
{
    // The cell and the refresh handler share this one lookup. With a copy each, the value set on
    // refresh would never reach the cell.
    const auto narrowed = std::make_shared<Lookup>(lookup);
    form.onRefresh([narrowed, modul = std::move(modul)] { narrowed->modul = modul(); });
    ColumnTraits traits = GridColumn(column).pick(lookup).traits();
    traits.lookup = narrowed;
    return GridColumn(traits);
}

} // namespace zepo
