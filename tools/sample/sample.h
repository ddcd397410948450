#pragma once

#include "core/document_store.h"
#include "core/vat.h"
#include "tools/sample/random.h"

namespace zepo {

/// The sample firms' business lies between these days.
inline const QDate sampleStart{2026, 1, 2};
inline const QDate sampleEnd{2026, 11, 30};

/// A line of an internal document: its text, the synthetic accounts on the debit and the credit side,
/// and the amount in the firm's currency.
struct JournalLine {
    QString text;
    QString madati;
    QString dal;
    Money amount;
};

/// What an agenda fills the open firm with. Its chance is its own, so a new agenda does not change
/// the records of the others.
struct Sample {
    Context& context;
    /// The number of invoices; an agenda sizes itself by it.
    int documents;
    Random random;

    Database& db() const { return context.db(); }
    /// So many days of the business period, evenly spread and ascending.
    std::vector<QDate> dates(int count) const;
    /// The whole number of an account in double-entry books ("602" gives "602010"); empty in tax records.
    QString account(const QString& synthetic) const;
    /// A new head in the first series of a module, by default the kind's own, with its date and account.
    Record head(const DocumentKind& kind, QDate date, QChar module = {}) const;
    /// Names the partner in the head and copies the address and bank account that the head has room for.
    void setPartner(Record& head, const DocumentKind& kind, const Record& partner) const;
    /// The head of an invoice to or from a partner, taxable on its date and due in 14 days.
    Record invoiceHead(const DocumentKind& kind, QDate date, const Record& partner) const;
    /// A row of a posting rule and account; tax records take the account without the rule.
    Record ruleRow(const Table& table, const QString& rule, const QString& account) const;
    /// A row of goods from the main location at a unit price.
    Record goodsRow(const Table& table, const Record& goods, int quantity, Money price,
                    const QString& account) const;
    /// Gives a row in the firm's currency its base, VAT and total.
    void setAmounts(Record& row, Money amount, qint64 rate, Given given = Given::Zaklad) const;
    /// Numbers the rows, totals them into a head in the firm's currency, and saves as an editor does.
    DocumentData store(const DocumentKind& kind, Record head, Records rows = {}) const;
    /// A Czech customer or supplier of the address book with its bank account, and its card as stored.
    Record addPartner(const char* name, const char* street, const char* postcode, const char* town,
                      const char* ico, const char* account, qint64 bank, bool supplies) const;
    /// An internal document of the first series in double-entry books, saved as its editor does.
    DocumentData internalDocument(QDate date, const QString& text,
                                  const std::vector<JournalLine>& lines) const;
};

} // namespace zepo
