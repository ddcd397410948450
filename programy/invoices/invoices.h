/*
 * Declares the single call that registers the forms of invoices.
 */
#pragma once

namespace zepo {

class FormRegistry;

void registerInvoices(FormRegistry& registry);

} // namespace zepo
