/*
 * Provides the code list of banks: a sorted grid of the table and an editor for one record, both
 * registered by name. The list opens its editor through that name, and both use the same table,
 * key and help topic.
 */
#include "programy/codelists/code_list_forms.h"
#include "programy/framework/ciselnik.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/record_editor.h"
#include "schema/fields.h"
#include "schema/tables.h"

namespace zepo {
namespace {

constexpr int topic = 161;

class KodBankyEdit : public RecordEditor {
public:
    explicit KodBankyEdit(const Opening& opening) : RecordEditor(opening, t::banky, f::kod_cislo)
    {
        setWindowTitle("Směrový kód banky");
        setHelpId(topic);
        setBody(fields({
            {"Kód", ui.number(f::kod_cislo).picture("@LZ 9999")},
            {"Název", ui.text(f::popis)},
            {"Swift", ui.text(f::swift)},
            {ui.check(f::uzavreno, "Uzavřeno")},
        }));
    }

private:
    // The tests stop at the first that fails, so uniqueness is checked only for a code that has
    // been entered. The SWIFT code may stay empty.
    bool check() override
    {
        return require(f::kod_cislo, "Není zadán kód.") && require(f::popis, "Není zadán název banky.")
               && requireUniqueCode(f::kod_cislo);
    }
};

CodeList kodBanky()
{
    const GridColumns columns{
        col(f::kod_cislo, "Kód", 5).picture("@L 9999").sorted(),
        col(f::popis, "Název", 40).stretch(),
        col(f::swift, "SWIFT", 14),
    };
    return {
        .list = {.objectName = "KódyBank",
                 .caption = "Bankovní směrové kódy",
                 .helpId = topic,
                 .key = f::kod_cislo,
                 .columns = columns},
        .table = t::banky,
        .editor = "kod_banky_edit",
        .title = f::popis,
    };
}

} // namespace

// The editor's name must equal the `.editor` text in `kodBanky`, or the list would ask for a form
// that is not registered.
void registerKodBanky(FormRegistry& registry)
{
    registry.add<Ciselnik>("kod_banky", kodBanky());
    registry.add<KodBankyEdit>("kod_banky_edit");
}

} // namespace zepo
