#pragma once

#include "programy/documents/document.h"

namespace zepo {

/// An other receivable or an other liability: one amount that waits for its payment and is never posted.
/// Its due date gives it its year, period and exchange rate.
class Debt : public Document {
public:
    /// `kind` is `kinds::ost_pohledavky` or `kinds::ost_zavazky`.
    Debt(Context& context, const DocumentKind& kind);

protected:
    void prepare(OpenMode mode, qint64 key) override;
    /// One of another year too: the save then asks for a due date in the open one.
    bool mayChange() const override { return true; }
    void check() override;

private:
    bool isLiability() const { return kind == kinds::ost_zavazky; }
    void takeTemplate(const Record& from);
    void takeCopy(const Record& from);
};

/// The lines of the lists' page "Statistika". `totals` heads the block that a module with several series has.
Records debtStatistics(Database& db, const DocumentKind& kind, const Records& debts, const QString& totals);

} // namespace zepo
