#pragma once

#include "programy/cashbank/money_document.h"
#include "programy/documents/parpole.h"

namespace zepo {

/// The credits or the debits of one bank statement.
class BankDocument : public MoneyDocument {
public:
    /// `statement` is what the mode `FromStatement` starts from.
    explicit BankDocument(Context& context, Parpole statement = {});

private:
    void takeSource(OpenMode mode, qint64 key) override;
    void takeStatement();
    void check() override;

    Parpole m_statement;
};

} // namespace zepo
