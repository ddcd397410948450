#include "app/subsystems.h"

#include "report/report.h"

namespace zepo {

void registerSubsystems(FormRegistry& registry)
{
    registerReport(registry);
}

} // namespace zepo
