#pragma once

#include "platform/database.h"

namespace zepo {

/// The opening balances and turnovers of a period by account, cost centre and job. The journal is read
/// once. The closing entries of a year never count, and its opening entries are never turnover.
class Obratovka {
public:
    Obratovka(Database& db, QDate from, QDate to);

    /// The sum of the accounts that begin with `prefix`, of the kind and through the filters of a
    /// statement's column. Throws `ArithmeticError` when it is too large for a statement.
    Money nactiucty(const QString& prefix, const Record& column) const;

private:
    bool passes(const Record& turnover, const Record& column) const;

    /// In the order of the accounts.
    Records m_turnovers;
    bool m_nonProfit;
};

} // namespace zepo
