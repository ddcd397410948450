#pragma once

#include "core/konfig.h"
#include "menu/main_window.h"
#include "programy/framework/form_registry.h"

#include <QEventLoop>

namespace zepo {

/// The program from its start to its end: the main window with every subsystem's forms, and the
/// procedures "OtevriFirmu", "OtevriObdobi", "reorganizace" and "konec".
class Application {
public:
    /// Loads the settings and the theme and builds the window, which stays hidden.
    explicit Application(Context& context);

    MainWindow& window() { return *m_window; }

    /// Shows the window, gets the user into a firm, lets him work until "konec" and shuts down.
    /// `spusteni` is empty, a firm's name, or "Z" to optimise every firm and end.
    void run(const QString& spusteni);

    /// The system's request to end: as "konec", once nothing but forms waits for the user. A file
    /// dialog, a pop-up menu or a download runs a loop of its own, and the form behind it must
    /// outlive that loop, so the request waits until they are gone.
    void requestEnd();

private:
    void registerProcedures();
    Workspace& workspace() { return m_window->workspace(); }
    /// Tells the user of an error that nothing has caught. False after one.
    bool guarded(const std::function<void()>& step);

    // False from any of these ends the program.
    bool startUp(const QString& spusteni);
    bool attachDataFolder();
    bool createFirstFirm();
    bool openNamedFirm(const QString& name);
    bool openAtStart(const FirmEntry& firm);

    void optimiseAllFirms();
    void shutDown();

    void otevriFirmu();
    void otevriObdobi(int year);
    void konec();

    Context& m_context;
    FormRegistry m_registry;
    std::unique_ptr<MainWindow> m_window;
    QEventLoop m_loop;
    /// The nesting of event loops that `run` was called in.
    int m_outerLoops = 0;
    bool m_ending = false;
};

} // namespace zepo
