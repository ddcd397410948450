#pragma once

#include "platform/record.h"

namespace zepo {

class Context;

namespace f {
inline constexpr Field<QString> druhtxt{"druhtxt"};
}

/// Which of a partner's documents to gather.
struct DocumentSwitches {
    bool favyd = true;
    /// With instalment contracts.
    bool fapri = true;
    bool pokl = true;
    bool ostpoh = true;
    bool ostzav = true;
    bool bank = true;
    bool interni = true;
};

/// The partner's receivables, liabilities and payments of all years, by date. What comes in is positive.
///
/// In double-entry books a payment is the partner's when it settles one of the partner's documents, in tax
/// records when its entry names the partner.
Records partnerDocuments(const Context& context, qint64 partner, const DocumentSwitches& switches = {});

/// In the firm's currency.
struct DocumentTotals {
    Money lastYear;
    Money thisYear;
    Money all;
    Money open;
};

/// Over the documents whose module letter is one of `modules`.
DocumentTotals totalsOf(const Records& documents, const QString& modules, int year);

} // namespace zepo
