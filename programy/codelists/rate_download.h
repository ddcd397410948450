#pragma once

#include "platform/download.h"

#include <QDate>

// The exchange rates of the Czech National Bank, whose host is the setting "_WebCNB". They are asked for
// over HTTPS, unless the setting names "http://" itself.

namespace zepo {

class Context;

struct RateRequest {
    int year = 0;
    /// Empty for the whole year.
    QDate day;
    /// Empty for all currencies.
    QString mena;
};

/// What each list of the bank may bring, and for how long. A year of the bank's takes some 60 kB.
inline constexpr TransferLimits rateListLimits{.largest = 2 << 20, .deadline = std::chrono::seconds(60)};

/// The bank quotes in crowns. A firm that counts in anything else is told so, and the result is false.
bool mayDownloadRates(const Context& context);

/// Adds the rates and the currencies that the firm lacks, and never changes a stored one. It stores all of
/// them or, having told the user why, none.
void downloadRates(const Context& context, const RateRequest& request,
                   const TransferLimits& limits = rateListLimits);

} // namespace zepo
