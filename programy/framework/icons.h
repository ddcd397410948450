#pragma once

#include <QIcon>

namespace zepo {

/// The picture that the shipped table `ikony` gives a command, a form or a message number, in the
/// colours of the theme. A name that the table lacks is tried without its last "_" part
/// ("fa_vydane_edit" shows "fa_vydane"); when nothing is left, the result is the program's logo.
QIcon icon(const QString& name);

/// The same picture in one colour, for a bar that is not coloured like a form.
QIcon icon(const QString& name, const QColor& colour);

/// The side of a picture drawn `pixels` wide at 96 dots per inch. Under Qt's scaling that is the size
/// to ask for; on a denser screen that Qt does not scale, it grows as the style's icons and the text do.
int iconPixels(int pixels);

} // namespace zepo
