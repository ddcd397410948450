#pragma once

#include "core/context.h"
#include "core/document_data.h"
#include "core/year_closing.h"

// Closing the double-entry books of the open year and opening those of the next.

namespace zepo {

/// Debits less credits of a year's own entries, by the kind of account.
struct KindTotals {
    Money balanceSheet;
    Money profitAndLoss;

    /// A loss is negative.
    Money result() const { return -profitAndLoss; }
};

KindTotals kindTotals(const Context& context);
/// Why books with these totals cannot be closed, if they cannot.
std::optional<Message> imbalance(const Context& context, const KindTotals& totals);

struct ClosingAccounts {
    QString result;
    QString opening;
    QString closing;
    QString profitAndLoss;
};

/// Those of the usual numbers, as far as the chart has them.
ClosingAccounts defaultClosingAccounts(Database& db);

/// The objection to a row of `ucet_prevod` that names other than balance-sheet accounts.
std::optional<Message> notBalanceSheet(Database& db, const Record& change);

/// The two documents that the closing of a year stored.
struct StoredYearEnd {
    DocumentData closing;
    DocumentData opening;
};

std::optional<StoredYearEnd> storedYearEnd(Database& db, int year);

/// The document that opens the books of `year`, as the closing of the year before writes it.
DocumentData yearOpening(int year);
/// The row of the opening document that carries over the balance of a balance-sheet account, a debit
/// when it is positive, from the opening balance account.
void openAccount(DocumentData& opening, qint64 id, const QString& ucet, const QString& openingAccount,
                 Money balance, const QString& note = {});

/// The two documents as the books give them at this moment. To store them, construct it, ask for its
/// objection and call store() within one transaction.
class YearEnd {
public:
    /// `changes` are the year's rows of `ucet_prevod`.
    YearEnd(Context& context, ClosingAccounts accounts, Records changes);

    std::optional<Message> objection() const;
    /// Replaces the documents of an earlier run.
    void store() const;

    Money result() const { return m_totals.result(); }
    /// `ucet`, `popis`, `druh` and `castkacz` of every account that has a balance, in account order.
    const Records& balances() const { return m_balances; }
    const DocumentData& closingDocument() const { return m_closing; }
    const DocumentData& openingDocument() const { return m_opening; }

private:
    void addRows();
    void reopen(qint64 id, const QString& ucet, Money balance);
    std::optional<Message> objectionTo(const Record& change) const;

    Context& m_context;
    ClosingAccounts m_accounts;
    Records m_changes;
    KindTotals m_totals;
    Records m_balances;
    DocumentData m_closing;
    DocumentData m_opening;
};

} // namespace zepo
