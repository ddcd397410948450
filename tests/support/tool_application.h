#pragma once

#include "programy/framework/guarded_application.h"

#include <QTemporaryDir>

namespace zepo {

/// A home of its own, made before the application: it draws off screen, and neither the user's settings,
/// printers nor display take part.
class ToolHome {
protected:
    ToolHome();

    QTemporaryDir m_home;
};

/// The application of a tool that runs the program on sample data, away from the user's things; every
/// network request fails at once.
class ToolApplication : private ToolHome, public GuardedApplication {
public:
    ToolApplication(int& argc, char** argv);
};

} // namespace zepo
