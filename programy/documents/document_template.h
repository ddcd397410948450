#pragma once

#include "programy/documents/document.h"

namespace zepo {

/// A template of an agenda's documents. It follows the agenda's rules while it is typed, but has
/// no number, no date and no effect on the books, and needs nothing but a name.
///
/// Its head keeps the module letter in `druh`, the kind within the module in `modul` and the
/// partner in `firma`.
class DocumentTemplate : public Document {
public:
    using Rules = void (*)(Document&);

    DocumentTemplate(Context& context, const DocumentKind& agenda, Rules addRules = nullptr);

    QDate date() const override { return context.today(); }
    Field<qint64> partnerField() const override { return f::firma; }
    QString activity() const override;

protected:
    void prepare(OpenMode mode, qint64 key) override;
    bool mayChange() const override { return true; }
    void check() override;
};

} // namespace zepo
