#pragma once

#include "platform/record.h"
#include "programy/framework/command.h"

namespace zepo {

class Pform;

/// Open the mail client and the browser for the partner, or say which address it lacks.
void writeToPartner(const Pform& form, const Record& partner);
void visitPartner(const Pform& form, const Record& partner);

/// Offers "Napsat e-mail" and "Webové stránky" for the partner (`firma`, `e_mail`, `web`) that the form
/// shows. They are in its right-click menu while `shown` holds, by default always.
void offerPartnerContact(Pform& form, const std::function<Record()>& partner, const Condition& shown = {});

} // namespace zepo
