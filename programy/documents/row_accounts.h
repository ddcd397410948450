#pragma once

#include "programy/documents/document.h"

// The accounts of a row in double-entry books, and the posting rules that give them.

namespace zepo {

/// The rule that the row names among those of the document's module.
std::optional<Record> postingRuleOf(const Document& document, const Record& row);

/// A chosen rule gives the base and VAT accounts and may fill an empty text; a new VAT rate chooses
/// the rule's VAT account again.
void followPostingRule(Document& document);

/// The cost centre is required when the head's account or one of these of the row needs it.
void requireCostCentre(Document& document, const std::vector<Field<QString>>& rowAccounts = {f::ucet});

} // namespace zepo
