/*
 * Proposes goods to reorder from one supplier and returns the chosen quantities to the caller.
 * openProposal() first asks whether anything stands in the way and only then creates the modal
 * form. There the user picks a location and a group, gathers lines with one button, edits the
 * quantities in the grid and confirms with the other. The lines travel back through a list the
 * caller attached to the arguments, and the return code tells whether they were confirmed.
 */
#include "programy/documents/goods.h"
#include "programy/framework/binder.h"
#include "programy/framework/edit_grid.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/layout.h"
#include "programy/framework/lookups.h"
#include "programy/framework/theme.h"
#include "programy/framework/workspace.h"
#include "programy/trade/reorder.h"
#include "programy/trade/trade_forms.h"

namespace zepo {
namespace {

// The largest quantity that an order row holds; vlozit() refuses anything beyond it.
constexpr Decimal mostInRow = 99'999.99_d;

GridColumns proposalColumns()
{
    const auto number = [](const Field<Decimal>& field, const QString& caption, const QString& tip) {
        return col(field, caption, 11).tip(tip).picture("999 999 999.99");
    };
    // The quantity to order is the one column that can be edited; the others are there to judge it
    // by.
    return {
        col(f::zbozi, "Zboží", 12).tip("Číslo zboží podle číselníku").readOnly(),
        col(f::nazev, "Název", 24).tip("Název zboží").stretch().readOnly(),
        col(f::skupina, "Skupina", 7).tip("Skupina zboží").hidden().readOnly(),
        number(f::zasoby, "Zásoby", "Zásoby zboží na lokaci").readOnly(),
        col(f::jednotka, "Jednotka", 8).tip("Množstevní jednotka").hidden().readOnly(),
        number(f::minimum, "Minimum", "Minimální zásoba pro přiobjednání").readOnly(),
        number(f::vbaleni, "V balení", "Množství jednotek v balení").readOnly(),
        number(f::priobjednat, "Objednat", "Přiobjednat množství jednotek"),
        number(f::nakupni_cena, "Nákupní cena", "Nákupní cena od dodavatele").readOnly(),
        col(f::cislo_dod, "Číslo dod.", 15).tip("Číslo zboží dodavatele").hidden().readOnly(),
    };
}

class ObjednavkyZbozi : public Pform {
public:
    // The first argument must be the supplier's key. A group is filled in only if there is exactly
    // one: the query then gives its code, while with no group or with several HAVING leaves no
    // row.
    explicit ObjednavkyZbozi(const Opening& opening)
        : Pform(opening, Kind::Modal),
          m_scope{.dodavatel = arguments()[0].as<qint64>(),
                  .lokace = onlyOpenLocation(db()),
                  .skupina = db().scalar<QString>("SELECT min(kod) FROM zbozi_sk HAVING count(*) = 1")},
          m_grid(new EditGrid(*this, "Grid1", proposalColumns(), m_lines))
    {
        setObjectName("ObjednavkyZbozi");
        setWindowTitle("Objednávka zboží");
        setHelpId(160);
        setWindowStyle({.characters = {116, 24}});
        // The answer until vlozit() closes the form with true, so leaving in another way does not
        // count as a confirmation.
        setNavratovykod(false);
        setContent(column({scopeLine(), m_grid, buttons()}));
    }

private:
    QWidget& scopeLine()
    {
        // Both pickers write straight into m_scope, so navrhni() works with what is chosen at that
        // moment.
        return row(
            {"Lokace",
             ui.pick(m_scope.lokace, lookups::lokace).limit(3).chars(3).tip("Lokace podle číselníku"),
             "Skupina",
             ui.pick(m_scope.skupina, lookups::zbozi_sk)
                 .limit(3)
                 .chars(3)
                 .tip("Skupina zboží podle číselníku"),
             ui.button("Navr&hni", [this] { navrhni(); }).tip("Navrhne zboží podle minimálního množství"),
             stretch()});
    }

    QWidget& buttons()
    {
        Pcommand& insert =
            ui.button("&Vložit", [this] { vlozit(); }).picture("ok").tip("Vloží do nákupní objednávky");
        setLook(&insert, Look::Primary);
        return row({stretch(), insert, stornoButton(*this)});
    }

    /// Adds to what is listed, so that one order can gather several locations or groups.
    void navrhni()
    {
        // Counted before the new lines are added, because it is also the index of the first of
        // them. With 4 lines listed and 3 added, the focus goes to index 4. If nothing is added to
        // a list that already has lines, there is neither a message nor a move.
        const int listed = int(m_lines.size());
        std::ranges::move(proposeReorder(db(), m_scope), std::back_inserter(m_lines));
        refresh();
        if (m_lines.empty()) {
            messagebox(inputError(
                "Žádné zboží s podlimitním množstvím.",
                "Zásoby zboží jsou nad nastaveným minimálním množstvím. Prohledávají se neuzavřené karty zboží podle dodavatele, lokace a skupiny zboží."));
        } else if (listed < int(m_lines.size())) {
            m_grid->nastfocus(f::priobjednat, listed);
        }
    }

    void vlozit()
    {
        // The absolute value is compared, so -100 000 is refused like 100 000, while 99 999.99
        // still passes. One such line stops the whole insert and the form stays open for a
        // correction. Zero quantities pass, as OrderSent::takeProposal() skips them.
        if (m_grid->locate([](const Record& line) { return line[f::priobjednat].abs() > mostInRow; })) {
            m_grid->nastfocus(f::priobjednat);
            messagebox(
                inputError("Množství se nevejde do řádku objednávky.", "Řádek pojme nejvýše 99 999,99."));
            return;
        }
        // The attachment is a pointer to the caller's list, hence the double dereference. The list
        // is replaced, not extended, and must live until the form is closed. Without an attachment
        // the form still closes with true.
        if (Records* const* priobjednej = arguments().attachment<Records*>())
            **priobjednej = m_lines;
        closeWith(true);
    }

    // The order of the members matters: the grid is constructed over m_lines, so the lines must be
    // declared before it.
    Binder ui{*this};
    ReorderScope m_scope;
    Records m_lines;
    EditGrid* m_grid;
};

std::unique_ptr<Pform> openProposal(const Opening& opening)
{
    const Context& context = opening.workspace.context();
    // Asked before the form exists, so the user gets the reason and no empty window; the null
    // result stands for no form.
    if (const auto obstacle = reorderObstacle(context.db(), opening.arguments[0].as<qint64>())) {
        context.messagebox(*obstacle);
        return nullptr;
    }
    return std::make_unique<ObjednavkyZbozi>(opening);
}

} // namespace

void registerReorderProposal(FormRegistry& registry)
{
    // Registered as a factory, since a plain class registration would leave no place for the test
    // in openProposal().
    registry.addFactory("objednavky_zbozi", openProposal);
}

} // namespace zepo
