#pragma once

#include "programy/documents/doklad.h"
#include "programy/documents/paying.h"

namespace zepo {

/// Opens the pairing picker on the documents that money in this direction pays; without a direction
/// on those of both sides. Nothing when the user chooses none.
std::optional<PairingChoice> choosePaid(Workspace& workspace, const QString& direction = {});

/// Fills the row with this index from the chosen document.
using RowFilling = std::function<void(int row, const PairingChoice& choice)>;

/// The cell "Úhrada fa." of a document whose rows pay. Its button cancels the row's pairing, or else,
/// once the head has its series and direction, opens the picker.
GridColumn pairingColumn(Doklad& form, RowFilling dopln);

} // namespace zepo
