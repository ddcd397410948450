#include "app/subsystems.h"

#include "programy/codelists/codelists.h"
#include "programy/firms/maintenance_forms.h"
#include "report/report.h"

namespace zepo {

void registerSubsystems(FormRegistry& registry)
{
    registerCodelists(registry);
    registerReport(registry);
    registerMaintenanceForms(registry);
    registerCodelists(registry);
}

} // namespace zepo
