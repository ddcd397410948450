/*
 * Declares the two registration steps, one for editors, one for lists.
 */
#pragma once

namespace zepo {

class FormRegistry;

void registerMoneyEditors(FormRegistry& registry);
void registerMoneyLists(FormRegistry& registry);

} // namespace zepo
