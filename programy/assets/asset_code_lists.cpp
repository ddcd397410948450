/*
 * Builds the two code lists of the assets, depreciation rates and placements, each with its
 * editor. A list names its editor by a string, which must match the name registered at the end.
 * Placements are described by data alone and use the general classes. Depreciation rates have
 * classes of their own, because the editor checks the form of the code and the list locks the rows
 * flagged `systemove`.
 */
#include "programy/assets/asset_forms.h"
#include "programy/assets/depreciation.h"
#include "programy/framework/ciselnik.h"
#include "programy/framework/described_code_editor.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/record_editor.h"
#include "schema/fields.h"
#include "schema/tables.h"

namespace zepo {
namespace {

constexpr int groupsTopic = 137;
constexpr int placementsTopic = 193;

// The editor and the list share this picture, so a rate looks the same in both.
const QString ratePicture = "@Z 99.99";

class OdpisoveSazbyEdit : public RecordEditor {
public:
    explicit OdpisoveSazbyEdit(const Opening& opening) : RecordEditor(opening, t::odpsaz, f::kod)
    {
        setObjectName("OdpSazbaEditace");
        setWindowTitle("Odpisová sazba");
        setHelpId(groupsTopic);
        setBody(fields({
            {"Sazba", ui.text(f::kod).upper().limit(3).tip("Kód sazby odpisů")},
            {"Popis", ui.text(f::popis).tip("Popis sazby odpisů")},
            {"Počet roků", ui.number(f::cas).picture("@Z 99").tip("Počet roků odepisování")},
            {"První rok", ui.number(f::prvni).picture(ratePicture).tip("Odpis první rok po pořízení")},
            {"Ostatní roky", ui.number(f::ostatni).picture(ratePicture).tip("Odpis v následujících letech")},
            {"Po zhodnocení", ui.number(f::zhodnoceni).picture(ratePicture).tip("Odpis v roce zhodnocení")},
        }));
    }

private:
    bool check() override
    {
        // The chain stops at the first test that fails. The method is judged only once a code is
        // present, and uniqueness comes last, when the other tests have passed.
        return require(f::kod, "Není zadán kód.") && requireMethod() && require(f::popis, "Není zadán popis.")
               && requireUniqueCode(f::kod);
    }

    // The code carries the depreciation method in its first letter, so it is more than a label: by
    // the rule in the message R2 can be saved and X2 cannot.
    bool requireMethod()
    {
        const Message noMethod = inputError(
            "Kód sazby musí začínat písmenem R, nebo Z.",
            "Kód sazby musí začínat písmenem:\nR - rovnoměrné odepisování\nZ - zrychlené odepisování");
        return namesDepreciationMethod(record[f::kod]) || refuse(f::kod, noMethod);
    }
};

CodeList depreciationGroups()
{
    const GridColumns columns{
        col(f::kod, "Sazba", 6).tip("Kód sazby").sorted(),
        col(f::popis, "Popis", 30).tip("Popis odpisové sazby").stretch(),
        col(f::cas, "Počet roků", 10).tip("Počet roků odepisování").picture("@Z 99"),
        col(f::prvni, "První rok", 10).tip("Sazba v prvním roce odepisování").picture(ratePicture),
        col(f::ostatni, "Ostatní roky", 11).tip("Sazba v ostatních letech odepisování").picture(ratePicture),
        col(f::zhodnoceni, "Po zhodnocení", 13).tip("Sazba v roce zhodnocení").picture(ratePicture),
    };
    return {.list = {.objectName = "ODPSAZBY",
                     .caption = "Odpisové sazby investičního majetku",
                     .helpId = groupsTopic,
                     .key = f::kod,
                     .columns = columns},
            .table = t::odpsaz,
            .editor = "odpisove_sazby_edit",
            .title = f::popis};
}

// Storno is the only button, so the message informs and offers nothing to confirm. Editing shows
// it directly; deleting gets it in place of the usual question.
Message systemGroupRefusal(const QString& text)
{
    return {.instruction = "Vymazat z číselníku",
            .text = text,
            .expanded = "Odpisovou sazbu program potřebuje ke své činnosti.",
            .buttons = Buttons::Storno,
            .icon = MessageIcon::Delete};
}

class OdpisoveSazby : public Ciselnik {
public:
    explicit OdpisoveSazby(const Opening& opening) : Ciselnik(opening, depreciationGroups())
    {
        // The flag is tested before the editor opens, so a system rate ends in the message and
        // only other rates are handed to the editor by their key.
        offerOnRow(Command::tcmdedit, [this] {
            if (current()[f::systemove])
                messagebox(systemGroupRefusal("Odpisovou sazbu nelze měnit."));
            else
                callEditor("odpisove_sazby_edit", {"E", currentKey()});
        });
    }

private:
    // The lock on deleting rests on this return value: a system rate yields a message without a
    // confirming button, any other rate the question of the base class.
    Message deleteQuestion(const Record& group) const override
    {
        return group[f::systemove]
                   ? systemGroupRefusal("Odpisovou sazbu nelze vymazat, je používána v jiné evidenci.")
                   : Ciselnik::deleteQuestion(group);
    }
};

// This description is all that is special to placements; the registration below hands it to
// Ciselnik itself.
CodeList placements()
{
    const GridColumns columns{col(f::kod, "Kód", 5).tip("Kód umístění").sorted(),
                              col(f::popis, "Popis", 40).tip("Popis umístění").stretch()};
    return {.list = {.objectName = "UMISTENI",
                     .caption = "Umístění majetku",
                     .helpId = placementsTopic,
                     .key = f::kod,
                     .columns = columns},
            .table = t::umisteni,
            .editor = "umisteni_edit",
            .title = f::popis};
}

} // namespace

void registerAssetCodeLists(FormRegistry& registry)
{
    // The two rate forms build their descriptions themselves from the opening; the placement forms
    // get theirs as a further argument.
    registry.add<OdpisoveSazby>("odpisove_sazby");
    registry.add<OdpisoveSazbyEdit>("odpisove_sazby_edit");
    registry.add<Ciselnik>("umisteni", placements());
    registry.add<DescribedCodeEditor>("umisteni_edit", DescribedCode{.table = &t::umisteni,
                                                                     .caption = "Umístění majetku",
                                                                     .helpId = placementsTopic,
                                                                     .codeTip = "Kód umístění",
                                                                     .titleTip = "Název umístění",
                                                                     .namesTakenCode = true});
}

} // namespace zepo
