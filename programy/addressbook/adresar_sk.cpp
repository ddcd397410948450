#include "programy/addressbook/forms.h"
#include "programy/framework/ciselnik.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/layout.h"
#include "programy/framework/record_editor.h"
#include "schema/tables.h"

namespace zepo {
namespace {

constexpr int topic = 101;

class AdresarSkEdit : public RecordEditor {
public:
    explicit AdresarSkEdit(const Opening& opening) : RecordEditor(opening, t::adresar_sk, f::kod)
    {
        setWindowTitle("Skupina Odběratele / Dodavatele");
        setHelpId(topic);
        setBody(fields({
            {"Kód", ui.text(f::kod).upper().tip("Kód skupiny")},
            {"Popis", ui.text(f::popis).tip("Název skupiny")},
        }));
    }

private:
    bool check() override
    {
        return require(f::kod, "Není zadán kód.") && require(f::popis, "Není zadán popis.")
               && requireUniqueCode(f::kod, record[f::kod]);
    }
};

CodeList groups()
{
    return {
        .list =
            {.caption = "Skupiny Odběratelů a Dodavatelů",
             .helpId = topic,
             .key = f::kod,
             .columns = {col(f::kod, "Kód", 5).tip("Kód skupiny").sorted(),
                         col(f::popis, "Popis", 30).tip("Popis skupiny Odběratelů / Dodavatelů").stretch()}},
        .table = t::adresar_sk,
        .editor = "adresar_sk_edit",
        .title = f::popis,
    };
}

} // namespace

void registerAdresarSk(FormRegistry& registry)
{
    registry.add<Ciselnik>("adresar_sk", groups());
    registry.add<AdresarSkEdit>("adresar_sk_edit");
}

} // namespace zepo
