/*
 * Translates between ISO 4217 numbers and letter codes by means of one table fixed at compile
 * time. The lookup by number is a binary search and relies on the order of the rows, while the
 * check of a letter code walks through them. Both read the same rows, so a currency added there is
 * known to both at once.
 */
#include "platform/iso_currencies.h"

#include <algorithm>
#include <iterator>

namespace zepo {
namespace {

// A row holds the number without leading zeros, so 8 stands for the written 008. The code points
// to a string literal, which lives as long as the program.
struct IsoCurrency {
    int number;
    const char* code;
};

// By number. The code 999 is left out: it stands for a transaction in no currency at all, which no
// movement of a bank account is.
constexpr IsoCurrency isoCurrencies[] = {
    {8, "ALL"},   {12, "DZD"},  {32, "ARS"},  {36, "AUD"},  {44, "BSD"},  {48, "BHD"},  {50, "BDT"},
    {51, "AMD"},  {52, "BBD"},  {60, "BMD"},  {64, "BTN"},  {68, "BOB"},  {72, "BWP"},  {84, "BZD"},
    {90, "SBD"},  {96, "BND"},  {104, "MMK"}, {108, "BIF"}, {116, "KHR"}, {124, "CAD"}, {132, "CVE"},
    {136, "KYD"}, {144, "LKR"}, {152, "CLP"}, {156, "CNY"}, {170, "COP"}, {174, "KMF"}, {188, "CRC"},
    {191, "HRK"}, {192, "CUP"}, {203, "CZK"}, {208, "DKK"}, {214, "DOP"}, {222, "SVC"}, {230, "ETB"},
    {232, "ERN"}, {238, "FKP"}, {242, "FJD"}, {262, "DJF"}, {270, "GMD"}, {292, "GIP"}, {320, "GTQ"},
    {324, "GNF"}, {328, "GYD"}, {332, "HTG"}, {340, "HNL"}, {344, "HKD"}, {348, "HUF"}, {352, "ISK"},
    {356, "INR"}, {360, "IDR"}, {364, "IRR"}, {368, "IQD"}, {376, "ILS"}, {388, "JMD"}, {392, "JPY"},
    {398, "KZT"}, {400, "JOD"}, {404, "KES"}, {408, "KPW"}, {410, "KRW"}, {414, "KWD"}, {417, "KGS"},
    {418, "LAK"}, {422, "LBP"}, {426, "LSL"}, {430, "LRD"}, {434, "LYD"}, {446, "MOP"}, {454, "MWK"},
    {458, "MYR"}, {462, "MVR"}, {480, "MUR"}, {484, "MXN"}, {496, "MNT"}, {498, "MDL"}, {504, "MAD"},
    {512, "OMR"}, {516, "NAD"}, {524, "NPR"}, {532, "ANG"}, {533, "AWG"}, {548, "VUV"}, {554, "NZD"},
    {558, "NIO"}, {566, "NGN"}, {578, "NOK"}, {586, "PKR"}, {590, "PAB"}, {598, "PGK"}, {600, "PYG"},
    {604, "PEN"}, {608, "PHP"}, {634, "QAR"}, {643, "RUB"}, {646, "RWF"}, {654, "SHP"}, {682, "SAR"},
    {690, "SCR"}, {694, "SLL"}, {702, "SGD"}, {704, "VND"}, {706, "SOS"}, {710, "ZAR"}, {728, "SSP"},
    {748, "SZL"}, {752, "SEK"}, {756, "CHF"}, {760, "SYP"}, {764, "THB"}, {776, "TOP"}, {780, "TTD"},
    {784, "AED"}, {788, "TND"}, {800, "UGX"}, {807, "MKD"}, {818, "EGP"}, {826, "GBP"}, {834, "TZS"},
    {840, "USD"}, {858, "UYU"}, {860, "UZS"}, {882, "WST"}, {886, "YER"}, {901, "TWD"}, {924, "ZWG"},
    {925, "SLE"}, {926, "VED"}, {927, "UYW"}, {928, "VES"}, {929, "MRU"}, {930, "STN"}, {932, "ZWL"},
    {933, "BYN"}, {934, "TMT"}, {936, "GHS"}, {938, "SDG"}, {940, "UYI"}, {941, "RSD"}, {943, "MZN"},
    {944, "AZN"}, {946, "RON"}, {947, "CHE"}, {948, "CHW"}, {949, "TRY"}, {950, "XAF"}, {951, "XCD"},
    {952, "XOF"}, {953, "XPF"}, {955, "XBA"}, {956, "XBB"}, {957, "XBC"}, {958, "XBD"}, {959, "XAU"},
    {960, "XDR"}, {961, "XAG"}, {962, "XPT"}, {963, "XTS"}, {964, "XPD"}, {965, "XUA"}, {967, "ZMW"},
    {968, "SRD"}, {969, "MGA"}, {970, "COU"}, {971, "AFN"}, {972, "TJS"}, {973, "AOA"}, {975, "BGN"},
    {976, "CDF"}, {977, "BAM"}, {978, "EUR"}, {979, "MXV"}, {980, "UAH"}, {981, "GEL"}, {984, "BOV"},
    {985, "PLN"}, {986, "BRL"}, {990, "CLF"}, {994, "XSU"}, {997, "USN"},
};

// The binary search needs ascending numbers. A row put in the wrong place stops the build here,
// where it would otherwise make some lookups miss.
static_assert(std::ranges::is_sorted(isoCurrencies, {}, &IsoCurrency::number));

} // namespace

std::optional<QString> currencyOfIsoNumber(int number)
{
    // This finds the first row whose number is not below the one sought: 826 lands on GBP, but
    // 827, which no row has, lands on 834.
    const auto found = std::ranges::lower_bound(isoCurrencies, number, {}, &IsoCurrency::number);
    // The end has to be tested first, for a number above 997 leaves no row to look at.
    if (found == std::end(isoCurrencies) || found->number != number)
        return std::nullopt;
    return QString::fromLatin1(found->code);
}

bool isIsoCurrencyCode(QStringView code)
{
    // The rows are not sorted by their letters, so each may have to be compared. The comparison
    // minds the case: "EUR" is found and "eur" is not.
    return code.size() == 3 && std::ranges::any_of(isoCurrencies, [&](const IsoCurrency& each) {
               return code == QLatin1String(each.code);
           });
}

} // namespace zepo
