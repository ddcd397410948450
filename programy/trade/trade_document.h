#pragma once

#include "programy/documents/document.h"

namespace zepo {

/// What delivery notes and orders have in common: a partner, two printed texts and priced rows,
/// of which nothing is posted.
class TradeDocument : public Document {
protected:
    TradeDocument(Context& context, const DocumentKind& kind);

    /// What every row takes from the row that it is made from.
    static Fields itemFields();
    /// What every head takes from the head that it is made from, besides the partner's number.
    static Fields termFields();

    void prepare(OpenMode mode, qint64 key) override;
    /// Takes the agenda's own fields and the rows from a template or from the document being copied.
    virtual void takeContent(const DocumentData& from) = 0;

    /// The checks with which every save begins, from the series to the date.
    void checkHead();

private:
    void repeat(const DocumentData& from, const Field<qint64>& partner);
};

} // namespace zepo
