#pragma once

#include "menu/menu_item.h"
#include "programy/framework/command.h"

/// The items and rules that more than one menu has.
namespace zepo::items {

bool noFormOpen(const Workspace& workspace);
/// None of these forms is open.
MenuItem::Rule closed(const QStringList& forms);
/// The active form has the command enabled.
MenuItem::Rule ecmd(Command command);
/// The active form is one of these.
MenuItem::Rule activeIs(const QStringList& forms);

/// Opens a form, or runs a procedure, by its name in the registry.
MenuItem form(const QString& caption, const QString& name, const QString& status);
/// Chosen while one of its forms is open, the item brings that form to the front instead of running.
MenuItem once(MenuItem item);
/// Runs a command of the active form.
MenuItem command(Command command);
/// Presses a key in the focused control of the active form.
MenuItem keystroke(const QString& caption, const QString& picture, const QString& key, const QString& status);
MenuItem subMenu(const QString& caption, const QString& picture, const QString& status, MenuItems children);
inline MenuItem separator()
{
    return {};
}

MenuItem oznaceni(MenuItems children);
MenuItem penize();
MenuItem kalkulacky();
MenuItem vybratFirmu();
MenuItem archivace();
MenuItem udrzba(MenuItems children);
MenuItem optimalizace();
MenuItem uzivatele();
MenuItem nastaveni();
MenuItem napoveda();
MenuItem konec();

} // namespace zepo::items
