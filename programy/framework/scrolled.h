#pragma once

class QWidget;

namespace zepo {

/// Lets a page scroll when the window is too low for it, and keeps the focused control in sight. The content
/// is never wider than so many characters.
QWidget& scrolled(QWidget& content, int widest);

} // namespace zepo
