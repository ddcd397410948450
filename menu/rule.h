#pragma once

#include "programy/framework/theme.h"

#include <QWidget>

namespace zepo {

/// A hairline between the parts of a bar.
inline QWidget* makeRule(Qt::Orientation orientation)
{
    auto* rule = new QWidget;
    if (orientation == Qt::Horizontal)
        rule->setFixedHeight(1);
    else
        rule->setFixedWidth(1);
    setBackground(rule, Barva::shpBorderColor);
    return rule;
}

} // namespace zepo
