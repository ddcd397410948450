#pragma once

namespace zepo {

class FormRegistry;

/// Payments, other receivables and liabilities, and instalments.
void registerPayments(FormRegistry& registry);

} // namespace zepo
