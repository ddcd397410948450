#pragma once

#include "core/firm_creation.h"
#include "platform/password.h"
#include "tests/support/running_program.h"
#include "tests/support/test_firm.h"

#include <gmock/gmock.h>

namespace zepo {

/// A data folder that the test prepares through `station` and then starts the program on.
class InstallationTest : public testing::Test {
protected:
    InstallationTest() { station.settings.regvalue("_DataSklad", station.context.pathdata); }

    FirmEntry addFirm(const QString& name, const QString& mode = "PÚ")
    {
        return createFirm(station.context, Record(t::firma)
                                               .set(f::firma_nazev, name)
                                               .set(f::ucetnictvi, mode)
                                               .set(f::ico, "123")
                                               .set(f::platcedph, 2));
    }

    /// The password is the id in lower case.
    void addUser(const QString& id, bool administrator, const std::vector<FirmEntry>& rights)
    {
        konfig.saveUser({id, "", edheslo::hash(id.toLower()), administrator}, rights);
    }

    User& start(const QString& parameter = {})
    {
        program.reset();
        return program.emplace(station.scratch("settings.ini"), parameter).user;
    }

    Context& context() { return program->context; }
    QString openFirmName()
    {
        return context().hasFirm() ? context().db().scalar<QString>("SELECT firma FROM firma") : "";
    }

    /// The text of the message on screen, which is then answered.
    QString answered(Button button = Button::Storno)
    {
        const QString text = program->user.message().text;
        program->user.answer(button);
        return text;
    }

    Workstation station;
    Konfig konfig{station.context};
    std::optional<RunningProgram> program;
};

} // namespace zepo
