#pragma once

#include "platform/record.h"

namespace zepo {

class Context;

/// The unpaid received invoices, other liabilities and instalments, each with whom to pay and how much.
class OrderProposal {
public:
    explicit OrderProposal(const Context& context);

    /// `TempUhr`. The user changes `prikaz`, `uhradit` and the order of the rows.
    Records rows;

    /// Of the chosen rows in the firm's currency: those in another are no part of a domestic order.
    Money total() const;
    /// Whether a row is chosen with an amount, in whatever currency.
    bool anyChosen() const;
    /// Reads the rows of one document again, in their place.
    void reread(const QString& typ, qint64 spojeni);
    /// Stores the marks that the user has changed. False when that failed, which the user has been told.
    bool uloz();

private:
    const Context& m_context;
};

} // namespace zepo
