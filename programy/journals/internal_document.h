#pragma once

#include "programy/documents/document.h"
#include "programy/documents/paying.h"
#include "programy/journals/internal_line.h"

namespace zepo {

const InternalLine& lineOf(const Document& document);

/// The rules of an internal document that hold in its template too.
void addInternalRules(Document& document);

/// Free debit and credit lines of double-entry books. Each may pay a document, in that document's currency.
class InternalDocument : public Document {
public:
    explicit InternalDocument(Context& context);

    /// Makes the row pay all that is open of the chosen document. Its accounts are left to the user.
    void pay(int row, const PairingChoice& choice);

protected:
    void prepare(OpenMode mode, qint64 key) override;
    bool mayChange() const override;
    void check() override;
    void complete() override;

private:
    void takeTemplate(const DocumentData& from);
    void checkRow(Record& row);
    void checkPosting(Record& row);
    void checkCentre(Record& row, const Field<QString>& centre, const Field<QString>& account);
};

} // namespace zepo
