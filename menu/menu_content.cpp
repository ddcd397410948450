/*
 * Describes the tabs of the command bar as plain data: small builders make the items, a function
 * per page puts them into groups, and menuTabs() collects the pages. Nothing here keeps state or
 * touches a widget while the menu is built. Conditions and actions are functions that receive the
 * workspace when they are called, and look up the active form, its focus and the firm's context at
 * that moment. The editing commands act on the focused control, most other items open a form by
 * its registry name.
 */
#include "menu/menu_content.h"

#include "core/context.h"
#include "menu/items.h"
#include "programy/framework/edit_grid.h"
#include "programy/framework/pform.h"
#include "programy/framework/workspace.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace zepo {
namespace {

using namespace items;

/// An agenda is open at most once: chosen again, it comes to the front. Either way the editing commands come
/// into view.
MenuItem agenda(const QString& caption, const QString& name, const QString& status)
{
    return once(form(caption, name, status)).switchingTab();
}

// Gives the code lists the same caption, hot letter and picture on the pages that have them; the
// hint and the entries differ.
MenuItem ciselniky(const QString& status, MenuItems lists)
{
    return subMenu("&Číselníky", "ciselniky", status, std::move(lists));
}

bool isVatPayer(const Workspace& workspace)
{
    // Read from the context at each call, so the answer follows the firm that is open then, not
    // the one at the time the menu was built.
    return workspace.context().isVatPayer();
}

// Úpravy

const QWidget* focusedControl(const Workspace& workspace)
{
    const Pform* active = workspace.activeForm();
    // Null both without an active form and when nothing in the form has the focus. The conditions
    // below have to cope with either.
    return active ? active->focusWidget() : nullptr;
}

template <class... Widgets>
bool isOneOf(const QWidget* widget)
{
    // Tries the classes from left to right and stops at the first match. Derived classes match
    // too, and a null widget matches none, because qobject_cast passes null through.
    return (qobject_cast<const Widgets*>(widget) || ...);
}

bool isTextBox(const QWidget* control)
{
    // Spin boxes, which include Qt's date and time editors, are listed themselves because they
    // hold the focus in place of their inner line edit.
    return isOneOf<QLineEdit, QPlainTextEdit, QTextEdit, QAbstractSpinBox>(control);
}

bool canCopy(const Workspace& workspace)
{
    const QWidget* control = focusedControl(workspace);
    // Copying changes nothing, so read-only boxes and lists qualify as well. Whether anything is
    // selected is not looked at.
    return isTextBox(control) || isOneOf<QAbstractItemView>(control);
}

bool canPaste(const Workspace& workspace)
{
    const QWidget* control = focusedControl(workspace);
    // A grid answers for itself. While one of its cells is being typed into, the focus is in the
    // cell's editor instead, and the test for text boxes below decides.
    if (const auto* grid = dynamic_cast<const EditGrid*>(control))
        return !grid->isReadOnly();
    // isTextBox() comes first because it is false for null, which guards the two calls after it.
    // The four kinds of text box all have a Qt property named "readOnly", so one lookup by name
    // serves them without a cast for each.
    return isTextBox(control) && control->isEnabled() && !control->property("readOnly").toBool();
}

MenuItem navigation(const QString& caption, const QString& picture, Grid::Step step, const QString& status)
{
    // Climbs from the focused control through its parents to the nearest grid, and does nothing if
    // there is none. The active form is used without a test, which relies on the item's condition:
    // it asks for a command enabled in the active form.
    const auto run = [step](Workspace& workspace) {
        // While a cell is typed into, the focus is in a child of the grid.
        for (QWidget* at = workspace.activeForm()->focusWidget(); at; at = at->parentWidget()) {
            if (auto* grid = dynamic_cast<Grid*>(at))
                return grid->navigate(step);
        }
    };
    // There is no command for moving between rows, so the buttons go by the one for searching:
    // where a form enables that, they are enabled too.
    return MenuItem{caption, picture, status, run, ecmd(Command::tcmdfind)}.overModal();
}

MenuPage upravy()
{
    const auto clipboard = [](const QString& caption, const QString& picture, const QString& key,
                              const QString& status) {
        // The first argument of withKey() stays empty because the focused control handles these
        // keys by itself. The second is a text for display, as "Mezerník" below shows, which is a
        // word and no key sequence.
        return keystroke(caption, picture, key, status).withKey({}, key);
    };
    return {
        "pgfUpravy",
        {{command(Command::tcmdnew), command(Command::tcmdedit).as("Zm&ěna"),
          command(Command::tcmdkopie).as("&Kopie"), command(Command::tcmdsablony).as("&Šablony"),
          command(Command::tcmddelete).as("&Vymazat"), command(Command::tcmdprint)},
         {clipboard("Vyjmout", "cut", "Ctrl+X", "Odstraní vybranou oblast a umístí ji do schránky")
              .when(canPaste),
          clipboard("Kopírovat", "copy", "Ctrl+C", "Zkopíruje vybranou oblast do schránky").when(canCopy),
          clipboard("Vložit", "paste", "Ctrl+V", "Vloží obsah schránky").when(canPaste)},
         {command(Command::sloupce).as("Sl&oupce"), command(Command::tcmdodkazy).as("Odka&zy"),
          command(Command::tcmdexcel)},
         {oznaceni({command(Command::tcmdoznacit).withKey({}, "Mezerník"), command(Command::tcmdoznacitVse),
                    command(Command::tcmdoznacitZrusit), command(Command::tcmdoznacitObratit)})}},
        {navigation("První (Ctrl+Home)", "wztop", Grid::Step::First, "První řádek mřížky"),
         navigation("Předchozí", "wzback", Grid::Step::Previous, "Předchozí řádek mřížky"),
         navigation("Další", "wznext", Grid::Step::Next, "Následující řádek mřížky"),
         navigation("Poslední (Ctrl+End)", "wzend", Grid::Step::Last, "Poslední řádek mřížky")},
    };
}

// Účetnictví

MenuItem bankovniVypis()
{
    // Both accounting pages take this item from here, as they do the payment calendar and the VAT
    // closing, so a change shows in either kind of bookkeeping.
    return agenda("Bankovní &výpis", "import_vypisy", "Import bankovních výpisů z elektronických podkladů");
}

MenuItem platebniKalendar()
{
    return agenda("P&latební kalendář", "platebnikalendar", "Zobrazí finanční vývoj pohledávek a závazků");
}

MenuItem uzaverkaDph()
{
    const QStringList layouts{"uzaverka_dph_2004", "uzaverka_dph_2009"};
    // The year is read when the item is chosen: 2008 opens the first layout, 2009 and later the
    // last one.
    const auto run = [layouts](Workspace& workspace) {
        workspace.open(workspace.context().obdobirok < 2009 ? layouts.first() : layouts.last());
    };
    MenuItem item{"Uzávěrka &DPH", "uzaverka_dph", "Uzávěrka DPH", run, isVatPayer};
    // Both layouts are listed, so once() finds whichever is open. The list has to be filled before
    // that call, which receives the item as it is then.
    item.forms = layouts;
    return once(item);
}

/// The address book and the code lists; `own` are those of one bookkeeping mode.
MenuItems accountingLists(const MenuItems& own)
{
    MenuItems lists{
        agenda("Druhy dokladů", "druhydokladu", "Číselník účetních řad - druhů dokladů"),
        separator(),
        agenda("Střediska", "strediska", "Číselník středisek"),
        agenda("Zakázky", "zakazky", "Číselník zakázek"),
        separator(),
        agenda("Měny", "meny", "Číselník měn a jejich kurzů"),
        agenda("Státy", "staty", "Číselník států"),
        separator(),
        agenda("Sazby DPH", "sazby_dph", "Číselník sazeb DPH").when(isVatPayer),
        agenda("Konstantní symboly", "konst_symbol", "Číselník konstantních symbolů"),
        agenda("Bankovní kódy", "kod_banky", "Číselník směrových kódů bank"),
    };
    // Puts the lists of the bookkeeping mode right after the first entry and before the first
    // separator. With two of them the menu starts "Druhy dokladů", "Účetní osnova", "Předkontace",
    // separator, "Střediska".
    lists.insert(lists.begin() + 1, own.begin(), own.end());
    return {subMenu("&Adresář", "adresar", "Číselníky adresáře",
                    {agenda("Odběratelé a dodavatelé", "adresar", "Číselník odběratelů a dodavatelů"),
                     agenda("Skupiny adres", "adresar_sk", "Skupiny adres odběratelů a dodavatelů")}),
            ciselniky("Číselníky", lists)};
}

MenuPage danovaEvidence()
{
    return {"pgfUcetnictvi1",
            {{agenda("&Peněžní deník", "denik", "Peněžní deník, finanční účtování"), bankovniVypis()},
             accountingLists({agenda("Analytika", "analytika", "Číselník analytik peněžního deníku")}),
             {penize(), platebniKalendar(),
              agenda("Uzávěrka &hospodaření", "uzaverka_hospodareni", "Výpočet hospodaření firmy za období"),
              uzaverkaDph(), kalkulacky().as("Kalk&ulačky")}}};
}

MenuPage podvojneUcetnictvi()
{
    // Needs no once(), unlike the agendas: its condition asks that no form is open, so its own
    // form cannot be open either.
    const MenuItem konecRoku =
        form(
            "&Konec roku", "konec_roku",
            "Uzavření a otevření účetních knih do následujícího účetního období. Účtuje se v tzv. ultimo datu")
            .when([](const Workspace& workspace) {
                return noFormOpen(workspace) && workspace.context().ultimodatum;
            });
    return {"pgfUcetnictvi2",
            {{agenda("&Pokladna", "pokladna", "Deník hotovostních pokladen"),
              agenda("&Banka", "banka", "Deník bankovních výpisů"),
              agenda("&Interní doklady", "interni", "Deník interních dokladů"), bankovniVypis(),
              agenda("&Účetní deník", "ucetni_denik", "Deník všech zaúčtovaných dokladů"),
              agenda("&Sestavy", "sestavy", "Uživatelsky definovatelné sestavy")},
             accountingLists({agenda("Účetní osnova", "ucetni_osnova",
                                     "Účetní osnova umožňuje vytvářet, měnit a mazat účty"),
                              agenda("Předkontace", "predkontace", "Číselník předkontací účtování")}),
             {penize(), platebniKalendar(),
              agenda("Salda úč&tů", "salda", "Nevyrovnaná salda podle účtů a variabilních symbolů"),
              uzaverkaDph(), kalkulacky().as("Kalk&ulačky"), konecRoku}}};
}

// The other tabs

/// Makes a document from the current row of one of these lists.
MenuItem conversion(const QString& caption, Command conversion, const QStringList& lists)
{
    // The row to convert comes from the active form, so it is not enough for one of the lists to
    // be open somewhere behind another form.
    MenuItem item = command(conversion).as(caption).when(activeIs(lists)).switchingTab();
    item.muzemodal = false;
    return item;
}

MenuPage pohledavky()
{
    // The two conversions name different lists, so at most one of them fits the active form:
    // delivery notes and orders lead to an invoice, issued invoices to a delivery note.
    return {"pgfPohledavky",
            {{agenda("&Faktury vydané", "fa_vydane", "Deník faktur vydaných"),
              agenda("O&statní pohledávky", "ost_pohledavky", "Deník ostatních pohledávek"),
              agenda("&Dodací listy", "dodaci", "Deník vydaných dodacích listů"),
              agenda("&Objednávky", "nabidky", "Deník objednávek přijatých od zákazníků")},
             {conversion("&Vytvoř fakturu", Command::tcmdfaktura, {"dodaci", "nabidky"}),
              conversion("V&ytvoř dodací list", Command::tcmddodaci, {"fa_vydane"})}}};
}

MenuPage zavazky()
{
    // The two share their place: while one is open, the other waits.
    MenuItem faktura = conversion("&Vytvoř fakturu", Command::tcmdfaktura, {"objednavky"});
    // The same command serves the receivables page, so the picture and the hint are replaced here
    // to speak of a received invoice and an order.
    faktura.picture = "fa_prijate";
    faktura.status = "Vytvoří fakturu z vybrané objednávky";
    // Each payment order item names the other's form in closed(), not its own. With "prikaz" open
    // the proposal is disabled, while the manual order can still be chosen and brings its form to
    // the front.
    return {
        "pgfZavazky",
        {{agenda("&Faktury přijaté", "fa_prijate", "Deník faktur přijatých"),
          agenda("O&statní závazky", "ost_zavazky", "Deník ostatních závazků"),
          agenda("Sp&látky", "leasingy", "Deník splátek - leasingů"),
          agenda("&Objednávky", "objednavky", "Deník objednávek vydaných k dodavatelům")},
         {once(form("Návrh &příkazů", "prikaz_hromadny", "Nabízí příkazy k úhradě z neuhrazených závazků"))
              .when(closed({"prikaz"})),
          once(form("&Ruční příkaz", "prikaz", "Tisk příkazu k úhradě mimo doklady z účetnictví"))
              .when(closed({"prikaz_hromadny"}))},
         {faktura}}};
}

MenuPage majetek()
{
    return {
        "pgfMajetek",
        {{agenda("Dlouhodobý &majetek", "majetek", "Deník dlouhodobého majetku"),
          agenda("&Drobný majetek", "dkp", "Deník drobného majetku"),
          ciselniky("Číselníky majetku", {agenda("Odpisové sazby", "odpisove_sazby",
                                                 "Číselník odpisových sazeb dlouhodobého majetku"),
                                          agenda("Umístění", "umisteni", "Číselník umístění majetku")})}}};
}

MenuPage sklad()
{
    // A page fills columns of two, so the order of the entries decides what stands together. These
    // six make three columns: the goods above their code lists, the receipts above the transfers,
    // and the journal above the stocktaking.
    return {"pgfSklad",
            {{agenda("&Zboží", "zbozi", "Číselník zboží"),
              ciselniky("Číselníky zboží",
                        {agenda("Skupiny zboží", "zbozi_sk", "Číselník skupin zboží"),
                         agenda("Skladové lokace", "lokace", "Číselník skladových lokací"),
                         agenda("Množstevní jednotky", "jednotky", "Číselník měrných jednotek")}),
              agenda("&Příjem/Výdej", "zbozi_polozky", "Deník příjmů a výdajů zboží"),
              agenda("Pře&vodky", "zbozi_transfer", "Převody zboží mezi lokacemi (sklady)"),
              agenda("&Deník zboží", "zbozi_denik", "Deník pohybů zboží"),
              agenda("&Inventura", "zbozi_inventura", "Deník inventurních pohybů zboží")}}};
}

MenuPage jizdy()
{
    return {
        "pgfJizdy",
        {{agenda("&Deník jízd", "jizdy", "Deník jízd"),
          ciselniky("Číselníky jízd", {agenda("Vozidla", "vozidla", "Číselník vozidel"),
                                       agenda("Sazby náhrad", "nahrady", "Sazby náhrad za soukromé vozidlo"),
                                       agenda("Ceny PHM", "phm", "Ceny PHM podle období")})}}};
}

} // namespace

// The Alt key of a tab repeats the letter marked in its caption, as in "S&klad" and Alt+K.
// MenuButton makes no shortcut from the "&", so the two are given separately and have to be
// changed together. The accounting tab alone has a second page, for double-entry books; the other
// tabs look the same in both modes.
std::vector<MenuTab> menuTabs()
{
    return {
        {"Úp&ravy", "Alt+R", "Umožní upravit text nebo aktuální výběr.", upravy()},
        {"Účetni&ctví", "Alt+C", "Finanční účtování, přehledy o hospodaření a uzávěrkové výstupy",
         danovaEvidence(), podvojneUcetnictvi()},
        {"&Pohledávky", "Alt+P", "Agenda pohledávek", pohledavky()},
        {"Závazk&y", "Alt+Y", "Agenda závazků a tisk příkazů k úhradě", zavazky()},
        {"&Majetek", "Alt+M", "Agenda dlouhodobého a drobného majetku", majetek()},
        {"S&klad", "Alt+K", "Agenda skladu zboží", sklad()},
        {"&Jízdy", "Alt+J", "Agenda jízd", jizdy()},
    };
}

} // namespace zepo
