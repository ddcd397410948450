#pragma once

namespace zepo {

class FormRegistry;

/// The cash desk and the bank of double-entry books.
void registerCashbank(FormRegistry& registry);

} // namespace zepo
