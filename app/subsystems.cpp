#include "app/subsystems.h"

#include "programy/firms/maintenance_forms.h"
#include "report/report.h"

namespace zepo {

void registerSubsystems(FormRegistry& registry)
{
    registerReport(registry);
    registerMaintenanceForms(registry);
}

} // namespace zepo
