#pragma once

#include "platform/decimal.h"
#include "platform/error.h"

#include <functional>

// The language of statement rows, such as `iif(ř2=0; 0; -ú6/ř2*100)`. help/119-sestavy.md describes it.

namespace zepo {

/// A formula that breaks the grammar.
class FormulaError : public Error {
public:
    using Error::Error;
};

/// What the references of a formula stand for in one column.
struct FormulaReferences {
    /// "ř5"
    std::function<Money(qint64 row)> row;
    /// "ú501"; "hv" is made of the sums of classes 5 and 6.
    std::function<Money(const QString& prefix)> accounts;
    /// "sl"
    qint64 column = 0;
};

/// Resolves every reference from left to right, also those that "iif" passes over, and then computes.
/// Throws `FormulaError`, `ArithmeticError` and whatever the references throw.
Money evaluateFormula(const QString& formula, const FormulaReferences& references);

/// Whether the editor accepts the formula. Nothing is computed.
bool kontrolaVzorce(const QString& formula);

} // namespace zepo
