/*
 * Asks for a day and an optional centre, then posts the exchange differences of cash desks and
 * banks as of that day. The calculation is left to `revalueMoney`, run within a save; this form
 * checks the input, shows a notice during the work and reports the outcome. It closes only after
 * success, so after a refusal or failure the user can correct the input and try again.
 */
#include "core/checks.h"
#include "core/dialogue.h"
#include "programy/codelists/code_list_forms.h"
#include "programy/codelists/revaluation.h"
#include "programy/framework/binder.h"
#include "programy/framework/editace.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/lookups.h"
#include "programy/framework/saving.h"
#include "programy/framework/workspace.h"

#include <QLabel>

namespace zepo {
namespace {

// Zero documents is also a success, with nothing to post, and gets its own message.
Message outcome(int documents)
{
    if (documents == 0)
        return {.instruction = "Kursové rozdíly",
                .text = "Nebyly nalezeny žádné kursové rozdíly.",
                .expanded = "Do pokladních a bankovních deníků nebyly zaúčtovány rozdíly ze směnných kursů.",
                .icon = MessageIcon::Information};
    return {.instruction = "Kursové rozdíly",
            .text = "Do pokladen a bank byly zaúčtovány kursové rozdíly.",
            .expanded = "Do pokladních a bankovních deníků byly zaúčtovány rozdíly ze směnných kursů.",
            .icon = MessageIcon::Information};
}

class MenyUprava : public Editace {
public:
    explicit MenyUprava(const Opening& opening) : Editace(opening), m_datum(context().today())
    {
        setWindowTitle("Úprava směnných kursů");
        setHelpId(191);
        setWindowStyle({.closeBox = false, .resizable = false, .characters = {56, 0}});
        saveButton().tip("Vypočte a zaúčtuje úpravu směnných kursů");
        const Binder ui(*this);
        // Read once when the form opens; without open centres the field stays disabled and
        // `m_stredisko` empty.
        const bool hasCentres = lookups::strediska.hasOpenEntries(db());
        setBody(column({
            heading("Zaúčtuje rozdíly směnných kursů"),
            note("Vypočte a zaúčtuje rozdíly směnných kursů k zadanému datu podle posledně známých kursů"),
            fields({
                {"Datum", ui.date(m_datum).named("datum").tip("Datum kursu")},
                {"Středisko",
                 ui.pick(m_stredisko, lookups::strediska).named("stredisko").enabledWhen([hasCentres] {
                     return hasCentres;
                 })},
            }),
        }));
    }

private:
    void ulozit() override
    {
        if (!m_datum.isValid()) {
            messagebox(missingValue("Není zadán datum kursu."));
            focusFirst();
        } else if (const std::optional<int> documents = revalue()) {
            // The form closes and the lists are refreshed before the outcome is shown, so the
            // message is raised through the context and not through the closed form.
            zavrit();
            workspace().aktualizujPrehledy();
            context().messagebox(outcome(*documents));
        }
    }

    /// Nothing after a failure, of which the user has been told.
    std::optional<int> revalue()
    {
        const WorkNotice notice(context().dialogue(), "Generuji úpravy směnných kursů pokladny a banky.");
        try {
            int documents = 0;
            // The count leaves the lambda through the captured variable and is returned only if
            // the save succeeded. A stopped calculation arrives as an exception carrying its own
            // message.
            if (ulozittabulky(context(), [&] { documents = revalueMoney(context(), m_datum, m_stredisko); }))
                return documents;
        } catch (const RevaluationStopped& stopped) {
            messagebox(stopped.message);
        }
        return std::nullopt;
    }

    QDate m_datum;
    QString m_stredisko;
};

} // namespace

// The currency list opens this form by the same text.
void registerMenyUprava(FormRegistry& registry)
{
    registry.add<MenyUprava>("meny_uprava");
}

} // namespace zepo
