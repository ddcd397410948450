/*
 * Registers the report forms by name; "tisk" gets a new Catalogue at each opening, and the
 * statement forms register themselves through their own functions.
 */
#include "report/report.h"

#include "programy/framework/form_registry.h"
#include "report/statements/statement_forms.h"
#include "report/tisk.h"

namespace zepo {

void registerReport(FormRegistry& registry)
{
    registry.addFactory("tisk", [](const Opening& opening) { return Tisk::open(opening, Catalogue()); });
    registerSestavy(registry);
    registerSestavyEdit(registry);
    registerSestavyVzorec(registry);
}

} // namespace zepo
