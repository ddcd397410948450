#pragma once

namespace zepo {

class FormRegistry;

/// `fa_vydane_edit` and `fa_vydane_sablony`.
void registerIssuedInvoiceEditors(FormRegistry& registry);
/// `fa_prijate_edit` and `fa_prijate_sablony`.
void registerReceivedInvoiceEditors(FormRegistry& registry);

} // namespace zepo
