#pragma once

namespace zepo {

class FormRegistry;

// Other receivables and liabilities
void registerDebtLists(FormRegistry& registry);
void registerDebtEditors(FormRegistry& registry);

// Instalment contracts
void registerContractList(FormRegistry& registry);
void registerContractEditor(FormRegistry& registry);

} // namespace zepo
