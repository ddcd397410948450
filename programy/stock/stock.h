/*
 * Declares the single entry point that registers the stock forms.
 */
#pragma once

namespace zepo {

class FormRegistry;

void registerStock(FormRegistry& registry);

} // namespace zepo
