#pragma once

#include "report/statements/statement.h"

namespace zepo {

/// What the user chooses before a statement is computed.
struct StatementSelection {
    QDate from;
    QDate to;
    /// 0.01, 1 or 1000.
    Decimal rounding = 0.01_d;
    /// Each overrides the same filter of the columns.
    QString stredisko;
    QString zakazka;

    bool isWhole() const { return rounding >= 1; }
};

struct Vypocet {
    /// The statement's shown rows, each with a `valueField` for every column.
    Records rows;
    /// Why the computation stopped. After a faulty formula the rows hold what was computed until then.
    std::optional<Message> failure;
};

/// "sloupec12" for column 12.
Field<Money> valueField(const Record& column);

/// Reads the journal and writes nothing.
Vypocet computeStatement(const Context& context, const UserStatement& statement,
                         const StatementSelection& selection);

} // namespace zepo
