#pragma once

#include "platform/record.h"
#include "programy/documents/parpole.h"

#include <optional>

namespace zepo {

class Context;
struct PairingChoice;

/// Pairs each decoded row with the document that has its symbol and exactly its amount left to pay, in the
/// row's currency where the statement names one.
void vyhledej(const Context& context, Records& rows);

/// Pairs the row with what the user picked, and warns when another amount is left to pay there.
void pairByHand(const Context& context, Record& row, const PairingChoice& choice);

/// The currency of the bank series: its own, else the firm's.
QString bankCurrency(const Context& context, const QString& series);

/// The chosen rows for an editor of the bank series, without the statement number. Nothing, after a message,
/// when they cannot make one document, or when they already stand in a document of the series and the user
/// does not want them posted again.
std::optional<Parpole> handOver(const Context& context, const Records& rows, const QString& series);

} // namespace zepo
