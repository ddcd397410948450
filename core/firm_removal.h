#pragma once

#include "core/konfig.h"

namespace zepo {

/// Takes the firm and the rights to it out of `konfig` and moves its folder to the trash; where the
/// disk has none, the folder is deleted. Backups stay. While another workstation has the firm open
/// it throws `DatabaseError` and changes nothing.
void deleteFirm(Context& context, const FirmEntry& firm);

} // namespace zepo
