#pragma once

#include "programy/documents/doklad.h"

// The copy of the partner's card on the page "Fakturace" or "Firma", as lines for `fields()`.

namespace zepo {

using Lines = std::vector<Items>;

/// Name, address, IČO and DIČ, with the country where the agenda's documents have one.
Lines addressLines(Doklad& form, const QString& nameLabel);
/// Recipient, final recipient and transport.
Lines deliveryLines(Doklad& form);
struct BankTips {
    QString account = "Číslo účtu";
    QString code = "Kód banky";
    QString bank = "Peněžní ústav";
    QString symbol = "Specifický symbol";
};
/// Account, bank and specific symbol, with IBAN and SWIFT where the document has them.
Lines bankLines(Doklad& form, const BankTips& tips = {});
Items discountLine(Doklad& form);

/// The page "Fakturace", with the panels side by side.
Page billingPage(const std::vector<Lines>& panels);

/// The page "Firma" of a document that pays in or out: the address and the discount.
Page partnerPage(Doklad& form);

} // namespace zepo
