#pragma once

#include "core/currency.h"
#include "core/payable.h"
#include "core/settlement.h"
#include "programy/documents/document.h"

// What every kind of payment takes from the document that it is paired with.

namespace zepo {

/// `cparovano`, the answer of the pairing picker.
struct PairingChoice {
    QString parovano;
    /// Names the instalments when the key is that of a contract.
    QString variabilni;

    /// Nothing for the empty answer.
    static std::optional<PairingChoice> parse(const QString& cparovano);
    /// Twelve characters for each.
    QString text() const;
};

/// What a document, or the instalments of one symbol, came to and what is left to pay.
struct OpenAmounts {
    /// Of `celkem` and `zustatek`. Instalments are in the firm's currency.
    Rate rate;
    Money celkem;
    Money zustatek;
    Money zustatekcz;
};

OpenAmounts openAmounts(const Context& context, const PaidDocument& paid, const QString& variabilni);

/// The document that `parovano` names as `paying`, a row of `document` or its head, finds it: without what
/// the document paid of it as it was stored, less what its other rows pay of it. So a second row that pays
/// the same invoice is offered what the first leaves. A contract as it is stored.
std::optional<PaidDocument> paidAsFound(const Document& document, const Record& paying,
                                        const QString& parovano);

/// Asks whether to save a document whose rows pay more of a document than is open of it, in its currency,
/// so that the save leaves it overpaid, or more overpaid than it stands; Ne stops the save at the amount of
/// the last row that pays it. A contract is not asked about.
void confirmOverpaying(Document& document);

/// -1 when money in this direction refunds the document, else 1. Instalments are always positive.
int paymentSign(const PaidDocument& paid, const QString& direction);

/// "úhrada VF".
QString paymentPrefix(const PaidDocument& paid);
/// The prefix and the partner's name as the address book has it.
QString paymentText(Database& db, const PaidDocument& paid);
/// "úhrada vydané faktury".
QString paymentSubject(const PaidDocument& paid);
/// The variable symbol of a paying row.
QString paymentSymbol(const PaidDocument& paid, const PairingChoice& choice);

/// Keeps the exchange difference of each payment in the document's own currency at what the save will
/// work out from the paid document's rate as it stands (`workOutDifferences`), so that the grid, the
/// checks and the posting preview show it. Add it after the rules that set the totals.
///
/// A payment that stands as the books hold it shows the difference that they hold. Where the rates now give
/// another, the save names both and asks whether to change it; Ne keeps what the books hold, and so does a
/// document of a closed period without a question.
void followPaidRates(Document& document);

/// Asks "Zrušit úhradu". On Ano the row or head loses its key and, where it has an account for its
/// exchange difference, that difference; its amounts and texts stay.
bool cancelPairing(const Context& context, Record& paying);

} // namespace zepo
