/*
 * Asks the configuration whether the current user is the administrator and words the refusal
 * itself, so a caller only has to stop on false.
 */
#include "programy/firms/administrator.h"

#include "core/context.h"
#include "core/konfig.h"

namespace zepo {

bool administratorOnly(const Context& context, const QString& instruction, const QString& may,
                       const QString& explanation)
{
    if (Konfig(context).isAdministrator(context.oschook.iduser))
        return true;
    // `may` opens a sentence and `explanation` continues one, hence their different case.
    context.messagebox({.instruction = instruction,
                        .text = may + " může jen administrátor.",
                        .expanded = "Pokud používáte program zabezpečený jménem a heslem, " + explanation
                                    + " jen administrátor.",
                        .buttons = Buttons::Storno});
    return false;
}

} // namespace zepo
