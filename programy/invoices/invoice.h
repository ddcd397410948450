#pragma once

#include "programy/documents/document.h"

namespace zepo {

/// Whether the row deducts an advance that was invoiced before.
bool isAdvanceDeduction(const Record& row);

/// The rules of the rows and the currency that both kinds of invoice and their templates share.
void addInvoiceRules(Document& document);

/// What issued and received invoices have in common.
class Invoice : public Document {
public:
    bool isAdvance() const { return head[f::druh] == u"Z"; }

protected:
    Invoice(Context& context, const DocumentKind& kind);

    /// What a row takes from the row of a template or of another invoice.
    static Fields rowFields();

    void prepare(OpenMode mode, qint64 key) override;
    /// Fills the head, which is dated already, and the rows from the mode's source.
    virtual void takeSource(OpenMode mode, qint64 key) = 0;
    /// What both kinds take from the head of a template.
    void takeTemplateHead(const Record& from);
    void complete() override;

    /// The checks with which every save begins, from the series to the partner.
    void checkIdentity();
    /// `tooEarly` is the question about a due date before the invoice's own.
    void checkDueDate(const QString& tooEarly);
    /// The checks with which every row begins.
    void checkAmounts(Record& row);
    /// A credit note lowers what is owed, so a total above zero is asked about.
    void checkCreditNoteSign();

private:
    void checkKindOfPaid();
};

} // namespace zepo
