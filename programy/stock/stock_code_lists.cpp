/*
 * Each code table is described by one constant, and registration turns it into a list form and an
 * editor form. Units and goods groups get the plain list and editor. Locations differ: adding the
 * first one and giving up the last one switch the program between accounting with and without
 * locations, so their editor and their list each carry an extra step that touches existing
 * documents.
 */
#include "core/event_log.h"
#include "programy/framework/described_code_editor.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/optional_code_list.h"
#include "programy/stock/locations.h"
#include "programy/stock/stock_forms.h"
#include "schema/fields.h"
#include "schema/tables.h"

namespace zepo {
namespace {

/// Units, locations and groups differ only in this. Their forms are named after the table.
struct StockCodeList {
    // A reference, so the table must outlive the description; the constants below name the static
    // ones in `t`.
    const Table& table;
    const char* objectName;
    const char* caption;
    const char* editorCaption;
    int helpId;
    const char* codeTip;
    const char* title;
    const char* titleTip;
    bool editorHasTips = true;

    // Both the registration and the list's `.editor` take the name from here, so the list opens
    // the very form that was registered.
    QString editor() const { return table.name() + "_edit"; }

    CodeList codeList() const
    {
        const GridColumns columns{
            col(f::kod, "Kód", 5).tip(codeTip).sorted(),
            col(f::popis, title, 30).tip(titleTip).stretch(),
        };
        return {
            .list = {.objectName = objectName,
                     .caption = caption,
                     .helpId = helpId,
                     .key = f::kod,
                     .columns = columns},
            .table = table,
            .editor = editor(),
            .title = f::popis,
        };
    }

    // With `editorHasTips` off, as for goods groups, the editor gets empty tips while the list
    // keeps its own.
    DescribedCode editorDescription() const
    {
        return {.table = &table,
                .caption = editorCaption,
                .helpId = helpId,
                .codeTip = editorHasTips ? codeTip : "",
                .title = title,
                .titleTip = editorHasTips ? titleTip : ""};
    }
};

constexpr StockCodeList jednotky{
    .table = t::jednotky,
    .objectName = "JEDNOTKY",
    .caption = "Množstevní jednotky",
    .editorCaption = "Množstevní jednotky",
    .helpId = 180,
    .codeTip = "Kód množstevní jednotky",
    .title = "Název",
    .titleTip = "Název množstevní jednotky",
};

constexpr StockCodeList lokace{
    .table = t::lokace,
    .objectName = "LOKACE",
    .caption = "Skladová lokace",
    .editorCaption = "Lokace skladu",
    .helpId = 181,
    .codeTip = "Kód skladové lokace",
    .title = "Popis",
    .titleTip = "Popis skladové lokace",
};

constexpr StockCodeList zbozi_sk{
    .table = t::zbozi_sk,
    .objectName = "SkupinyZboží",
    .caption = "Skupiny zboží",
    .editorCaption = "Skupiny zboží",
    .helpId = 177,
    .codeTip = "Kód skupiny zboží",
    .title = "Popis",
    .titleTip = "Popis skupiny zboží",
    .editorHasTips = false,
};

class LokaceEdit : public DescribedCodeEditor {
public:
    explicit LokaceEdit(const Opening& opening) : DescribedCodeEditor(opening, lokace.editorDescription()) {}

private:
    void write(Record& location) override
    {
        // The count is taken before the save: 0 means that this is the first location. Counted
        // afterwards it would include the new one, and the stamp would not run.
        if (location.isNew() && countLocations(db()) == 0)
            stampFirstLocation(context(), location[f::kod]);
        db().save(location);
    }
};

// The question warns that the locations will vanish from all documents; `clear` is the step that
// does it, before the deletion is logged under the location's code.
OptionalCodeList::LastEntry lastLocation()
{
    return {
        .question = "Opravdu vymazat lokaci ?",
        .consequence =
            "Vymazáním této lokace se program přepne do stavu účtování bez lokací. Lokace budou ze všech dokladů odstraněny.",
        .clear =
            [](Context& context, const QString& kod) {
                clearLocations(context.db());
                logEvent(context, "C", EventType::Deleted, kod);
            },
    };
}

} // namespace

void registerStockCodeLists(FormRegistry& registry)
{
    // The braces hold copies that last only as long as the loop. What is registered does not
    // depend on them, since it refers to the tables in `t` and to string literals.
    for (const StockCodeList& list : {jednotky, zbozi_sk}) {
        registry.add<Ciselnik>(list.table.name(), list.codeList());
        registry.add<DescribedCodeEditor>(list.editor(), list.editorDescription());
    }
    registry.add<OptionalCodeList>("lokace", lokace.codeList(), lastLocation());
    registry.add<LokaceEdit>(lokace.editor());
}

} // namespace zepo
