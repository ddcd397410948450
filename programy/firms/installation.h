#pragma once

#include "core/konfig.h"

// Entering and leaving a data folder: at the program's start and end, and when the wizard attaches another.

namespace zepo {

class Workspace;

/// The setting that names the data folder.
inline constexpr char dataFolderSetting[] = "_DataSklad";

/// Brings the firms' data up to date and, where there are users, has one log in. False when the
/// program must end; the user knows why.
bool enterInstallation(Workspace& workspace);

/// Logs out, makes the quick backups of the firms changed in this run and leaves no firm open.
void leaveInstallation(Context& context, const std::function<void(const FirmEntry&)>& beforeBackup = {});

/// Notes in the open firm, if any, that the user leaves it. A failure holds nobody back.
void logOut(Context& context);

/// The firm opened or created last, which the chooser offers first; kept with its data folder, so that
/// another installation's firm of the same folder name is not taken for it.
void rememberFirm(Context& context, const FirmEntry& firm);
bool isRememberedFirm(const Context& context, const FirmEntry& firm);

/// "Nemáte právo spustit firmu".
Message noRightToFirm(const FirmEntry& firm, bool endsProgram);

} // namespace zepo
