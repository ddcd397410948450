#pragma once

#include <QDate>

// The exchange rates of the Czech National Bank, whose host is the setting "_WebCNB".

namespace zepo {

class Context;

struct RateRequest {
    int year = 0;
    /// Empty for the whole year.
    QDate day;
    /// Empty for all currencies.
    QString mena;
};

/// The bank quotes in crowns. A firm that counts in anything else is told so, and the result is false.
bool mayDownloadRates(const Context& context);

/// Adds the rates and the currencies that the firm lacks, and never changes a stored one. It stores all of
/// them or, having told the user why, none.
void downloadRates(const Context& context, const RateRequest& request);

} // namespace zepo
