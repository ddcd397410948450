#include "programy/addressbook/forms.h"
#include "programy/framework/ciselnik.h"
#include "programy/framework/described_code_editor.h"
#include "programy/framework/form_registry.h"
#include "schema/tables.h"

namespace zepo {
namespace {

constexpr int topic = 101;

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
    registry.add<DescribedCodeEditor>("adresar_sk_edit",
                                      DescribedCode{.table = &t::adresar_sk,
                                                    .caption = "Skupina Odběratele / Dodavatele",
                                                    .helpId = topic,
                                                    .codeTip = "Kód skupiny",
                                                    .titleTip = "Název skupiny",
                                                    .namesTakenCode = true});
}

} // namespace zepo
