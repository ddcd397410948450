/*
 * Builds the item lists of the right-click menus, one function per menu, and hands them out by
 * name through rightClickItems. Every call assembles a fresh list from the shared builders in
 * items. Whether an item shows or can be chosen is not decided here: conditions such as
 * presentWhen and when are attached to it and take the workspace as their argument. The small
 * functions at the top hold entries that more than one menu uses.
 */
#include "menu/right_click_menus.h"

#include "menu/items.h"
#include "programy/framework/pform.h"
#include "programy/framework/workspace.h"

namespace zepo {
namespace {

using namespace items;

MenuItem ifEnabled(Command which)
{
    return command(which).hiddenWhenDisabled();
}

MenuItem vymazat()
{
    return command(Command::tcmddelete).withKey("Ctrl+Del", "Ctrl+Delete");
}

MenuItem oznacitRadek()
{
    return keystroke("Označit   Mezerník", "oznacit", "Space", "Označí vybraný řádek");
}

MenuItem zavritOkno()
{
    // The action dereferences activeForm() directly and relies on the std::not_fn(noFormOpen)
    // condition below to keep it from running without a form.
    const auto close = [](Workspace& workspace) { workspace.activeForm()->cancel(); };
    return MenuItem{"Zavřít okno", "zavriform", "Zavře aktivní okno", close, std::not_fn(noFormOpen)}
        .withKey("Ctrl+F4", "Esc")
        .overModal();
}

// Items tied to presentWhen(noFormOpen) belong to the empty desktop; penize and kalkulacky depend
// only on their own form being closed.
MenuItems screenright()
{
    return {
        vybratFirmu().as("&Otevřít firmu").hiddenWhenDisabled(),
        form("O&bdobí", "obdobi", "VYBRAT ÚČETNÍ OBDOBÍ").presentWhen(noFormOpen),
        separator(),
        penize().when(closed({"penize"})),
        kalkulacky().when(closed({"kalkulacka"})),
        archivace().presentWhen(noFormOpen),
        udrzba({optimalizace(), uzivatele(), nastaveni().as("&Základní nastavení")}).presentWhen(noFormOpen),
        separator(),
        napoveda(),
        konec().as("Konec programu"),
    };
}

MenuItems rightmenu()
{
    // With fa_vydane active the list offers tcmddodaci and not tcmdfaktura; with dodaci active it
    // is the other way round. Separators carry no condition, so a group whose items are all hidden
    // still contributes its separator to this list.
    return {
        ifEnabled(Command::tcmdnew),
        ifEnabled(Command::tcmdedit),
        ifEnabled(Command::tcmdkopie),
        ifEnabled(Command::tcmdsablony),
        vymazat().hiddenWhenDisabled(),
        separator(),
        command(Command::tcmddodaci).presentWhen(activeIs({"fa_vydane"})),
        command(Command::tcmdfaktura).presentWhen(activeIs({"dodaci", "objednavky", "nabidky"})),
        ifEnabled(Command::tcmduhrada),
        separator(),
        ifEnabled(Command::tcmdprint),
        oznaceni({command(Command::tcmdoznacit).as("Vybrat / Zrušit     Mezerník"),
                  command(Command::tcmdoznacitVse), command(Command::tcmdoznacitZrusit),
                  command(Command::tcmdoznacitObratit).as("Obrátit výběr")})
            .as("Označit k tisku")
            .hiddenWhenDisabled(),
        ifEnabled(Command::napsatemail),
        ifEnabled(Command::domovskastranka),
        separator(),
        ifEnabled(Command::sloupce),
        command(Command::tcmdodkazy),
        napoveda(),
        separator(),
        ifEnabled(Command::tcmdvybrat).withKey("Alt+3", "Enter"),
        zavritOkno(),
    };
}

MenuItems rightvypis()
{
    return {oznacitRadek(), separator(), command(Command::sloupce), napoveda(), separator(), zavritOkno()};
}

MenuItems rightprikaz()
{
    // tcmddavka has its condition taken from tcmdprint, so the two become available together.
    return {
        oznacitRadek(),
        separator(),
        command(Command::tcmdedit),
        separator(),
        command(Command::tcmdprint),
        command(Command::tcmddavka).when(ecmd(Command::tcmdprint)),
        separator(),
        ifEnabled(Command::sloupce),
        command(Command::tcmdodkazy),
        napoveda(),
        separator(),
        zavritOkno(),
    };
}

MenuItems rightsestavy()
{
    // One shared test keeps new, edit and delete together: if just tcmdedit is enabled, all three
    // are present.
    const auto canEdit = [](const Workspace& workspace) {
        return std::ranges::any_of(std::array{Command::tcmdnew, Command::tcmdedit, Command::tcmddelete},
                                   [&](Command which) { return ecmd(which)(workspace); });
    };
    return {
        command(Command::tcmdnew).presentWhen(canEdit),
        command(Command::tcmdedit).presentWhen(canEdit),
        ifEnabled(Command::tcmdkopie),
        vymazat().presentWhen(canEdit),
        separator(),
        ifEnabled(Command::tcmdprint),
        separator(),
        ifEnabled(Command::tcmdimport),
        ifEnabled(Command::tcmdexport),
        separator(),
        napoveda(),
        separator(),
        zavritOkno(),
    };
}

} // namespace

MenuItems rightClickItems(const QString& name)
{
    // Holds functions, not finished items, so the static table never keeps a list from an earlier
    // call.
    static const QHash<QString, MenuItems (*)()> menus{{"screenright", screenright},
                                                       {"rightmenu", rightmenu},
                                                       {"rightvypis", rightvypis},
                                                       {"rightprikaz", rightprikaz},
                                                       {"rightsestavy", rightsestavy}};
    // The check must come first: for an unknown name the const QHash would return a null function
    // pointer, and this line would call it.
    return menus.contains(name) ? menus[name]() : MenuItems();
}

} // namespace zepo
