#pragma once

#include "app/application.h"
#include "tests/support/scripted_dialogue.h"
#include "tests/support/user.h"

namespace zepo {

/// The real program from its start-up to its shutdown, with a clock that stands at 15.06.2026 10:00.
class RunningProgram {
    Settings m_settings;
    ScriptedDialogue m_dialogue;
    bool m_ended = false;

public:
    /// Starts with the settings in that file, and runs until it first waits for the user.
    explicit RunningProgram(const QString& settingsPath, const QString& parameter = {});
    /// Ends the program as "Konec" does, if it still runs.
    ~RunningProgram();

    bool hasEnded() const { return m_ended; }

    Context context;
    Application application;
    User user;
};

} // namespace zepo
