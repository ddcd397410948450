#pragma once

#include "programy/documents/document_template.h"
#include "programy/documents/parpole.h"
#include "programy/documents/paying.h"

namespace zepo {

/// An entry of the cash journal of tax records: money received or paid in cash, through the bank or
/// internally. Its rows carry analytic categories, and as a whole it may pay one document.
class CashEntry : public Document {
public:
    /// The statement is what `OpenMode::FromStatement` makes the entry of.
    explicit CashEntry(Context& context, Parpole statement = {});

    QString modul() const override { return head[f::modul]; }
    bool isCash() const { return modul() == u"P"; }
    bool isPaired() const { return !head[f::parovano].isEmpty(); }

    /// Rounds the total to a multiple of `step` by a row of its own; 0 only removes that row.
    void round(Money step);

    /// Nothing where the head has all that a payment needs. Else where the user has to mend what is missing,
    /// of which they have been told.
    std::optional<Refusal> refusalToPay();
    /// Pairs the entry with the chosen document and replaces the rows by its payment. `onStatement` is
    /// the amount that the bank has really moved.
    void dopln(const PairingChoice& choice, std::optional<Money> onStatement = {});
    /// Asks first. The rows and texts stay.
    void cancelPayment();

protected:
    void prepare(OpenMode mode, qint64 key) override;
    void check() override;
    void complete() override;

private:
    void takeSource(const DocumentData& from);
    void takeStatement();
    void takePaidHead(const PaidDocument& paid, const PairingChoice& choice);
    void replaceRows(Records lines, int sign);
    void takeExchangeDifference();
    void checkKindOfGoods();
    QString checkRow(Record& row);

    Parpole m_statement;
    /// The totals before the latest recomputation.
    std::pair<Money, Money> m_totals;
};

class CashEntryTemplate : public DocumentTemplate {
public:
    explicit CashEntryTemplate(Context& context);

    QString modul() const override { return head[f::modul]; }
};

} // namespace zepo
