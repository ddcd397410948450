#pragma once

#include "core/context.h"

// Domestic account numbers, and the firm's bank connections as printouts show them.

namespace zepo {

/// The parts of a number such as "19-2000145399", without blanks and dashes.
struct AccountNumber {
    QString prefix;
    QString basic;

    /// The prefix and the basic number filled to its ten digits, so that whoever reads the digits from the
    /// right finds the same two parts.
    QString whole() const;
    /// At most six digits of the prefix and ten of the basic number, and nothing but digits.
    bool isDomestic() const;
};

/// A number without a dash is filled with zeros to 16 digits, the last 10 being the basic number and the
/// rest the prefix. A part longer than its width loses the zeros before it that only fill it, since
/// "0000019-02000145399" is the account 19-2000145399; nothing else is ever cut: a longer number keeps all
/// its digits, and `isDomestic` tells it.
AccountNumber rozdelCisloUctu(const QString& text);

/// Digits, blanks and at most one dash, with a prefix and a basic number within their widths: a number that
/// can be written into a payment for the bank without changing the account it names.
bool isDomesticAccount(const QString& text);

/// The check that banks apply to a prefix and to a basic number: the digits weighted 1, 2, 4, 8, 5, 10, 9,
/// 7, 3, 6 from the right add up to a multiple of 11. False for more digits than `width`; true for none.
bool passesModulo11(const QString& digits, int width);

/// Whether a typed number may be stored. The user may keep one whose check digits are wrong.
bool kontCislaUctu(Context& context, const QString& text);

// `series` is the code of a bank series, or empty for the firm's own account.

/// "2000145399 / 0800 spec. 12", in exactly 50 characters.
QString bankovniUcet(Database& db, const QString& series);
QString bankovniUstav(Database& db, const QString& series);
/// "IBAN / SWIFT".
QString bankovniIban(Database& db, const QString& series);

} // namespace zepo
