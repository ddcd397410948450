#pragma once

#include <vector>

class QWidget;

namespace zepo {

/// The widgets below the root that Tab can stop at, in the order of their layouts, which is the reading
/// order. Hidden and disabled ones are listed too; see canFocus().
std::vector<QWidget*> focusOrder(QWidget& root);

bool canFocus(const QWidget& widget, const QWidget& root);

/// Whether the widget is the container or lies in it.
bool holds(const QWidget& container, const QWidget* widget);

} // namespace zepo
