#pragma once

#include <QString>

#include <optional>

namespace zepo {

/// The alphabetic code of the currency that an ISO 4217 numeric code names, "GBP" of 826; nothing for a
/// number that names none. Besides the currencies in use it knows those of the last years' statements
/// (the Croatian kuna) and the codes of funds, metals and tests.
std::optional<QString> currencyOfIsoNumber(int number);

/// Whether `code` is the alphabetic ISO 4217 code of one of those currencies, as "EUR", in capitals.
bool isIsoCurrencyCode(QStringView code);

} // namespace zepo
