/*
 * Decides when a menu item may be used and derives its letter, its name and its variants. The
 * variant methods leave the original alone and return a changed copy, so calls can be chained in
 * the menu tables.
 */
#include "menu/menu_item.h"

#include "core/context.h"
#include "programy/framework/workspace.h"

#include <algorithm>

namespace zepo {
namespace {

/// What works while no firm is open, as after a start on damaged books: the installation's own forms.
bool needsNoFirm(const QString& form)
{
    static const QStringList forms{"firma_nova", "OtevriFirmu",    "firma", "uzivatele",
                                   "nastaveni",  "ftpaktualizace", "konec"};
    return forms.contains(form);
}

} // namespace

bool MenuItem::isEnabled(const Workspace& workspace) const
{
    // An empty `forms` passes all_of, so an item that names no form is not held back by a missing
    // firm; a single form outside the list is enough to disable it.
    const bool hasItsFirm = workspace.context().hasFirm() || std::ranges::all_of(forms, needsNoFirm);
    return (muzemodal || !workspace.hasModal()) && hasItsFirm && (!enabled || enabled(workspace));
}

QString MenuItem::plainCaption() const
{
    return QString(caption).remove('&');
}

QString MenuItem::onkeylabel() const
{
    // Takes the character after the first "&": "Ú&pravy" gives "P". Without "&" the section is
    // empty, and so is the result.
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
    // Earlier rules are kept: after when(a).when(b) both are asked, a first, and b only if a
    // holds. The new rule must not be empty, since calling an empty std::function throws.
    item.enabled = [first = enabled, second = std::move(rule)](const Workspace& workspace) {
        return (!first || first(workspace)) && second(workspace);
    };
    return item;
}

MenuItem MenuItem::presentWhen(Rule rule) const
{
    MenuItem item = *this;
    // Replaces an earlier presence rule, where when() adds to one. hiddenWhenDisabled() passes the
    // rule of that moment, so a when() chained after it only greys the item.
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
    // Composed first, so that "e" with a separate combining caron becomes the one character "Ě"
    // and left(1) does not cut off the accent.
    return letter.normalized(QString::NormalizationForm_C).left(1).toUpper();
}

QString itemId(const QString& parentId, const MenuItem& item)
{
    return (parentId + '.' + item.plainCaption()).toUpper();
}

} // namespace zepo
