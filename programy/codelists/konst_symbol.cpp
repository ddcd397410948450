/*
 * Provides the code list of constant payment symbols: a grid sorted by code and an editor for the
 * code and its description. Both are registered by name, and the list finds its editor by that
 * name alone.
 */
#include "programy/codelists/code_list_forms.h"
#include "programy/framework/ciselnik.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/record_editor.h"
#include "schema/fields.h"
#include "schema/tables.h"

namespace zepo {
namespace {

constexpr int topic = 129;

class KonstSymbolEdit : public RecordEditor {
public:
    explicit KonstSymbolEdit(const Opening& opening) : RecordEditor(opening, t::symbol, f::kod_cislo)
    {
        setWindowTitle("Konstantní symbol");
        setHelpId(topic);
        setBody(fields({
            {"Kód", ui.number(f::kod_cislo).picture("@LZ 9999")},
            {"Popis", ui.text(f::popis)},
        }));
    }

private:
    // Both fields are required. They are tested before the code is compared with the other
    // records, and the first refusal ends the check.
    bool check() override
    {
        return require(f::kod_cislo, "Není zadán kód.") && require(f::popis, "Není zadán popis.")
               && requireUniqueCode(f::kod_cislo);
    }
};

CodeList konstSymbol()
{
    const GridColumns columns{
        col(f::kod_cislo, "Kód", 5).picture("@L 9999").sorted(),
        col(f::popis, "Popis", 40).stretch(),
    };
    return {
        .list = {.objectName = "KonstSymbol",
                 .caption = "Konstantní symboly plateb",
                 .helpId = topic,
                 .key = f::kod_cislo,
                 .columns = columns},
        .table = t::symbol,
        .editor = "konst_symbol_edit",
        .title = f::popis,
    };
}

} // namespace

// `konst_symbol_edit` is also written in `konstSymbol` as the list's editor, so the two texts must
// change together.
void registerKonstSymbol(FormRegistry& registry)
{
    registry.add<Ciselnik>("konst_symbol", konstSymbol());
    registry.add<KonstSymbolEdit>("konst_symbol_edit");
}

} // namespace zepo
