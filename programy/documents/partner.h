#pragma once

#include "programy/documents/document.h"

// A head keeps a copy of its partner's card, which stays as it is when the card changes later.

namespace zepo {

/// Name, address, country, IČO and DIČ.
extern const Fields partnerAddress;
/// Recipient, final recipient and transport.
extern const Fields partnerDelivery;
/// Account, bank, specific symbol, IBAN and SWIFT.
extern const Fields partnerBank;

/// The card of the document's partner; nothing when it has none.
std::optional<Record> partnerOf(const Document& document);

/// Copies these fields from the card. Without a partner the copy stays.
void takePartner(Document& document, const Fields& fields);

/// Does so whenever a partner is chosen, also the same one again.
void followPartner(Document& document, const Fields& fields);

/// Another partner brings its currency; in a template the same one does too.
void followPartnerCurrency(Document& document);

} // namespace zepo
