/*
 * Lets the user tick which columns of a grid are visible. The list is filled from the grid's
 * present state, and the ticks reach the grid only through save(); closing the form otherwise
 * changes nothing. The form lives on the stack of chooseColumns() for as long as exec() runs, so
 * the grid it refers to has to outlive that call.
 */
#include "programy/framework/grid_sloupce.h"

#include "programy/framework/grid.h"
#include "programy/framework/grid_header.h"
#include "programy/framework/icons.h"
#include "programy/framework/layout.h"
#include "programy/framework/pcommand.h"
#include "programy/framework/pform.h"

#include <QListWidget>

namespace zepo {
namespace {

class GridSloupce : public Pform {
public:
    explicit GridSloupce(Grid& grid)
        : Pform({grid.form().workspace(), "grid_sloupce"}, Kind::Modal), m_grid(grid)
    {
        setObjectName("GridSloupce");
        setWindowTitle("Sloupce mřížky");
        setWindowIcon(icon("sloupce"));
        setHelpId(185);
        setRightClickMenu({});
        setWindowStyle({.characters = {50, 22}});
        listColumns();

        Pcommand& ulozit = (new Pcommand(*this, "&Uložit", [this] { save(); }))
                               ->picture("save")
                               .tip("Uloží změny zobrazení sloupců");
        // Changes only the ticks in the list; the grid follows when the user saves.
        Pcommand& zakladni = (new Pcommand(*this, "&Základní", [this] {
                                 tickAsDesigned();
                             }))->tip("Základní zobrazení sloupců");
        Pcommand& storno = stornoButton(*this).tip("Uzavře formulář bez změny zobrazení sloupců");
        setContent(column({m_list, row({zakladni, stretch(), ulozit, storno})}));
        setDefaultButton(ulozit);
    }

private:
    void listColumns()
    {
        m_list->setObjectName("Tree");
        m_list->setSpacing(fontMetrics().height() / 6);
        m_list->setAccessibleName("Zobrazené sloupce");
        for (int column = 0; column < std::ssize(m_grid.columns()); ++column) {
            // A column without a caption gets no item, so the user can neither see nor hide it
            // here, and save() sets no visibility for it.
            if (m_grid.columns()[column].caption.isEmpty())
                continue;
            // Given the list as its parent, the item adds itself there and belongs to it; m_items
            // merely points to it.
            m_items[column] = new QListWidgetItem(m_grid.columns()[column].tip.trimmed(), m_list);
            m_items[column]->setCheckState(m_grid.isColumnHidden(column) ? Qt::Unchecked : Qt::Checked);
        }
        m_list->setCurrentRow(0);
    }

    void tickAsDesigned()
    {
        for (const auto& [column, item] : m_items)
            item->setCheckState(m_grid.columns()[column].hidden ? Qt::Unchecked : Qt::Checked);
    }

    void save()
    {
        // With no tick left the form stays open and the grid is untouched.
        if (std::ranges::none_of(
                m_items, [](const auto& entry) { return entry.second->checkState() == Qt::Checked; })) {
            messagebox({.instruction = "Chyba výběru",
                        .text = "Nemůžete skrýt všechny sloupce.",
                        .expanded = "Nebylo by co zobrazovat.",
                        .buttons = Buttons::Storno,
                        .icon = MessageIcon::Error});
            return;
        }
        // The ticks are applied after the design, so they have the last word on which columns
        // show.
        m_grid.header().applyDesign();
        for (const auto& [column, item] : m_items)
            m_grid.header().setColumnShown(column, item->checkState() == Qt::Checked);
        zavrit();
    }

    Grid& m_grid;
    // Created before the constructor's body runs, which fills it in listColumns().
    QListWidget* m_list = new QListWidget(this);
    // By the column's index in the grid. Indexes can have gaps, so the loops go through these
    // entries and not through all columns.
    std::map<int, QListWidgetItem*> m_items;
};

} // namespace

void chooseColumns(Grid& grid)
{
    GridSloupce(grid).exec();
}

} // namespace zepo
