/*
 * Adds the forms of this program to the registry through one registration function per form, so a
 * new form needs its call here.
 */
#include "programy/addressbook/addressbook.h"

#include "programy/addressbook/forms.h"

namespace zepo {

void registerAddressbook(FormRegistry& registry)
{
    registerAdresar(registry);
    registerAdresarEdit(registry);
    registerAdresarSk(registry);
    registerKalkulacka(registry);
    registerMejlovani(registry);
    registerOdkazy(registry);
    registerOdkazyUdrzba(registry);
    registerPenize(registry);
    registerSouvisejici(registry);
}

} // namespace zepo
