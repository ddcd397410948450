/*
 * Carries the program from its hidden window to its end. The constructor fills the context,
 * registers forms and named procedures in one registry and builds the window from it; `run` then
 * shows the window, goes through the start-up, waits in `m_loop` and shuts down. Procedures called
 * by name lead back into the same object. They share `m_ending`, which `konec` and `shutDown` set
 * and which the start-up looks at after calls during which the user or the system may have asked
 * to end.
 */
#include "app/application.h"

#include "app/subsystems.h"
#include "core/event_log.h"
#include "core/firm_creation.h"
#include "core/open_firm.h"
#include "core/program_settings.h"
#include "core/program_update.h"
#include "core/reorganisation.h"
#include "platform/lock_wait.h"
#include "platform/text.h"
#include "programy/firms/installation.h"
#include "programy/framework/guarded_application.h"
#include "programy/framework/pform.h"
#include "programy/framework/shell_open.h"
#include "programy/framework/theme.h"
#include "programy/framework/window_dialogue.h"
#include "programy/framework/workspace.h"

#include <QThread>
#include <QTimer>
#include <QWindow>

namespace zepo {
namespace {

/// Draws the window before the start-up reads anything. A firm that another program holds locked makes a read
/// wait, and the window that had not yet been drawn would stay black until then.
void drawAtOnce(QWidget& window)
{
    constexpr std::chrono::milliseconds longest(1000);
    constexpr std::chrono::milliseconds between(10);
    const QWindow* native = window.windowHandle();
    if (native && !native->isExposed()) {
        // A loop has to run for the platform to report the window as exposed. The timer looks
        // every 10 ms and ends the wait as soon as that has happened; the single shot ends it
        // after a second, so a window that is never exposed cannot hold up the start.
        QEventLoop loop;
        QTimer look;
        look.callOnTimeout(&loop, [&] {
            if (native->isExposed())
                loop.quit();
        });
        look.start(between);
        QTimer::singleShot(longest, &loop, &QEventLoop::quit);
        // Clicks and keys stay queued meanwhile, as nothing is yet ready to answer them.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // Unlike `update()`, this paints before it returns and needs no event loop, which the reads
    // that follow would keep from running.
    window.repaint();
}

} // namespace

Application::Application(Context& context) : m_context(context)
{
    getset(context);
    nactithema(context.oschook.colortheme);
    context.obdobirok = context.today().year();
    context.pathdata = QDir::cleanPath(context.oreg.regvalue(dataFolderSetting));
    context.oschook.tisk_system = "Zpracováno ekonomickým systémem ZEPO9";
    if (const QString site = homePage(context.oreg); !site.isEmpty())
        context.oschook.tisk_system += " (" + site + ')';

    registerSubsystems(m_registry);
    registerProcedures();
    m_window = std::make_unique<MainWindow>(context, m_registry);
    m_window->restorePlacement();
}

void Application::registerProcedures()
{
    // Procedures added through this give an empty value. "reorganizace" is registered separately
    // below because its caller gets a result.
    const auto add = [this](const QString& name, const std::function<void(const Arguments&)>& procedure) {
        m_registry.addProcedure(name, [procedure](const Opening& opening) {
            procedure(opening.arguments);
            return Value();
        });
    };
    add("OtevriFirmu", [this](const Arguments&) { otevriFirmu(); });
    add("OtevriObdobi", [this](const Arguments& year) { otevriObdobi(int(year[0].as<qint64>())); });
    add("konec", [this](const Arguments&) { konec(); });
    m_registry.addProcedure("reorganizace", [this](const Opening&) {
        // The overviews and the window are refreshed whether the result is true or false; only an
        // exception skips that.
        const bool done = reorganizace(m_context);
        workspace().aktualizujPrehledy();
        m_window->showFirm();
        return Value(done);
    });
}

bool Application::guarded(const std::function<void()>& step)
{
    // The window is enabled before the message because a step may throw while it is disabled, as
    // `startUp` has it during the update check. An error that `LockWait::tellOnce` answers with
    // false brings no message here, but the step still counts as failed.
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        m_window->setEnabled(true);
        if (LockWait::tellOnce(error))
            m_context.messagebox(procOnError(error));
        return false;
    }
}

void Application::run(const QString& spusteni)
{
    // Taken before `m_loop` runs, so that `requestEnd` can tell the loops around this call from
    // those started later.
    m_outerLoops = QThread::currentThread()->loopLevel();
    m_window->show();
    drawAtOnce(*m_window);
    // An error in the start-up skips the loop, but the shut-down below still runs, under a guard
    // of its own. `m_ending` is tested before `exec` because `konec` may have come during the
    // start-up: quitting a loop that is not yet running has no effect, and the loop would then
    // start with nothing left to end it.
    guarded([&] {
        if (startUp(upper(spusteni.trimmed())) && !m_ending)
            m_loop.exec();
    });
    guarded([&] { shutDown(); });
    m_window->storePlacement();
    m_window->hide();
    startWaitingInstaller(m_context);
}

bool Application::startUp(const QString& spusteni)
{
    if (!attachDataFolder())
        return false;
    // What a rebuild that was killed left beside a firm's books, as the temporary folder is cleared.
    for (const FirmEntry& firm : Konfig(m_context).firms())
        removeAbandonedDraft(m_context.pathdata + '/' + firm.folder);
    // The check waits for the network, and nobody has logged in yet to use the menu meanwhile.
    m_window->setEnabled(false);
    testAktualizace(m_context);
    m_window->setEnabled(true);
    // A request to end that came during the check stops here before the installation is entered,
    // and one that came inside `enterInstallation` counts even when that call gives true.
    if (m_ending || !enterInstallation(workspace()) || m_ending)
        return false;

    const std::vector<FirmEntry> firms = Konfig(m_context).firms();
    if (firms.empty())
        return createFirstFirm();
    // `run` has trimmed the parameter and put it into upper case, so "z" works too. It is tested
    // before the names, so it never means a firm called Z.
    if (spusteni == u"Z") {
        optimiseAllFirms();
        return false;
    }
    if (!spusteni.isEmpty())
        return openNamedFirm(spusteni);
    // A single firm is opened without asking. With more of them the form decides, and an empty
    // answer ends the program.
    return firms.size() == 1 ? openAtStart(firms.front()) : !workspace().call("firma").isEmpty();
}

bool Application::attachDataFolder()
{
    // Asked again after the form, since the form may have been left without creating anything: the
    // folder decides, not the form's answer.
    const auto isThere = [this] { return !m_context.pathdata.isEmpty() && konfigExists(m_context.pathdata); };
    if (!isThere())
        workspace().call("firma_nova", {true, true});
    if (m_ending || !isThere())
        return false;
    zakladniTabulky(m_context);
    return true;
}

bool Application::createFirstFirm()
{
    // Whether a firm was made is read back from `Konfig`. The answer of "firma" below is not
    // looked at, so here, unlike in `startUp`, the program stays even when no firm was chosen.
    workspace().call("firma_nova", {true});
    if (m_ending || Konfig(m_context).firms().empty())
        return false;
    workspace().call("firma");
    return true;
}

bool Application::openNamedFirm(const QString& name)
{
    // `name` is already in upper case, so the case typed on the command line does not matter. The
    // first match in the order of `firmsByName` is opened.
    for (const FirmEntry& firm : Konfig(m_context).firmsByName()) {
        if (upper(firm.name.trimmed()) == name)
            return openAtStart(firm);
    }
    constexpr int seconds = 10;
    m_window->dialogue().notice(
        "Program byl spuštěn s parametrem.\nVolaná firma '" + name + "' nebyla v seznamu nalezena.", seconds);
    // The menu would work without a firm while the notice shows.
    m_window->setEnabled(false);
    // `m_loop` serves here only as a wait of ten seconds, which `konec` can cut short. The result
    // is false either way, so the program ends.
    QTimer::singleShot(std::chrono::seconds(seconds), &m_loop, &QEventLoop::quit);
    m_loop.exec();
    return false;
}

bool Application::openAtStart(const FirmEntry& firm)
{
    if (!Konfig(m_context).mayOpen(m_context.oschook.iduser, firm)) {
        m_context.messagebox(noRightToFirm(firm, true));
        return false;
    }
    // When the firm is damaged the program stays, so that the user can make another and restore a backup into
    // it.
    if (guarded([&] { openFirm(m_context, firm); }))
        rememberFirm(m_context, firm);
    else
        closeFirm(m_context);
    // Reached after a failed opening too, so the window is brought up to date even when no firm is
    // open.
    otevriObdobi(m_context.obdobirok);
    return true;
}

void Application::optimiseAllFirms()
{
    const Konfig konfig(m_context);
    for (const FirmEntry& firm : konfig.firmsByName()) {
        if (m_ending || !konfig.mayOpen(m_context.oschook.iduser, firm))
            continue;
        m_window->setWindowTitle("Optimalizace databáze firmy:  " + firm.name.trimmed());
        // Each firm has a guard of its own, so an error in one is told and the next one still gets
        // its turn.
        guarded([&] {
            attachFirm(m_context, firm);
            loadFirmState(m_context);
            // Logged with the new books, so that nothing can fail once they are in place.
            reorganizace(m_context, Reorganisation::NoKonfig,
                         [](Context& draft) { logEvent(draft, "Optimalizace"); });
        });
    }
    closeFirm(m_context);
}

void Application::shutDown()
{
    // Set here as well because the start-up can end without `konec`. From now on `otevriFirmu`
    // does nothing.
    m_ending = true;
    workspace().closeAll();
    leaveInstallation(m_context, [this](const FirmEntry& firm) {
        m_window->setWindowTitle("Zálohování dat");
        m_window->showFirmName(firm.name);
    });
}

void Application::otevriFirmu()
{
    if (m_ending || workspace().hasModal())
        return;
    // No form may outlive the firm whose data it shows.
    workspace().closeAll();
    m_window->selectFirstTab();
    // The old firm's forms are closed by now, so leaving the choice without a firm ends the
    // program instead of going back to them.
    if (workspace().call("firma", {true}).isEmpty())
        return konec();
    otevrifirmu(m_context);
    otevriObdobi(m_context.obdobirok);
}

void Application::otevriObdobi(int year)
{
    // Without `zepo::` the name would find this member, which hides the free function.
    zepo::otevriObdobi(m_context, year);
    m_window->showFirm();
}

void Application::requestEnd()
{
    const std::vector<Pform*> forms = workspace().forms();
    const auto formLoops =
        std::ranges::count_if(forms, [](const Pform* form) { return form->isModalForm(); });
    // The loops that may be running when the program ends. With `run` called at level 0, `m_loop`
    // running and one modal form open, that is 0 + 1 + 1 = 2; a file dialog on top makes the level
    // 3, so the request is put off.
    const qsizetype ownLoops = m_outerLoops + (m_loop.isRunning() ? 1 : 0) + formLoops;
    if (QThread::currentThread()->loopLevel() > ownLoops) {
        constexpr std::chrono::milliseconds again(200);
        // The window is the timer's context object, so a retry still waiting is dropped when the
        // window is destroyed and cannot reach an `Application` that is gone.
        QTimer::singleShot(again, m_window.get(), [this] { requestEnd(); });
        return;
    }
    konec();
}

void Application::konec()
{
    m_ending = true;
    workspace().closeAll();
    m_loop.quit();
}

} // namespace zepo
