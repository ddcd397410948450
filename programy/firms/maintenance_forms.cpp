#include "programy/firms/maintenance_forms.h"

#include "programy/firms/console.h"
#include "programy/firms/ftpaktualizace.h"
#include "programy/firms/logevent.h"
#include "programy/firms/obnova.h"
#include "programy/firms/zaloha.h"
#include "programy/framework/form_registry.h"

namespace zepo {

void registerMaintenanceForms(FormRegistry& registry)
{
    registry.add<Logevent>("logevent");
    registry.add<Zaloha>("zaloha");
    registry.addFactory("obnova", Obnova::create);
    registry.addFactory("ftpaktualizace", Ftpaktualizace::create);
    registry.add<Console>("console");
}

} // namespace zepo
