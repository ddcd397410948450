#pragma once

// Each function is defined in the file named after its form.

namespace zepo {

class FormRegistry;

void registerAdresar(FormRegistry& registry);
void registerAdresarEdit(FormRegistry& registry);
void registerAdresarSk(FormRegistry& registry);
void registerKalkulacka(FormRegistry& registry);
void registerMejlovani(FormRegistry& registry);
void registerOdkazy(FormRegistry& registry);
void registerOdkazyUdrzba(FormRegistry& registry);
void registerPenize(FormRegistry& registry);
void registerSouvisejici(FormRegistry& registry);

} // namespace zepo
