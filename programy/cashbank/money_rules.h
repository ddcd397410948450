#pragma once

#include "programy/documents/document.h"

// The rules that cash and bank documents share with their templates.

namespace zepo {

void addBankRules(Document& document);
/// Those of the bank, with a partner and goods.
void addCashRules(Document& document);

/// What a cash document copies from its partner's card.
Fields cashPartnerFields();

} // namespace zepo
