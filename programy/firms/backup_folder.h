#pragma once

#include "programy/framework/binder.h"

namespace zepo {

/// The folder that the backup and the restore used last.
QString usualBackupFolder(const Context& context);

/// Lets the user choose a folder, which becomes the usual one. Empty when cancelled.
QString chooseBackupFolder(Pform& form, const QString& start);

/// Makes the folder the usual one.
void rememberBackupFolder(const Context& context, const QString& folder);

/// A box that shows `folder`, and the button "..." beside it.
QWidget& backupFolderRow(const Binder& ui, const QString& folder, const QString& buttonTip, Action choose);
/// The same with a box in which the folder can be typed.
QWidget& typedBackupFolderRow(const Binder& ui, QString& folder, const QString& buttonTip, Action choose);

} // namespace zepo
