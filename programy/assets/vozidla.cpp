/*
 * Shows the vehicles as a code list and edits one of them on two pages. The table stores the type,
 * kind and fuel as codes; the list adds their names to each row after reading it, and the editor
 * offers the same shipped tables in combo boxes. Trips look up their rates by these codes.
 */
#include "platform/picture.h"
#include "programy/assets/trips.h"
#include "programy/assets/vehicle.h"
#include "programy/framework/ciselnik.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/record_editor.h"
#include "schema/fields.h"
#include "schema/tables.h"

#include <QTabWidget>

namespace zepo {
namespace {

constexpr int topic = 112;
// These three columns exist only in the rows of the list, where `readRows` fills them; the table
// has just the codes `typ`, `druh` and `palivo`.
constexpr Field<QString> typ_vozidla{"typ_vozidla"};
constexpr Field<QString> druh_vozidla{"druh_vozidla"};
constexpr Field<QString> palivo_vozidla{"palivo_vozidla"};

class VozidlaEdit : public RecordEditor {
public:
    explicit VozidlaEdit(const Opening& opening) : RecordEditor(opening, t::vozidla, f::spz)
    {
        setWindowTitle("Vozidlo");
        setHelpId(topic);
        QWidget& general = fields({
            {"SPZ", ui.text(f::spz).picture(platePicture).tip("SPZ vozidla")},
            {"Popis", ui.text(f::popis).tip("Popis vozidla")},
            {"Typ", codeBox(f::typ, vehicleTypes()).tip("Typ vozidla")},
            {"Druh", codeBox(f::druh, vehicleKinds()).tip("Druh vozidla")},
            {"Palivo", codeBox(f::palivo, vehicleFuels()).tip("Druh PHM")},
            {"Prům.spotřeba", ui.number(f::spotreba).picture("@Z 99.99").tip("Průměrná spotřeba")},
        });
        setBody(pages({{"&Obecné", "Obecné údaje", general},
                       {"Poz&námka", "Poznámka", ui.memo(f::poznamka).tip("Poznámka")}}));
    }

private:
    // The added empty choice lets a code stay unset. Without a fuel or kind `takeVehicleRates`
    // finds no price or rate, and the trip keeps what it has.
    Pcombobox& codeBox(const Field<QString>& field, const Records& codes)
    {
        return ui.combo(field, withEmpty(choicesOf(codes, f::kod, f::popis))).chars(12);
    }

    // Trips find their vehicle by the plate alone, so it must be given and must not occur twice.
    bool check() override
    {
        if (record[f::spz].isEmpty()) {
            Message noPlate = inputError("Není zadána SPZ vozidla", "Nutný údaj pro funkci programu.");
            noPlate.instruction = "SPZ";
            return refuse(f::spz, noPlate);
        }
        const Message taken =
            inputError("SPZ již existuje.", "SPZ  musí být unikátní, nemůže se opakovat. Zvolte jinou SPZ.");
        // The tests stop at the first failure, so the user gets one message at a time: the plate
        // is looked up only once a description is given, and `refuse` is reached only when the
        // plate is taken.
        return require(f::popis, "Není zadán popis.") && (!isTaken(f::spz) || refuse(f::spz, taken));
    }
};

CodeList vehicleList()
{
    const GridColumns columns{
        col(f::spz, "SPZ", 10).picture(platePicture).tip("SPZ vozidla").sorted(),
        col(f::popis, "Popis", 30).tip("Popis vozidla").stretch(),
        col(typ_vozidla, "Typ vozidla", 11),
        col(druh_vozidla, "Druh vozidla", 11),
        col(palivo_vozidla, "Palivo", 9),
        col(f::spotreba, "Spotřeba", 9).picture("99.99").tip("Průměrná spotřeba paliva"),
        col(f::poznamka, "Poznámka", 30).hidden(),
    };
    // The list opens its editor by this name, which must match the one in `registerVozidla`.
    return {.list = {.caption = "Vozidla", .helpId = topic, .key = f::spz, .columns = columns},
            .table = t::vozidla,
            .editor = "vozidla_edit",
            .title = f::popis};
}

class Vozidla : public Ciselnik {
public:
    explicit Vozidla(const Opening& opening) : Ciselnik(opening, vehicleList()) {}

private:
    std::optional<Records> readRows(const ListCondition& condition) override
    {
        // The names come from shipped tables and not from the database, so they can be added only
        // once the rows are read. The given condition therefore works on the stored columns. A
        // code that the tables lack leaves its name empty and the vehicle still listed.
        Records vehicles = description().view.read(db(), condition);
        for (Record& vehicle : vehicles) {
            vehicle.put(typ_vozidla, vehicleCodeName(vehicleTypes(), vehicle[f::typ]))
                .put(druh_vozidla, vehicleCodeName(vehicleKinds(), vehicle[f::druh]))
                .put(palivo_vozidla, vehicleCodeName(vehicleFuels(), vehicle[f::palivo]));
        }
        return vehicles;
    }

    Message deleteQuestion(const Record& row) const override
    {
        Message message = deleteCodeQuestion(formatPicture(row[f::spz], u"!!! 99-99"), row[f::popis]);
        // The general question about deleting a code supplies the rest of the message; its text is
        // replaced by one that speaks of a vehicle.
        message.text = "Opravdu vymazat vozidlo ?";
        message.expanded =
            "Vymazat vozidlo lze jen, pokud na něj není zaúčtován žádný doklad! Program provede kontrolu a pokud nalezne zaúčtovaný doklad s tímto vozidlem ohlásí chybu.";
        return message;
    }
};

} // namespace

void registerVozidla(FormRegistry& registry)
{
    registry.add<Vozidla>("vozidla");
    registry.add<VozidlaEdit>("vozidla_edit");
}

} // namespace zepo
