#pragma once

#include "core/konfig.h"

namespace zepo {

/// Prepares the data folder `pathdata`: makes it, opens its `konfig` and adds the shipped bank
/// definition files (databaze/vzor_prikaz/) that it lacks. One that it holds as an earlier shipped version
/// (databaze/vzor_prikaz/drivejsi/), byte for byte, is replaced by the current one; one that the user
/// changed is left alone.
void zakladniTabulky(Context& context);

/// Why a firm of this mode cannot bear the name; nothing when it can. The firm in `ownFolder` is the
/// one being renamed. It is the first of the two below that refuses.
std::optional<Message> firmNameError(const Context& context, const QString& name, const QString& mode,
                                     const QString& ownFolder = {});
/// Why no firm can bear the name: it is empty or has a single character.
std::optional<Message> firmNameFormError(const QString& name);
/// Why the name is taken by another firm of this mode.
std::optional<Message> firmNameTakenError(const Context& context, const QString& name, const QString& mode,
                                          const QString& ownFolder = {});

/// A free name for a new firm's folder: "Pekárna Novák s.r.o." gives "Pekárnan", then "Pekárnan1".
QString firmFolderName(const Context& context, const QString& firmName);

/// Builds a database with the starting data in `folder`. `firma` is a new record of that table with
/// what the user entered, `ucetnictvi` and `neziskova` included.
void buildFirm(const QString& folder, Record firma);

/// Builds the firm in a folder of its own and lists it in `konfig`, with a right for the user who is
/// logged in. A failure leaves neither folder nor entry. The open firm stays open.
FirmEntry createFirm(Context& context, const Record& firma);

} // namespace zepo
