/*
 * Registers the forms of this folder under the names by which the rest of the program opens them.
 * Most are constructed directly for each opening, while the last three go through their own create
 * function.
 */
#include "programy/firms/firms.h"

#include "programy/firms/console.h"
#include "programy/firms/firma.h"
#include "programy/firms/firma_edit.h"
#include "programy/firms/firma_nova.h"
#include "programy/firms/ftpaktualizace.h"
#include "programy/firms/heslo.h"
#include "programy/firms/logevent.h"
#include "programy/firms/nastaveni.h"
#include "programy/firms/obdobi.h"
#include "programy/firms/obnova.h"
#include "programy/firms/uzivatele.h"
#include "programy/firms/uzivatele_edit.h"
#include "programy/firms/zaloha.h"
#include "programy/framework/form_registry.h"

namespace zepo {

void registerFirms(FormRegistry& registry)
{
    registry.add<Heslo>("heslo");
    registry.add<Firma>("firma");
    registry.add<FirmaNova>("firma_nova");
    registry.add<FirmaEdit>("firma_edit");
    registry.add<Obdobi>("obdobi");
    registry.add<Uzivatele>("uzivatele");
    registry.add<UzivateleEdit>("uzivatele_edit");
    registry.add<Nastaveni>("nastaveni");
    registry.add<Logevent>("logevent");
    registry.add<Zaloha>("zaloha");
    // A factory can decide against a new form: Ftpaktualizace::create, for one, activates the form
    // that is already open and returns null.
    registry.addFactory("obnova", Obnova::create);
    registry.addFactory("ftpaktualizace", Ftpaktualizace::create);
    registry.addFactory("console", Console::create);
}

} // namespace zepo
