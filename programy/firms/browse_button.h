#pragma once

#include "programy/framework/binder.h"

namespace zepo {

/// The square button "..." beside a box that shows a folder.
inline Pcommand& browseButton(const Binder& ui, const QString& tip, Action browse)
{
    Pcommand& button = ui.button("...", std::move(browse)).tip(tip);
    button.setAccessibleName(tip);
    button.setFixedWidth(button.sizeHint().height());
    return button;
}

} // namespace zepo
