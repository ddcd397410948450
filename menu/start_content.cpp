/*
 * Puts together the entries of the start menu, each a page name with a header item whose children
 * are the commands of that page. startEntries calls one builder per entry and passes on what it
 * needs from the context: today's year and the settings. Both are read while the list is built, so
 * a list that is kept does not follow later changes. The actions themselves run later, on the
 * workspace they are given.
 */
#include "core/context.h"
#include "menu/items.h"
#include "menu/menu_content.h"
#include "programy/framework/shell_open.h"
#include "programy/framework/workspace.h"

namespace zepo {
namespace {

using namespace items;

struct PublicPage {
    const char* caption;
    WebPage site;
    const char* status;
};

constexpr PublicPage publicPages[]{
    {"Portál veřejné správy",
     {"_WebPortal", "portal.gov.cz", ""},
     "Vyhledá stránky portálu veřejné správy na internetu"},
    {"Obchodní rejstřík",
     {"_WebRejstrik", "www.justice.cz", "/cgi-bin/sqw1250.cgi/or/l_hled.sqw"},
     "Vyhledá stránky obchodního rejstříku na internetu"},
    {"Živnostenké podnikání",
     {"_WebZivnosti", "www.rzp.cz", ""},
     "Vyhledá stránky registru živnostenského podnikání na internetu"},
    {"Plátci DPH",
     {"_WebPlatci", "adisreg.mfcr.cz", "/cgi-bin/adis/idph/int_dp_prij.cgi?ZPRAC=FDPHI1&poc_dic=2"},
     "Vyhledá stránky registru plátců daně z přidané hodnoty na internetu"},
    {"Evidence úpadců",
     {"_WebUpadci", "www.justice.cz", "/cgi-bin/sqw1250.cgi/upkuk/s_i8.sqw"},
     "Vyhledá stránky registru úpadců na internetu"},
    {"Ministerstvo financí",
     {"_WebMinisterstvo", "www.mfcr.cz", ""},
     "Vyhledá stránky ministerstva financí na internetu"},
    {"Ověření DIČ", vatNumberCheck, "Vyhledá stránky pro ověření DIČ platného v evropské unii na internetu"},
};

MenuItem webPage(const QString& caption, const QString& address, const QString& status)
{
    // The address is captured by value because the action runs after this function's arguments are
    // gone.
    return {caption, "web", status, [address](Workspace&) { shellexecute(webAddress(address)); }};
}

MenuItem firma()
{
    // Opens two forms in turn: firma_nova first, then OtevriFirmu.
    const auto create = [](Workspace& workspace) {
        workspace.open("firma_nova");
        workspace.open("OtevriFirmu");
    };
    MenuItem nova{"Nová firma", "firma_nova", "Umožní založit v programu další firmu", create, noFormOpen};
    // The action is a plain lambda from which the forms it opens cannot be read, so they are
    // listed here; keep the list in step with create.
    nova.forms = {"firma_nova", "OtevriFirmu"};
    return subMenu(
        "Firma", "firma", "Umožní otevírat, zakládat nové, mazat nepotřebné firmy",
        {form("Nastavení firmy", "firma_edit", "Nastavení základních firemních údajů").when(noFormOpen),
         nova.switchingTab(), vybratFirmu().switchingTab()});
}

MenuItem obdobi(int currentYear)
{
    const auto openCurrent = [](Workspace& workspace) {
        // Cleared before the form opens, so that OtevriObdobi already finds it false.
        workspace.context().ultimodatum = false;
        workspace.open("OtevriObdobi");
    };
    // The year is that of today's date, not the accounting year in obdobirok: on a day in 2026 the
    // caption ends in 2026 whichever period is open.
    MenuItem current{
        "Aktuální období " + QString::number(currentYear), "obdobi_dnes", {}, openCurrent, noFormOpen};
    current.forms = {"OtevriObdobi"};
    return subMenu(
        "Období", "obdobi", "Umožní otevírat nebo měnit účetní období",
        {current.switchingTab(), form("Vybrat účetní období", "obdobi", {}).when(noFormOpen).switchingTab()});
}

MenuItem maintenance()
{
    // Renumbering requires that no form is open, while the links and the event log need only their
    // own form closed.
    return udrzba(
        {optimalizace(),
         form("Přečíslování dokladů", "precislovani",
              "Umožní přečíslování dokladů v rámci aktuálního účetního období")
             .when(noFormOpen),
         uzivatele().switchingTab(), nastaveni(),
         form("Odkazy", "odkazy_udrzba", "Úpravy odkazů na dokumenty").when(closed({"odkazy_udrzba"})),
         form("Prohlížeč událostí", "logevent", "Zobrazí záznamy o změnách dokladů a o práci s programem")
             .when(closed({"logevent"}))});
}

MenuItem internet(const Settings& oreg)
{
    const QString home = homePage(oreg);
    MenuItems pages{
        form("Aktualizace programu", "ftpaktualizace", "Vyhledá na webu poslední aktualizaci programu"),
        separator()};
    // Goes in front of the update item; without a home page in the settings the list simply starts
    // with the update.
    if (!home.isEmpty())
        pages.insert(pages.begin(), webPage("Domovská stránka " + home, home,
                                            "Zobrazí domovskou stránku programu na internetu"));
    // Addresses are worked out from the settings now, so each item holds a finished string.
    for (const PublicPage& page : publicPages)
        pages.push_back(webPage(page.caption, page.site.address(oreg), page.status));
    return subMenu("Na internetu", "web", "Vyhledá užitečné odkazy na internetu", pages);
}

} // namespace

std::vector<StartEntry> startEntries(const Context& context)
{
    // The order here is the order of the left column. The last entry has no children, which
    // StartMenu takes as the sign to show its about panel.
    return {
        {"frmFirma", firma()},
        {"frmObdobi", obdobi(context.today().year())},
        {"frmArchivace", archivace()},
        {"frmUdrzba", maintenance()},
        {"frmNaNetu", internet(context.oreg)},
        {"frmOAplikaci",
         subMenu("O aplikaci", "zepo", "Zobrazí informaci o autorských právech a o verzi programu", {})},
    };
}

} // namespace zepo
