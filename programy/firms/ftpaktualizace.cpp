/*
 * Looks for a newer version of the program, downloads its installer into a temporary folder and
 * then starts or saves it. The form is a small state machine: m_state decides which buttons are
 * visible and enabled, and report() is the one place that changes it, together with the text. The
 * path runs from tcmdvybrat() over offerInstaller() and download() to install() or save(), and an
 * error on the way ends in a state with a message. The form may be closed during each of the
 * network calls, so isClosed() is tested after each before the widgets are used again.
 */
#include "programy/firms/ftpaktualizace.h"

#include "core/program_update.h"
#include "platform/files.h"
#include "platform/picture.h"
#include "programy/framework/dialog_bands.h"
#include "programy/framework/mscomdlg.h"
#include "programy/framework/shell_open.h"
#include "programy/framework/workspace.h"

namespace zepo {
namespace {

constexpr qint64 kilo = 1000;
constexpr qint64 mega = 1'000'000;
const QString downloading = "Stahuji instalační soubor: ";

// The result is padded on the left to the length of the picture, so the progress text keeps its
// width as the numbers grow. 2 345 678 bytes in kilobytes are rounded to 2346.
QString inUnits(qint64 bytes, qint64 unit, const QString& picture)
{
    return formatPicture((Decimal(bytes) / unit).rounded(0), picture).rightJustified(picture.size());
}

QString rateText(qint64 bytes, qint64 milliseconds)
{
    // The test for zero milliseconds also keeps the division below from failing when two reports
    // come within the same millisecond.
    if (bytes == 0 || milliseconds == 0)
        return "(0 B/s)";
    // 3 000 000 bytes in 1500 ms give 2 000 000 B/s. The limits are strict, so this is still shown
    // as 2000 in kB/s, and MB/s begins above it.
    const qint64 rate = bytes * 1000 / milliseconds;
    if (rate > 2 * mega)
        return '(' + inUnits(rate, mega, "9 999") + " MB/s)";
    if (rate > 2 * kilo)
        return '(' + inUnits(rate, kilo, "9 999") + " kB/s)";
    return '(' + inUnits(rate, 1, "9 999") + " B/s)";
}

} // namespace

// Keeps a single form of this kind: an open one is brought forward and null is returned in place
// of a new form.
std::unique_ptr<Pform> Ftpaktualizace::create(const Opening& opening)
{
    Pform* open = opening.workspace.findForm(opening.name);
    if (!open)
        return std::make_unique<Ftpaktualizace>(opening);
    opening.workspace.activate(*open);
    return nullptr;
}

Ftpaktualizace::Ftpaktualizace(const Opening& opening)
    : Pform(opening, Kind::Floating),
      m_text(note({})),
      m_fetch(
          ui.button("Stáhnout instalaci", [this] { m_state == State::Verified ? install() : download(); })),
      m_storno(stornoButton(*this))
{
    setWindowTitle("Aktualizace programu");
    setHelpId(188);
    setWindowStyle({.closeBox = false, .resizable = false, .characters = {72, 0}});
    setRightClickMenu({});
    setDefaultButton(m_storno);
    m_text.setObjectName("stav");
    m_text.setAlignment(Qt::AlignTop);
    m_text.setMinimumHeight(6 * fontMetrics().lineSpacing());

    using enum State;
    // The button has two jobs, download and install, told apart by the state at the moment of the
    // click. In Downloading and Failed it stays visible but disabled, so the row of buttons
    // doesn't jump.
    m_fetch
        .visibleWhen([this] {
            return m_state == Found || m_state == Downloading || m_state == Failed || m_state == Verified;
        })
        .enabledWhen([this] { return m_state == Found || m_state == Verified; });
    m_storno.enabledWhen([this] { return m_state != Checking && m_state != Downloading; });
    Pcommand& saveButton = ui.button("Uložit", [this] { save(); })
                               .tip("Vyber adresář kam uložit instalační soubor")
                               .visibleWhen([this] { return m_state == Verified; });
    setContent(bands({headBand(windowIcon(), note("Aktualizace programu"), {m_text}),
                      buttonBand({stretch(), m_fetch, saveButton, m_storno})}),
               false);
}

void Ftpaktualizace::tcmdvybrat()
{
    report(State::Checking, "Hledám aktualizace");
    // The Waiting object lives only inside the lambda, so the waiting state is over before a
    // result is reported.
    const NewestVersion newest = [this] {
        const Workspace::Waiting waiting(workspace());
        return readNewestVersion(context());
    }();
    if (isClosed())
        return;
    if (!newest.error.isEmpty())
        return report(State::NothingToDo, newest.error);

    context().oreg.regvalue("_WebVersion", newest.version);
    if (isNewerThanProgram(newest.version))
        return offerInstaller(newest.version);
    report(State::NothingToDo,
           "Máte nainstalovánu poslední verzi programu.\n\n"
           "Potřebujete-li znovu stáhnout aktuální verzi, navšivte domovské stránky programu "
               + homePage(context().oreg));
}

void Ftpaktualizace::offerInstaller(const QString& version)
{
    // The name is kept because the download, the progress text and the saving all use it later.
    m_cfile = installerName(version);
    const UrlSize size = [this] {
        const Workspace::Waiting waiting(workspace());
        return readInstallerSize(context(), m_cfile);
    }();
    if (isClosed())
        return;
    if (!size.error.isEmpty())
        return report(State::NothingToDo, size.error);
    m_size = size.bytes;

    const QString megabytes = formatNumber(Decimal(size.bytes) / mega).replace(u',', u'.');
    report(State::Found,
           "Byla nalezena novější verze programu:\nZepo " + version + "  ( " + megabytes + " MB )");
}

void Ftpaktualizace::download()
{
    report(State::Downloading, downloading + m_cfile);
    // The clock starts before the transfer, so the first progress report has a time to measure
    // from.
    m_sinceProgress.start();
    const QString error = [this] {
        if (!m_folder.isValid())
            return m_folder.errorString();
        const Workspace::Waiting waiting(workspace());
        return downloadInstaller(context(), installerPath(), m_size,
                                 [this](qint64 bytesRead, qint64 size) { showProgress(bytesRead, size); });
    }();
    // The progress display is ended before the test for a closed form, so it goes away when the
    // user interrupts the download too.
    context().dialogue().endProgress();
    if (isClosed())
        return;
    if (!error.isEmpty())
        return report(State::Failed, error);

    m_fetch.setText("Instalovat");
    report(
        State::Verified,
        "Instalační soubor je stažen do počítače. Nyní si zvolte zda chcete hned aktualizovat program, nebo kam chcete instalační soubor uložit pro pozdější použití.\n"
        "Zvolíte-li instalaci, bude program ukončen a spuštěn průvodce instalací.");
}

void Ftpaktualizace::showProgress(qint64 bytesRead, qint64 size)
{
    // The exchange stores the new total and returns the old one. After 500 000 bytes a report of
    // 800 000 gives 300 000 for the time since the last call, so the rate is a current one, not an
    // average.
    const QString rate =
        rateText(bytesRead - std::exchange(m_nstazeno, bytesRead), m_sinceProgress.restart());
    m_text.setText(downloading + m_cfile + "\nStaženo " + inUnits(bytesRead, kilo, "999 999") + " kB z "
                   + inUnits(size, kilo, "999 999") + " kB  " + rate
                   + "\n\n\nKlávesou ESC můžete přerušit stahování.");
    // A size of zero is replaced by 1 to avoid dividing by zero.
    context().dialogue().progressbar(downloading, int(100 * bytesRead / std::max<qint64>(size, 1)));
}

void Ftpaktualizace::install()
{
    // The folder must be told to stay before the form closes, or the installer would be deleted
    // with it. Its path is left in the context, and then the program is asked to end.
    m_folder.setAutoRemove(false);
    context().oschook.instaluj = installerPath();
    zavrit();
    workspace().open("konec");
}

void Ftpaktualizace::save()
{
    const QString folder =
        chooseFolder(*this, "Kam chcete instalační soubor uložit", cFolder(QStandardPaths::DownloadLocation));
    // Without a folder, or after a failed write, the state remains Verified, so the user can try
    // again or install.
    if (folder.isEmpty())
        return;
    try {
        writeFile(QDir(folder).filePath(m_cfile), readFile(installerPath()));
    } catch (const Error& error) {
        messagebox(inputError("Instalační soubor se nepodařilo uložit.", error.text()));
        return;
    }
    m_storno.setText("Hotovo");
    // The Saved state hides the fetch and save buttons, leaving the one now labelled as done.
    report(State::Saved, "Ukončete program a spusťte instalační soubor: " + m_cfile
                             + ".  Bude spuštěn průvodce instalací.");
}

void Ftpaktualizace::report(State state, const QString& text)
{
    // The state comes before refresh(), which applies the button conditions; the focus is chosen
    // from the result. While checking or downloading, m_storno is disabled and the focus is left
    // alone.
    m_state = state;
    m_text.setText(text);
    refresh();
    if (m_storno.isEnabled())
        focusOn(m_fetch.isEnabled() ? m_fetch : m_storno);
}

} // namespace zepo
