#pragma once

class QWidget;

namespace zepo {

/// Lets a widget that is no text box be typed into with dead keys: "ˇ" and "C" arrive as one key press "Č".
void acceptComposedKeys(QWidget& widget);

} // namespace zepo
