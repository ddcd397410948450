/*
 * Converts between the fields of `ProgramSettings` and one fixed-width text stored under a single
 * name, with the shipped catalogue as the map. `getset` cuts each setting's slice out of the text
 * and parses it, and `storeSettings` lays the slices down again. Both walk the same catalogue and
 * reach the field through `memberOf`, so a changed position or length makes texts already stored
 * read differently. Headings occupy no slice and are skipped in both directions.
 */
#include "core/program_settings.h"

#include "core/context.h"
#include "platform/shipped.h"
#include "schema/fields.h"

#include <map>
#include <variant>

namespace zepo {
namespace {

const QString packedName = "_Setting";

using Member = std::variant<bool ProgramSettings::*, int ProgramSettings::*>;

// The name is lowered before the lookup, so keys here must be in lower case. `at` throws for a
// name without an entry: a new catalogue row needs one, and a heading, whose name is empty, must
// be filtered out by the caller.
Member memberOf(const Setting& setting)
{
    using S = ProgramSettings;
    static const std::map<QString, Member> members{
        {"colortheme", &S::colortheme},
        {"obnovprostredi", &S::obnovprostredi},
        {"logevent", &S::logevent},
        {"rychlezalohy", &S::rychlezalohy},
        {"testaktualizace", &S::testaktualizace},
        {"splatfakt", &S::splatfakt},
        {"dalsinovy", &S::dalsinovy},
        {"ikopii", &S::ikopii},
        {"jesaldovy", &S::jesaldovy},
        {"vypkontace", &S::vypkontace},
        {"nabzavazky", &S::nabzavazky},
        {"zaokrouhlitnadph", &S::zaokrouhlitnadph},
        {"tiskdzp", &S::tiskdzp},
        {"prepparovani", &S::prepparovani},
        {"printfont", &S::printfont},
    };
    return members.at(setting.promenna.toLower());
}

// Blank or unreadable text gives nothing rather than 0, which lets `getset` tell a missing value
// from a stored "no".
std::optional<int> parseValue(const QString& text)
{
    if (text == "T" || text == ".T.")
        return 1;
    if (text == "F" || text == ".F.")
        return 0;
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    return isNumber ? std::optional(number) : std::nullopt;
}

// Pads with zeros to the slice's width: 7 in 3 places is "007". A longer number is cut, 1234 to
// "123", so that it cannot push later slices along.
QString inttochar(int number, int length)
{
    return QString::number(number).rightJustified(length, '0', true);
}

QString packValue(const Setting& setting, int value)
{
    if (setting.typ == "L" || setting.typ == "R")
        return value ? "T" : "F";
    return inttochar(value, setting.reglen);
}

std::vector<Setting> readCatalogue()
{
    constexpr Field<QString> key{"key"}, parent{"parent"}, image{"image"}, promenna{"promenna"}, ucto{"ucto"},
        nadpis{"nadpis"}, zakladni{"zakladni"};
    constexpr Field<qint64> regpos{"regpos"}, reglen{"reglen"};
    std::vector<Setting> catalogue;
    for (const Record& row : shippedTable("nastaveni", {key, parent, f::text, image, promenna, f::typ, ucto,
                                                        nadpis, f::popis, zakladni, regpos, reglen})) {
        catalogue.push_back({row[key], row[parent], row[f::text], row[image], row[promenna], row[f::typ],
                             row[ucto], row[nadpis], row[f::popis], parseValue(row[zakladni]).value_or(0),
                             int(row[regpos]), int(row[reglen])});
    }
    std::ranges::sort(catalogue, {}, &Setting::key);
    return catalogue;
}

} // namespace

int Setting::valueIn(const ProgramSettings& settings) const
{
    return std::visit([&](auto member) { return int(settings.*member); }, memberOf(*this));
}

void Setting::setIn(ProgramSettings& settings, int value) const
{
    std::visit([&](auto member) { settings.*member = value; }, memberOf(*this));
}

const std::vector<Setting>& settingsCatalogue()
{
    static const std::vector<Setting> catalogue = readCatalogue();
    return catalogue;
}

void getset(Context& context)
{
    const QString packed = context.oreg.regvalue(packedName);
    for (const Setting& setting : settingsCatalogue()) {
        // `regpos` counts from 1 and `mid` from 0. Past the end of a short text `mid` gives an
        // empty string, which parses to nothing and so yields the basic value.
        if (!setting.isHeading())
            setting.setIn(
                context.oschook,
                parseValue(packed.mid(setting.regpos - 1, setting.reglen)).value_or(setting.zakladni));
    }
}

void storeSettings(Settings& oreg, const ProgramSettings& settings)
{
    QString packed;
    for (const Setting& setting : settingsCatalogue()) {
        if (setting.isHeading())
            continue;
        // The catalogue is in the order of `key`, not of position, so the text is first padded to
        // reach this slice's end and never shortened. With `regpos` 5 and `reglen` 3 it grows to
        // at least 7 characters, and indexes 4 to 6 are then overwritten.
        packed = packed.leftJustified(setting.regpos - 1 + setting.reglen);
        packed.replace(setting.regpos - 1, setting.reglen, packValue(setting, setting.valueIn(settings)));
    }
    oreg.regvalue(packedName, packed);
}

} // namespace zepo
