/*
 * Provides the list of countries and the editor of one country. The list needs no behaviour of its
 * own, so the general `Ciselnik` is registered with the description from `staty`, which names the
 * editor by its registered form name.
 */
#include "programy/codelists/code_list_forms.h"
#include "programy/framework/ciselnik.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/record_editor.h"
#include "schema/fields.h"
#include "schema/tables.h"

#include <QLabel>

namespace zepo {
namespace {

constexpr int topic = 190;

class StatyEdit : public RecordEditor {
public:
    explicit StatyEdit(const Opening& opening) : RecordEditor(opening, t::staty, f::kod_zeme)
    {
        setWindowTitle("Státy");
        setHelpId(topic);
        setBody(fields({
            {"Kód", ui.text(f::kod_zeme).upper(), label("u členských státu EU zadejte kód DIČ")},
            {"Oficiální název", ui.text(f::nazev_zeme)},
            {"Český název", ui.text(f::czk_zeme)},
            {ui.check(f::eu, "členský stát EU")},
        }));
    }

private:
    // The checks run from left to right and stop at the first that fails, so the user gets one
    // message at a time. The code is tested for uniqueness only once it is filled in. The Czech
    // name may stay empty.
    bool check() override
    {
        return require(f::kod_zeme, "Není zadán kód.") && require(f::nazev_zeme, "Není zadán popis.")
               && requireUniqueCode(f::kod_zeme);
    }
};

CodeList staty()
{
    const GridColumns columns{
        col(f::kod_zeme, "Kód", 4).sorted(),
        col(f::czk_zeme, "Český název", 28),
        col(f::nazev_zeme, "Oficiální název", 32).stretch(),
        col(f::eu, "EU", 3),
    };
    // `editor` must equal the name under which `registerStaty` adds `StatyEdit`; a change to one
    // needs the other.
    return {
        .list = {.caption = "Státy", .helpId = topic, .key = f::kod_zeme, .columns = columns},
        .table = t::staty,
        .editor = "staty_edit",
        .title = f::nazev_zeme,
        .prints = false,
    };
}

} // namespace

void registerStaty(FormRegistry& registry)
{
    registry.add<Ciselnik>("staty", staty());
    registry.add<StatyEdit>("staty_edit");
}

} // namespace zepo
