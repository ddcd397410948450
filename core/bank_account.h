#pragma once

#include "core/context.h"

// Domestic account numbers, and the firm's bank connections as printouts show them.

namespace zepo {

/// The parts of a number such as "19-2000145399", without blanks and dashes.
struct AccountNumber {
    QString prefix;
    QString basic;

    QString whole() const { return prefix + basic; }
};

/// A number without a dash is filled with zeros to 16 digits, the first 6 being the prefix.
AccountNumber rozdelCisloUctu(const QString& text);

/// Whether a typed number may be stored. The user may keep one whose check digits are wrong.
bool kontCislaUctu(Context& context, const QString& text);

// `series` is the code of a bank series, or empty for the firm's own account.

/// "2000145399 / 0800 spec. 12", in exactly 50 characters.
QString bankovniUcet(Database& db, const QString& series);
QString bankovniUstav(Database& db, const QString& series);
/// "IBAN / SWIFT".
QString bankovniIban(Database& db, const QString& series);

} // namespace zepo
