#pragma once

#include "programy/documents/document.h"

namespace zepo {

/// What a cash document and a bank document have in common: rows counted by their totals, which may pay
/// other documents, in the currency and against the account of the series.
class MoneyDocument : public Document {
protected:
    using Rules = void (*)(Document&);

    MoneyDocument(Context& context, const DocumentKind& kind, Rules addRules);

    void prepare(OpenMode mode, qint64 key) override;
    /// The fields are those that the agenda takes beyond the common ones.
    void takeTemplate(const DocumentData& from, const Fields& headFields, const Fields& rowFields);
    void takeCopy(const DocumentData& from, const Fields& headFields, const Fields& rowFields);
    /// Fills a new document from a template, another document or a statement.
    virtual void takeSource(OpenMode mode, qint64 key) = 0;

    // Steps of `check`

    void checkDateAndText();
    /// From the amounts to the posting rule. A refund of tax that has a base stops at `refundFocus`.
    void checkPosting(Record& row, const AnyField& refundFocus);
    /// The cost centre and the job.
    void checkAllocation(Record& row);

private:
    void checkAmounts(Record& row);
    void checkVatOfPayment(Record& row);
    void checkOpenItems(Record& row);
};

} // namespace zepo
