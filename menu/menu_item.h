#pragma once

#include <QKeySequence>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace zepo {

class Workspace;

/// One entry of any menu: of a tab's page, a sub-menu, the Start menu or a right-click menu.
/// The menus are tables of these; the widgets and the hot keys only present them.
struct MenuItem {
    using Run = std::function<void(Workspace&)>;
    using Rule = std::function<bool(const Workspace&)>;

    QString caption = {}; ///< "&" precedes the hot letter; a separator has no caption
    QString picture = {};
    QString status = {};
    Run run = {};
    Rule enabled = {};                   ///< none: always
    Rule present = {};                   ///< false takes the item out of a pop-up; none: always
    std::vector<MenuItem> children = {}; ///< makes it a sub-menu
    QKeySequence hotKey = {};
    QString keyText = {};   ///< the key as it is shown
    bool muzemodal = false; ///< may be used while a modal form is active
    bool prepnout = false;  ///< choosing it first returns to the tab "Úpravy"
    QStringList forms = {}; ///< the names in the form registry that `run` opens

    bool isSeparator() const { return caption.isEmpty(); }
    bool isEnabled(const Workspace& workspace) const;
    bool isPresent(const Workspace& workspace) const { return !present || present(workspace); }
    /// The caption without its marker.
    QString plainCaption() const;
    /// The hot letter in upper case, with its diacritic; empty when there is none.
    QString onkeylabel() const;

    // Variants of an item, for the tables.
    MenuItem as(const QString& newCaption) const;
    MenuItem withKey(const QString& key, const QString& shownAs = {}) const;
    /// Enabled only while this rule holds too.
    MenuItem when(Rule rule) const;
    MenuItem presentWhen(Rule rule) const;
    /// Taken out of the pop-up instead of being greyed.
    MenuItem hiddenWhenDisabled() const { return presentWhen(enabled); }
    MenuItem overModal() const;
    MenuItem switchingTab(bool switches = true) const;
};

using MenuItems = std::vector<MenuItem>;

/// What a typed letter is compared by: "ě" gives "Ě".
QString keyLetter(const QString& letter);

/// The name of an item's widget or action: "PGFUPRAVY.NOVÝ" for "&Nový" in "pgfUpravy".
QString itemId(const QString& parentId, const MenuItem& item);

} // namespace zepo
