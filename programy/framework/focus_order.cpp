/*
 * Works out the order in which Tab should visit the widgets below a root, by following layouts
 * instead of the order of creation. The collect functions call each other down the tree and append
 * the stops they find. The resulting list also holds disabled and hidden widgets, so canFocus has
 * to be asked at the moment of moving.
 */
#include "programy/framework/focus_order.h"

#include <QLayout>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>

namespace zepo {
namespace {

void collectChildren(QWidget& parent, std::vector<QWidget*>& stops);

bool isStop(const QWidget& widget)
{
    const bool container =
        qobject_cast<const QScrollArea*>(&widget) || qobject_cast<const QTabWidget*>(&widget);
    // A composite that hands its focus to a part inside its layout is not a stop itself; the
    // search goes on into it and finds that part.
    const bool delegates = widget.focusProxy() && widget.layout();
    return (widget.focusPolicy() & Qt::TabFocus) && !container && !delegates
           && !qobject_cast<const QTabBar*>(&widget);
}

/// A group of options is one stop, at the chosen one; the arrows move inside it.
bool isOtherOption(const QWidget& widget)
{
    // While no option is chosen, none is skipped, so the group can still be reached.
    const auto* option = qobject_cast<const QRadioButton*>(&widget);
    return option && !option->isChecked()
           && std::ranges::any_of(widget.parentWidget()->findChildren<QRadioButton*>(),
                                  &QRadioButton::isChecked);
}

void collect(QWidget& widget, std::vector<QWidget*>& stops)
{
    // A dialog or popup may be a child of the widget but has a focus order of its own.
    if (widget.isWindow())
        return;
    // The search ends at a stop, so its inner widgets are not listed separately.
    if (isStop(widget))
        stops.push_back(&widget);
    else
        collectChildren(widget, stops);
}

void collect(const QLayout& layout, std::vector<QWidget*>& stops)
{
    for (int i = 0; i < layout.count(); ++i) {
        QLayoutItem* item = layout.itemAt(i);
        if (item->widget())
            collect(*item->widget(), stops);
        else if (item->layout())
            collect(*item->layout(), stops);
    }
}

void collectChildren(QWidget& parent, std::vector<QWidget*>& stops)
{
    if (parent.layout()) {
        collect(*parent.layout(), stops);
    } else if (const auto* splitter = qobject_cast<QSplitter*>(&parent)) {
        for (int i = 0; i < splitter->count(); ++i)
            collect(*splitter->widget(i), stops);
    } else {
        // With neither a layout nor a splitter to give an order, the order of the child list is
        // used.
        for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            collect(*child, stops);
    }
}

} // namespace

std::vector<QWidget*> focusOrder(QWidget& root)
{
    std::vector<QWidget*> stops;
    collectChildren(root, stops);
    return stops;
}

bool canFocus(const QWidget& widget, const QWidget& root)
{
    // Visibility is judged relative to the root, so the answer is also right before the root is
    // shown.
    return widget.isEnabled() && widget.isVisibleTo(&root) && !isOtherOption(widget);
}

bool holds(const QWidget& container, const QWidget* widget)
{
    return widget && (widget == &container || container.isAncestorOf(widget));
}

} // namespace zepo
