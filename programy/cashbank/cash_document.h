#pragma once

#include "programy/cashbank/money_document.h"

namespace zepo {

/// One receipt or expense of a cash desk. It has a partner, and its rows may move goods.
class CashDocument : public MoneyDocument {
public:
    explicit CashDocument(Context& context);

    /// Replaces the rounding row; the step 0 only removes it.
    void round(Money step);

private:
    void takeSource(OpenMode mode, qint64 key) override;
    void check() override;
    void checkPaidGoods();
    /// `partner` is that of the documents paid by the rows before.
    void checkPaidPartner(const Record& row, qint64& partner);
    void dropUnpairedDifferences();
};

} // namespace zepo
