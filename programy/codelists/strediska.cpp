/*
 * Provides the list of cost centres and its editor, where the first and the last entry are
 * special. Saving the first centre also stamps it through `stampFirstCentre`, and deleting the
 * last one clears the centres through `clearCentres`. The existence of a row in `strediska` thus
 * decides whether the firm accounts by centres.
 */
#include "core/context.h"
#include "programy/codelists/code_list_forms.h"
#include "programy/codelists/cost_centres.h"
#include "programy/codelists/named_code_editor.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/optional_code_list.h"
#include "schema/fields.h"
#include "schema/tables.h"

namespace zepo {
namespace {

constexpr int topic = 163;
constexpr int longestName = 15;

qint64 countCentres(Database& db)
{
    return db.scalar<qint64>("SELECT count(*) FROM strediska");
}

class StrediskaEdit : public NamedCodeEditor {
public:
    explicit StrediskaEdit(const Opening& opening)
        : NamedCodeEditor(opening, &t::strediska, "Středisko", topic, longestName)
    {}

private:
    // The count is taken before the save, since afterwards the new centre would be counted too and
    // the table would never look empty. Changing an existing centre, even the only one, does not
    // stamp anything.
    void write(Record& centre) override
    {
        if (centre.isNew() && countCentres(db()) == 0)
            stampFirstCentre(context(), centre[f::kod]);
        db().save(centre);
    }
};

CodeList strediska()
{
    const GridColumns columns{
        col(f::kod, "Kód", 5).tip("Kód střediska").sorted(),
        col(f::nazev, "Název", 30).tip("Název střediska").stretch(),
    };
    return {
        .list = {.objectName = "Střediska",
                 .caption = "Střediska",
                 .helpId = topic,
                 .key = f::kod,
                 .columns = columns},
        .table = t::strediska,
        .editor = "strediska_edit",
        .title = f::nazev,
    };
}

// What `OptionalCodeList` asks and does when the last centre goes. The code passed to `clear` is
// ignored, because the clearing concerns all centres.
OptionalCodeList::LastEntry lastCentre()
{
    return {
        .question = "Opravdu vymazat středisko ?",
        .consequence =
            "Vymazáním tohoto střediska se program přepne do stavu účtování bez středisek. Střediska budou ze všech dokladů odstraněna.",
        .clear = [](Context& context, const QString&) { clearCentres(context.db()); },
    };
}

} // namespace

void registerStrediska(FormRegistry& registry)
{
    registry.add<OptionalCodeList>("strediska", strediska(), lastCentre());
    registry.add<StrediskaEdit>("strediska_edit");
}

} // namespace zepo
