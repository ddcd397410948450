/*
 * Builds the items that menus are put together from: form openers, commands sent to the active
 * form, simulated keystrokes and submenus. An item carries what it runs and, where it needs one, a
 * rule that says whether it is enabled. Rules and actions are closures that look at the workspace
 * when called, so an item can be built before any form is open. Modifiers such as `when`,
 * `withKey`, `overModal` and `once` then adjust the finished item.
 */
#include "menu/items.h"

#include "core/context.h"
#include "menu/help_window.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/pform.h"
#include "programy/framework/workspace.h"

#include <QApplication>
#include <QKeyEvent>

#include <map>

namespace zepo::items {
namespace {

// An empty `key` or `picture` means that the command has none, and `&` in a caption stands before
// its key letter.
struct CommandTexts {
    const char* caption;
    const char* picture;
    const char* key;
    const char* status;
};

// Each command that `command` is called with needs an entry here, as `at` throws for a missing
// one.
const std::map<Command, CommandTexts> commandTexts{
    {Command::tcmdnew, {"&Nový", "new", "Ctrl+N", "Nový záznam - doklad"}},
    {Command::tcmdedit, {"&Změna", "edit", "Ctrl+E", "Editace, prohlížení záznamu - dokladu"}},
    {Command::tcmdkopie, {"K&opie", "kopie", "Ctrl+K", "Kopie záznamu - dokladu"}},
    {Command::tcmdsablony, {"Š&ablony", "sablony", "Ctrl+S", "Nový doklad podle šablony, editace šablon"}},
    {Command::tcmddelete, {"Vymazat", "delete", "Ctrl+Del", "Vymaže doklad, nebo řádek dokladu"}},
    {Command::tcmdprint, {"&Tisk", "tisk", "Ctrl+P", "Umožní tisknout sestavy"}},
    {Command::sloupce, {"Sloupce", "sloupce", "Ctrl+O", "Umožní vlastní výběr zobrazených sloupců mřížky"}},
    {Command::tcmdodkazy, {"Odkazy", "sponka", "Ctrl+Z", "Odkazy na připojené dokumenty"}},
    {Command::tcmdexcel, {"E&xcel", "excel", "", "Export do excelu"}},
    {Command::tcmdoznacit, {"Vybrat / Zrušit", "", "", "Vybere / zruší označení aktuálního řádku"}},
    {Command::tcmdoznacitVse, {"Vybrat vše", "", "Ctrl+A", "Označí všechny řádky"}},
    {Command::tcmdoznacitZrusit, {"Zrušit vše", "", "Ctrl+U", "Zruší označení všech řádků"}},
    {Command::tcmdoznacitObratit, {"Obrátit", "", "Ctrl+I", "Obrátí označení řádků"}},
    {Command::tcmdfindnext, {"Najít další", "search", "Ctrl+D", ""}},
    {Command::tcmdvybrat, {"Vyber položku", "vyber", "", "Vybere položku z číselníku a uzavře jej"}},
    {Command::tcmdfaktura,
     {"Vytvořit fakturu", "fa_vydane", "", "Vytvoří fakturu z vybraného dodacího listu"}},
    {Command::tcmddodaci, {"Vytvořit dodací list", "dodaci", "", "Vytvoří dodací list z vybrané faktury"}},
    {Command::tcmduhrada, {"Ú&hrada", "parovani", "", "Umožní vybrat doklad který bude uhrazen"}},
    {Command::tcmddavka, {"&Export", "export", "", "Exportuje hromadný příkaz do internet bankingu"}},
    {Command::tcmdimport, {"Načíst", "open", "", "Načte definici sestavy z disku"}},
    {Command::tcmdexport, {"Uložit", "save", "", "Uloží definici sestavy na disk"}},
    {Command::napsatemail, {"Napsat &e-mail", "mail", "", "Umožní napsat e-mail"}},
    {Command::domovskastranka,
     {"&Webové stránky", "web", "", "Otevře webové stránky zákazníka / dodavatele"}},
};

// The key goes to the control that has the focus within the active form, even while the menu holds
// the keyboard focus. Without a form or such a control nothing is sent.
void press(const Workspace& workspace, QKeyCombination key)
{
    const Pform* active = workspace.activeForm();
    if (QWidget* control = active ? active->focusWidget() : nullptr) {
        // sendEvent delivers before it returns, so the event can live on the stack. Space carries
        // its text for controls that go by the text of a key.
        QKeyEvent event(QEvent::KeyPress, key.key(), key.keyboardModifiers(),
                        key.key() == Qt::Key_Space ? " " : "");
        QApplication::sendEvent(control, &event);
    }
}

} // namespace

bool noFormOpen(const Workspace& workspace)
{
    return workspace.activeForm() == nullptr;
}

// An empty list of forms gives a rule that always holds.
MenuItem::Rule closed(const QStringList& forms)
{
    return [forms](const Workspace& workspace) {
        return std::ranges::none_of(forms, [&](const QString& name) { return workspace.findForm(name); });
    };
}

MenuItem::Rule ecmd(Command command)
{
    return [command](const Workspace& workspace) {
        const Pform* active = workspace.activeForm();
        return active && active->ecmd(command);
    };
}

MenuItem::Rule activeIs(const QStringList& forms)
{
    return [forms](const Workspace& workspace) {
        const Pform* active = workspace.activeForm();
        return active && forms.contains(active->name());
    };
}

MenuItem form(const QString& caption, const QString& name, const QString& status)
{
    // The registry is asked at the time of the choice, so an unknown name brings a notice instead
    // of an attempt to open it.
    const auto open = [name](Workspace& workspace) {
        if (workspace.registry().contains(name))
            workspace.open(name);
        else
            workspace.context().dialogue().notice("Funkci nelze vyvolat!\nUkončete program a spusťte znovu.");
    };
    MenuItem item{caption, name, status, open};
    item.forms = {name};
    return item;
}

MenuItem once(MenuItem item)
{
    // The names are copied because the item keeps its own, while the old action is moved into the
    // new one. The first of the forms found open is activated, and the old action runs only if
    // there is none.
    item.run = [forms = item.forms, open = std::move(item.run)](Workspace& workspace) {
        for (const QString& name : forms) {
            if (Pform* shown = workspace.findForm(name))
                return workspace.activate(*shown);
        }
        open(workspace);
    };
    return item;
}

MenuItem command(Command command)
{
    const CommandTexts& texts = commandTexts.at(command);
    // The active form is not tested here: the rule ecmd on the same item is what guarantees one,
    // so `run` must not be called while the item is disabled.
    const auto run = [command](Workspace& workspace) { workspace.activeForm()->tcmd(command); };
    return MenuItem{texts.caption, texts.picture, texts.status, run, ecmd(command)}
        .withKey(texts.key)
        .overModal();
}

MenuItem keystroke(const QString& caption, const QString& picture, const QString& key, const QString& status)
{
    // Only the first combination of the sequence is used, so `key` must hold at least one, in Qt's
    // portable spelling such as "Ctrl+A".
    const auto run = [key](Workspace& workspace) { press(workspace, QKeySequence::fromString(key)[0]); };
    // No hotKey is set: if HotKeys matched the sent key to this item, it would choose it again
    // without end.
    return {.caption = caption, .picture = picture, .status = status, .run = run, .muzemodal = true};
}

MenuItem subMenu(const QString& caption, const QString& picture, const QString& status, MenuItems children)
{
    return {.caption = caption, .picture = picture, .status = status, .children = std::move(children)};
}

MenuItem oznaceni(MenuItems children)
{
    return subMenu("Označení &řádků", "oznacit", "Označuje výběry řádků, např. pro tiskové sestavy",
                   std::move(children))
        .when(ecmd(Command::tcmdoznacit))
        .overModal();
}

MenuItem penize()
{
    return form("&Finanční prostředky", "penize",
                "Zobrazí přehled zůstatků v pokladnách a na bankovních účtech")
        .overModal();
}

MenuItem kalkulacky()
{
    return form("&Kalkulačky", "kalkulacka", "Kalkulačky pro obecné finanční výpočty").overModal();
}

MenuItem vybratFirmu()
{
    MenuItem item = form("Vybrat firmu", "OtevriFirmu", "Umožní vybrat firmu ze seznamu");
    // form takes the form's name for the picture, which is a different one here.
    item.picture = "firma";
    return item.when(noFormOpen);
}

MenuItem archivace()
{
    // Each entry carries the rule itself; the submenu has none.
    return subMenu(
        "Archivace", "archivace", "Umožní zálohovat nebo obnovovat data firmy",
        {form("&Zálohování dat", "zaloha", "Vytvoří zálohu dat aktuální firmy").when(noFormOpen),
         form("&Obnova dat", "obnova", "Obnoví data ze zálohy do aktuální firmy").when(noFormOpen)});
}

MenuItem udrzba(MenuItems children)
{
    return subMenu("Údržba", "udrzba", "Umožní základní údržbu dat a nastavení programu",
                   std::move(children));
}

MenuItem optimalizace()
{
    return form("&Optimalizace dat", "reorganizace", "Provede optimalizaci a případně opraví databázi")
        .when(noFormOpen);
}

MenuItem uzivatele()
{
    return form("&Uživatelé", "uzivatele", "Umožní vytvářet, měnit nebo mazat uživatele a jejich hesla")
        .when(noFormOpen);
}

MenuItem nastaveni()
{
    return form("Nastavení programu", "nastaveni", "Nastavení základní funkčnosti programu").when(noFormOpen);
}

MenuItem napoveda()
{
    // Help is a window and no form of the registry, so showHelp is run directly, with or without a
    // form open.
    return MenuItem{"Nápověda", "help", "Zobrazí nápovědu k otevřenému oknu", showHelp}
        .withKey("F1")
        .overModal();
}

MenuItem konec()
{
    // HotKeys lets a form claim Alt only with a letter from A to Z, so Alt+F4 is not lost to one.
    return form("Konec", "konec", "Ukončí program").withKey("Alt+F4");
}

} // namespace zepo::items
