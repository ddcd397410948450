#pragma once

#include "programy/stock/stock_document.h"

namespace zepo {

/// What a new stock taking covers. An empty location or group means all.
struct StockTakingScope {
    QDate datum;
    QString lokace;
    QString skupina;
    /// Also goods of which the books hold none.
    bool nulove = false;
    /// Also closed cards.
    bool uzavreno = true;
};

/// Why no stock taking can be made on that day; nothing when one can.
std::optional<Message> stockTakingDateError(const Context& context, QDate datum);

/// Counted quantities against those in the books; the differences move the stock. A row's book quantity is
/// read once, when the row is made, so movements entered later do not change what was found.
class StockTaking : public StockDocument {
public:
    explicit StockTaking(Context& context, StockTakingScope scope = {});

    /// Adds the goods at the location, also when they have never been there, and returns the row's index.
    int addGoods(const QString& zbozi, const QString& lokace);

private:
    void prepare(OpenMode mode, qint64 key) override;
    void checkRow(Record& row) override;

    StockTakingScope m_scope;
};

} // namespace zepo
