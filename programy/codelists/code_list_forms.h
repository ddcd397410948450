#pragma once

// Each function registers one code list and its editor, and is defined in the file named after the list.

namespace zepo {

class FormRegistry;

void registerAnalytika(FormRegistry& registry);
void registerDruhydokladu(FormRegistry& registry);
void registerKodBanky(FormRegistry& registry);
void registerKonstSymbol(FormRegistry& registry);
void registerMeny(FormRegistry& registry);
void registerMenyUprava(FormRegistry& registry);
void registerPrecislovani(FormRegistry& registry);
void registerPredkontace(FormRegistry& registry);
void registerSazbyDph(FormRegistry& registry);
void registerStaty(FormRegistry& registry);
void registerStrediska(FormRegistry& registry);
void registerUcetniOsnova(FormRegistry& registry);
void registerZakazky(FormRegistry& registry);

} // namespace zepo
