#pragma once

// Each function registers one agenda's forms, and is defined in the file named after it.

namespace zepo {

class FormRegistry;

void registerStockCodeLists(FormRegistry& registry);
void registerStockDocumentEditors(FormRegistry& registry);
void registerStockDocumentLists(FormRegistry& registry);
void registerZbozi(FormRegistry& registry);
void registerZboziDenik(FormRegistry& registry);
void registerZboziEdit(FormRegistry& registry);

} // namespace zepo
