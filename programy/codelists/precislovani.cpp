/*
 * Runs a wizard of three steps that renumbers the chosen kinds of documents from a given date. It
 * takes exclusive use of the firm on opening and gives it back on closing. The second step
 * collects the choice in m_chosen and m_od, and the third renumbers module by module, then
 * rebuilds the links between documents and refreshes the open lists. While that runs, m_running
 * keeps the user from cancelling or stepping back.
 */
#include "core/checks.h"
#include "core/reorganisation.h"
#include "platform/folder_lock.h"
#include "programy/codelists/code_list_forms.h"
#include "programy/codelists/renumbering.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/guarded_application.h"
#include "programy/framework/pruvodce.h"
#include "programy/framework/saving.h"
#include "programy/framework/workspace.h"

#include <QLabel>
#include <QScopeGuard>

#include <array>

namespace zepo {
namespace {

struct Agenda {
    // Each character is a module of its own, renumbered in the order written.
    const char* modules;
    const char* caption;
    const char* tip;
    const char* progress;
};

// The place in this table is also the index into m_chosen, and it decides in which half of the
// page the check box stands. The rows are worked through from top to bottom.
constexpr Agenda agendas[] = {
    {"P", "Pokladna", "Přečísluje pokladní doklady", "Přečíslovávám pokladnu"},
    {"B", "Banka", "Přečísluje doklady bankovních výpisů", "Přečíslovávám banku"},
    {"I", "Interní doklady", "Přečísluje interní doklady", "Přečíslovávám interní doklady"},
    {"F", "Faktury přijaté", "Přečísluje faktury přijaté", "Přečíslovávám faktury přijaté"},
    {"O", "Ostatní pohledávky", "Přečísluje ostatní pohledávky", "Přečíslovávám ostatní pohledávky"},
    {"Z", "Ostatní závazky", "Přečísluje ostatní závazky", "Přečíslovávám ostatní závazky"},
    {"L", "Dodací listy", "Přečísluje dodací listy", "Přečíslovávám dodací listy"},
    {"E", "Objednávky vydané", "Přečísluje objednávky vydané", "Přečíslovávám objednávky vydané"},
    {"T", "Objednávky přijaté", "Přečísluje objednávky přijaté", "Přečíslovávám objednávky přijaté"},
    {"K", "Drobný majetek", "Přečísluje drobný majetek", "Přečíslovávám drobný majetek"},
    {"M", "Dlouhodobý majetek", "Přečísluje dlouhodobý majetek", "Přečíslovávám investiční majetek"},
    {"SV", "Sklad", "Přečísluje skladové příjemky a výdejky", "Přečíslovávám sklad"},
};

constexpr auto lastStepText =
    "Tlačítkem \"Dokončit\" spustíte přečíslování vybraných druhů dokladů v aktuálním účetním období.";

/// It has the firm to itself for as long as it is open.
class Precislovani : public Pruvodce {
public:
    explicit Precislovani(const Opening& opening)
        : Pruvodce(opening),
          m_exclusive(std::in_place, *context().firmLock),
          m_od(firstDayOfYear(context().obdobirok)),
          m_odBox(ui.date(m_od).named("od").tip("Počáteční datum dokladů k přečíslování")),
          m_status(note(lastStepText))
    {
        setWindowTitle("Přečíslování dokladů");
        setHelpId(155);
        addStep("Průvodce přečíslováním dokladů",
                note("POZOR  nezapomeňte si před spuštěním přečíslování všechna data zálohovat! \n"
                     "Pokud by během přečíslovávání došlo k jakékoli chybě, "
                     "například k výpadku el. proudu, mohla by být některá data poškozena.\n"
                     "V tom případě obnovte data ze zálohových disket "
                     "a proveďte přečíslování znovu !"));
        addStep("Výběr dokladů", choicePage(), [this] { return dalsi_ppage2(); });
        addStep("Přečíslování", m_status, [this] { return dalsi_ppage3(); });
        // Gives the firm back as soon as the form closes, without waiting for the object to be
        // destroyed.
        connect(this, &Pform::closing, this, [this] { m_exclusive.reset(); });
        // Tested at the end, when the form is complete: if someone else uses the data, the user is
        // told and the wizard closes itself.
        if (!*m_exclusive) {
            context().messagebox(
                procOnError(DatabaseError("Data používá jiný uživatel.", DatabaseError::inUse)));
            zavrit();
        }
    }

    void cancel() override
    {
        // A cancel that arrives during the renumbering is dropped, so that it cannot end the
        // wizard in the middle of the work.
        if (!m_running)
            Pruvodce::cancel();
    }

private:
    QWidget& choicePage()
    {
        std::array<Items, 2> halves;
        // Splits the boxes into two columns by integer division. With 12 rows, index 5 gives 10 /
        // 12 = 0, the left column, and index 6 gives 12 / 12 = 1, the right one.
        for (std::size_t index = 0; index < m_chosen.size(); ++index)
            halves[2 * index / m_chosen.size()].push_back(
                ui.check(m_chosen[index], agendas[index].caption).tip(agendas[index].tip));
        return column({
            note("Vyberte, které doklady chcete přečíslovat.\n"
                 "Přečíslovány budou jen doklady aktuálního účetního období."),
            panelRow({column(halves[0]), column(halves[1])}),
            fields({{"Od", m_odBox}}),
        });
    }

    bool dalsi_ppage2()
    {
        // The date is checked on leaving the second step; a refused one returns the focus to its
        // box.
        if (povoleneObdobiUctovani(context(), m_od))
            return true;
        focusOn(m_odBox);
        return false;
    }

    bool dalsi_ppage3()
    {
        setRunning(true);
        // Unlocks the buttons on each way out, whether by success, by failure or by an exception.
        const auto done = qScopeGuard([this] { setRunning(false); });
        // All chosen kinds share one save, and if it fails neither the links nor the lists are
        // touched.
        if (!ulozittabulky(context(), [this] { renumberChosen(); }))
            return false;
        report("Obnovuji vazby mezi doklady");
        // Comes after the save, since the links have to be rebuilt from the new numbers. It runs
        // even if no kind was chosen.
        reorganizace(context());
        workspace().aktualizujPrehledy();
        return true;
    }

    void renumberChosen()
    {
        for (std::size_t index = 0; index < m_chosen.size(); ++index) {
            if (!m_chosen[index])
                continue;
            report(agendas[index].progress);
            // "SV" is renumbered as S and then V, both from the same date.
            for (const QChar modul : QString(agendas[index].modules))
                renumberModule(context(), modul, m_od);
        }
    }

    void setRunning(bool running)
    {
        // Set before refresh(), so that whatever is refreshed finds the new state.
        m_running = running;
        backButton().setEnabled(!running);
        nextButton().setVisible(!running);
        refresh();
        report(running ? "" : lastStepText);
    }

    void report(const QString& text)
    {
        m_status.setText(text);
        // The work does not return to the event loop between reports, so the text would not appear
        // without painting at once.
        repaint();
    }

    std::optional<ExclusiveUse> m_exclusive;
    // All start unchecked; the check boxes are bound to these flags.
    std::array<bool, std::size(agendas)> m_chosen{};
    // Has to be declared before m_odBox, whose initialiser uses it, since members are set up in
    // the order of declaration.
    QDate m_od;
    Pdatabox& m_odBox;
    QLabel& m_status;
    bool m_running = false;
};

} // namespace

void registerPrecislovani(FormRegistry& registry)
{
    registry.add<Precislovani>("precislovani");
}

} // namespace zepo
