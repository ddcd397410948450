/*
 * Declares the registration functions of the asset forms and the help topics that editors and
 * registers share.
 */
#pragma once

namespace zepo {

class FormRegistry;

void registerAssetCodeLists(FormRegistry& registry);
void registerAssetEditors(FormRegistry& registry);
void registerAssetRegisters(FormRegistry& registry);

inline constexpr int longTermAssetsTopic = 126;
inline constexpr int smallAssetsTopic = 110;

} // namespace zepo
