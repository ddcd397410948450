#include "menu/menu_item.h"

#include "programy/framework/workspace.h"

namespace zepo {

bool MenuItem::isEnabled(const Workspace& workspace) const
{
    return (muzemodal || !workspace.hasModal()) && (!enabled || enabled(workspace));
}

QString MenuItem::plainCaption() const
{
    return QString(caption).remove('&');
}

QString MenuItem::onkeylabel() const
{
    return keyLetter(caption.section('&', 1).left(1));
}

MenuItem MenuItem::as(const QString& newCaption) const
{
    MenuItem item = *this;
    item.caption = newCaption;
    return item;
}

MenuItem MenuItem::withKey(const QString& key, const QString& shownAs) const
{
    MenuItem item = *this;
    item.hotKey = QKeySequence::fromString(key);
    item.keyText = shownAs.isEmpty() ? key : shownAs;
    return item;
}

MenuItem MenuItem::when(Rule rule) const
{
    MenuItem item = *this;
    item.enabled = [first = enabled, second = std::move(rule)](const Workspace& workspace) {
        return (!first || first(workspace)) && second(workspace);
    };
    return item;
}

MenuItem MenuItem::presentWhen(Rule rule) const
{
    MenuItem item = *this;
    item.present = std::move(rule);
    return item;
}

MenuItem MenuItem::overModal() const
{
    MenuItem item = *this;
    item.muzemodal = true;
    return item;
}

MenuItem MenuItem::switchingTab(bool switches) const
{
    MenuItem item = *this;
    item.prepnout = switches;
    return item;
}

QString keyLetter(const QString& letter)
{
    return letter.normalized(QString::NormalizationForm_D).left(1).toUpper();
}

QString itemId(const QString& parentId, const MenuItem& item)
{
    return (parentId + '.' + item.plainCaption()).toUpper();
}

} // namespace zepo
