#pragma once

#include "programy/framework/layout.h"

class QIcon;

// The look that the message box, dialogs and wizards share: bands from edge to edge, one under another.

namespace zepo {

enum class Look;

QWidget& band(Look look, QWidget& content);
/// The picture, and beside it the instruction with what follows. A null icon takes no room.
QWidget& headBand(const QIcon& picture, QLabel& instruction, const Items& below);
QWidget& buttonBand(const Items& buttons);
/// Pass the result to `setContent(…, false)`.
QWidget& bands(const Items& bands);
/// Null for a null icon.
QWidget* pictureLabel(const QIcon& picture, int size);

} // namespace zepo
