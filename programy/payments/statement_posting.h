#pragma once

#include "platform/record.h"
#include "programy/documents/parpole.h"

#include <optional>

namespace zepo {

class Context;
struct PairingChoice;

/// Pairs each row that is not paired yet with the document that has its symbol and exactly its amount left to
/// pay, in the row's currency: the one that the statement names, else that of the bank series `series`. What
/// is left to pay is the document's remainder less what the rows paired before take of it. A row marked as
/// posted is paid off the remainder already: it takes nothing of it and is not paired.
void vyhledej(const Context& context, Records& rows, const QString& series);

/// The same after the rows, read for the series `before`, are to go into `series`: where the currency of the
/// series changes, so does that of each row that names none, and its pairing with a remainder in another
/// currency goes.
void pairForSeries(const Context& context, Records& rows, const QString& before, const QString& series);

/// Pairs the row with what the user picked, and warns when another amount is left to pay there, or one in
/// another currency than the row's in the bank series `series`. What is left is the remainder less what the
/// other rows of the `statement` paired with the document and not yet posted take of it.
void pairByHand(const Context& context, Record& row, const PairingChoice& choice, const QString& series,
                const Records& statement = {});

/// The currency of the bank series: its own, else the firm's.
QString bankCurrency(const Context& context, const QString& series);

/// The chosen rows for an editor of the bank series, without the statement number. Nothing, after a message,
/// when they cannot make one document, or when they already stand in a document of the series and the user
/// does not want them posted again.
std::optional<Parpole> handOver(const Context& context, const Records& rows, const QString& series);

} // namespace zepo
