#include "programy/firms/installation.h"

#include "core/backup.h"
#include "core/event_log.h"
#include "core/open_firm.h"
#include "core/upgrade.h"
#include "programy/framework/workspace.h"

#include <QScopeGuard>

namespace zepo {

bool enterInstallation(Workspace& workspace)
{
    Context& context = workspace.context();
    if (!updatedata(context))
        return false;
    return !Konfig(context).hasUsers() || workspace.call("heslo") == Value(0);
}

void leaveInstallation(Context& context, const std::function<void(const FirmEntry&)>& beforeBackup)
{
    const auto cleanUp = qScopeGuard([&] {
        closeFirm(context);
        context.oschook.iduser.clear();
    });
    logOut(context);
    const QStringList changed = std::exchange(context.oschook.otevrenefirmy, {});
    if (!context.oschook.rychlezalohy || changed.isEmpty())
        return;

    for (const FirmEntry& firm : Konfig(context).firmsByName()) {
        if (!changed.contains(firm.folder))
            continue;
        try {
            attachFirm(context, firm);
        } catch (const FirmHeld& error) {
            // As a backup of a firm that another has open: no further firm is backed up.
            context.messagebox({.instruction = "Záloha nebyla dokončena.",
                                .text = error.text(),
                                .buttons = Buttons::Zavrit,
                                .icon = MessageIcon::Warning});
            return;
        }
        if (beforeBackup)
            beforeBackup(firm);
        if (!zalohovat(context))
            return;
        // A backup that is made counts, though its event could not be written: the next firm's follows.
        logBackup(context, "Rychlá záloha");
    }
}

void logOut(Context& context)
{
    try {
        if (context.hasFirm())
            logEvent(context, "LOGOUT");
    } catch (const Error&) {
        // The firm may be out of reach, and that may be why the user leaves it.
    }
}

namespace {

constexpr char lastFirmSetting[] = "_PosledniFirma";

QString firmPath(const Context& context, const FirmEntry& firm)
{
    return QDir::cleanPath(context.pathdata + '/' + firm.folder);
}

} // namespace

void rememberFirm(Context& context, const FirmEntry& firm)
{
    context.oreg.regvalue(lastFirmSetting, firmPath(context, firm));
}

bool isRememberedFirm(const Context& context, const FirmEntry& firm)
{
    return context.oreg.regvalue(lastFirmSetting) == firmPath(context, firm);
}

Message noRightToFirm(const FirmEntry& firm, bool endsProgram)
{
    return {.instruction = "Nemáte právo spustit firmu",
            .text = endsProgram ? "Program bude ukončen." : "Pro vybranou firmu nemáte oprávnění.",
            .expanded = "Kontaktujte svého správce systému.",
            .buttons = Buttons::Storno,
            .icon = MessageIcon::Error,
            .footer = firm.name};
}

} // namespace zepo
