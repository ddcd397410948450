#pragma once

#include "programy/documents/document.h"

// The figures of an editor's page "Statistika".

namespace zepo {

using Figure = std::function<Decimal(const DocumentData&)>;

/// The sum of a field over the rows that pass the test; without one over all.
Figure rowSum(const Field<Decimal>& field, Document::RowTest counts = {});

/// One figure in the document's currency and in the firm's.
struct SumLine {
    QString label;
    Figure amount;
    Figure amountcz;
    QString tip;
};
using SumLines = std::vector<SumLine>;

SumLine baseSum(const Document::RowTest& counts = {});
SumLine standardVatSum();
SumLine reducedVatSum();
/// The VAT that is paid, so without reverse charge.
SumLine vatSum(const Document::RowTest& counts = {});
SumLine totalSum(const QString& label = "Celkem", const Document::RowTest& counts = {});
/// The head's open balance.
SumLine balanceLine();

/// The base, both levels of VAT and the total of a document that moves money.
SumLines cashSums();

} // namespace zepo
