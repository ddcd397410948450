/*
 * Writes settings under _Setting, reads them back with getset and compares the two as flat lists
 * of numbers, one for each catalogue entry that is not a heading. A fresh ProgramSettings is the
 * yardstick: damaged text has to lead back to it, and a change to one setting has to survive the
 * round trip without touching another.
 */
#include "core/program_settings.h"
#include "tests/support/test_firm.h"

#include <gmock/gmock.h>

namespace zepo {
namespace {

QList<int> values(const ProgramSettings& settings)
{
    QList<int> result;
    for (const Setting& setting : settingsCatalogue()) {
        if (!setting.isHeading())
            result.append(setting.valueIn(settings));
    }
    return result;
}

TEST(ProgramSettings, MissingOrDamagedValuesTakeTheBasicOnes)
{
    for (const char* stored : {"", "?? x"}) {
        Workstation station;
        station.settings.regvalue("_Setting", stored);
        station.context.oschook.splatfakt = 3;
        getset(station.context);
        EXPECT_EQ(values(station.context.oschook), values(ProgramSettings()));
    }
}

TEST(ProgramSettings, EverySettingHasAPlaceOfItsOwn)
{
    Workstation station;
    for (const Setting& setting : settingsCatalogue()) {
        if (setting.isHeading())
            continue;
        ProgramSettings changed;
        // The new value must differ from the basic one, which the next assertion checks; for the
        // remaining types 1 - zakladni turns 0 into 1 and 1 into 0.
        setting.setIn(changed, setting.typ == "I" ? 97 : setting.typ == "B" ? 4 : 1 - setting.zakladni);
        ASSERT_NE(values(changed), values(ProgramSettings()));
        storeSettings(station.settings, changed);
        getset(station.context);
        EXPECT_EQ(values(station.context.oschook), values(changed)) << setting.promenna.toStdString();
    }
    EXPECT_LE(station.settings.regvalue("_Setting").size(), 100);
}

} // namespace
} // namespace zepo
