/*
 * Declares the functions that register the forms for payments and bank statements, each with the
 * registry passed to it.
 */
#pragma once

namespace zepo {

class FormRegistry;

void registerImportVypisy(FormRegistry& registry);
void registerPrikaz(FormRegistry& registry);
void registerPrikazHromadny(FormRegistry& registry);
void registerPrikazExport(FormRegistry& registry);
void registerPlatebniKalendar(FormRegistry& registry);
void registerSalda(FormRegistry& registry);

} // namespace zepo
