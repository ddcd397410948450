/*
 * Shows the number series with one page for each module, either whole or narrowed to the letters
 * that a pick list passes. The pages are chosen and given their columns before the base class is
 * constructed, since it builds its grids from them. After that the constructor fixes the grid
 * headers and, for a narrowed list, turns to the page of the typed entry. New and edited series go
 * to DruhDokladuEditace, which is registered here too.
 */
#include "core/context.h"
#include "programy/codelists/code_list_forms.h"
#include "programy/codelists/druhdokladu_edit.h"
#include "programy/codelists/number_series.h"
#include "programy/codelists/paged_code_list.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/grid_header.h"
#include "programy/framework/workspace.h"
#include "schema/fields.h"
#include "schema/tables.h"

#include <QTabBar>
#include <QTabWidget>

namespace zepo {
namespace {

// The first item of each page is the module letter as stored in `modul`; it selects the page's
// rows and is matched against the letters of a pick list. The pages leave their columns open for
// druhydokladu() to fill.
std::vector<CodeListPage> modulePages()
{
    return {
        {"P", "Pokladna", "Číselné řady pokladních dokladů"},
        {"B", "Banka", "Číselné řady bankovních dokladů"},
        {"I", "Interní doklady", "Číselné řady interních dokladů"},
        {"Y", "Faktury vydané", "Číselné řady faktur vydaných"},
        {"F", "Faktury přijaté", "Číselné řady faktur přijatých"},
        {"O", "Ost.pohledávky", "Číselné řady ostatních pohledávek"},
        {"Z", "Ost.závazky", "Číselné řady ostatních závazků"},
        {"E", "Obj. vydané", "Číselné řady objednávek vydaných k dodavatelům"},
        {"L", "Dodací listy", "Číselné řady dodacích listů"},
        {"T", "Obj. přijaté", "Číselné řady objednávek přijatých od zákazníků"},
        {"M", "Investiční majetek", "Číselné řady investičního majetku"},
        {"K", "DKP", "Číselné řady drobného majetku"},
        {"S", "Sklad", "Číselné řady skladových pohybů"},
        {"V", "Inventury", "Číselné řady skladových inventur"},
        {"W", "Převodky", "Převody mezi sklady (lokacemi)"},
        {"X", "Splátky", "Číselné řady splátek"},
    };
}

// All modules share this list, and onlyIf() takes out what does not apply. `cislovat_p` stands in
// it twice under different headings, and the opposite conditions on `cash` let just one of them
// through.
GridColumns columnsOf(const Context& context, const QString& modul)
{
    const bool cash = modul == u"P";
    const bool bank = modul == u"B";
    // The account column asks seriesHasAccount() as the editor does, so the grid shows an account
    // exactly where one can be entered.
    return {
        col(f::kod, "Kód", 5).tip("Číselná řada (druh dokladu)").sorted(),
        col(f::ucet, "Účet", 8).tip("Účet číselné řady").account().onlyIf(seriesHasAccount(context, modul)),
        col(f::popis, bank ? "Název banky" : "Popis", 25).tip("Popis dokladu").stretch(),
        col(f::cislo_uctu, "Číslo účtu", 20).tip("Číslo bankovního účtu").onlyIf(bank),
        col(f::kod_banky, "Banka", 6).tip("Kód banky").picture("@LZ 9999").onlyIf(bank),
        col(f::cislovat_v, "Číslovat (V)", 11)
            .tip("Počátek číslování výdajových")
            .picture("99999")
            .onlyIf(cash),
        col(f::cislovat_p, "Číslovat (P)", 11)
            .tip("Počátek číslování příjmových")
            .picture("99999")
            .onlyIf(cash),
        col(f::cislovat_p, "Číslovat od", 11).tip("Počátek číslování").picture("99999").onlyIf(!cash),
        col(f::mena, "Měna", 6).tip(cash ? "Měna pokladny" : "Měna účtu").onlyIf(cash || bank),
    };
}

/// The module letters that a pick list was narrowed to; empty for all.
QString offeredModules(const Opening& opening)
{
    const QString letters = opening.arguments[1].as<QString>();
    const auto isOffered = [&](const CodeListPage& page) { return letters.contains(page.value); };
    // Letters that match no page count as no narrowing, so the list is never left without pages.
    // With "PB" the cash and bank pages remain; with an empty argument all of them do.
    return std::ranges::any_of(modulePages(), isOffered) ? letters : QString();
}

PagedList druhydokladu(const Opening& opening)
{
    std::vector<CodeListPage> pages = modulePages();
    // An empty result means every page stays. Without this test, it would remove them all, as no
    // letter is contained in an empty string.
    if (const QString letters = offeredModules(opening); !letters.isEmpty())
        std::erase_if(pages, [&](const CodeListPage& page) { return !letters.contains(page.value); });
    // Done after the narrowing, so columns are worked out only for pages that will be shown.
    for (CodeListPage& page : pages)
        page.columns = columnsOf(opening.workspace.context(), page.value);
    return {
        .objectName = "DRUHYDOKLADU",
        .caption = DruhDokladuEditace::caption,
        .helpId = DruhDokladuEditace::topic,
        .table = t::druhdokladu,
        .key = f::kod,
        .pageField = f::modul,
        .title = f::popis,
        .editor = "druhdokladu_edit",
        .pages = std::move(pages),
    };
}

class Druhydokladu : public PagedCodeList {
public:
    explicit Druhydokladu(const Opening& opening) : PagedCodeList(opening, druhydokladu(opening))
    {
        // The base constructor has already built the grids, so they can be found as children here.
        // Their columns can then be neither moved nor resized by the user.
        for (const Grid* grid : findChildren<Grid*>()) {
            grid->header().setSectionsMovable(false);
            grid->header().setSectionResizeMode(QHeaderView::Fixed);
        }
        // A list opened without narrowing keeps its general title and all its tabs.
        if (const QString letters = offeredModules(opening); !letters.isEmpty())
            nameTypedModule(letters);
    }

private:
    /// The tabs go when no other page has anything to choose from.
    void nameTypedModule(const QString& letters)
    {
        // Without a typed entry there is no module to turn to, so the title and tabs stay as they
        // are.
        const std::optional<Record> typed = typedEntry();
        if (!typed)
            return;
        // Comes first because the title and the query below both read page(), which must by then
        // be the page of the typed entry.
        showPage((*typed)[f::modul]);
        setWindowTitle(windowTitle() + ":  " + page().caption);
        // Looks for a series of any other offered module. With letters "PB" and a cash entry
        // typed, the tabs go if there is no bank series and stay if there is at least one.
        if (!db().find(t::druhdokladu, "instr(?, modul) AND modul <> ?", letters, page().value))
            pageFrame().tabBar()->hide();
    }
};

} // namespace

void registerDruhydokladu(FormRegistry& registry)
{
    // The second name must match `.editor` in druhydokladu(), by which the list refers to its
    // editor.
    registry.add<Druhydokladu>("druhydokladu");
    registry.add<DruhDokladuEditace>("druhdokladu_edit");
}

} // namespace zepo
