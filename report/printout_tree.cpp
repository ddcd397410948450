/*
 * Shows the printouts as a tree and tells which one is chosen. Each item of a printout stores its
 * index in m_printouts, and chosen() leads from the current item back to the printout through it.
 * Folders are made on demand and store no index.
 */
#include "report/printout_tree.h"

#include "programy/framework/icons.h"

namespace zepo {

namespace {

constexpr int indexRole = Qt::UserRole;

} // namespace

PrintoutTree::PrintoutTree(std::vector<Printout> printouts) : m_printouts(std::move(printouts))
{
    setObjectName("sestavy");
    setAccessibleName("Sestavy");
    setHeaderHidden(true);
    setMinimumWidth(fontMetrics().averageCharWidth() * 40);
    // Connected before the tree is filled, so that expanding the first folder below already
    // changes its icon.
    connect(this, &QTreeWidget::itemExpanded, [](QTreeWidgetItem* item) { item->setIcon(0, icon("exp")); });
    connect(this, &QTreeWidget::itemCollapsed, [](QTreeWidgetItem* item) { item->setIcon(0, icon("col")); });

    for (int index = 0; const Printout& printout : m_printouts) {
        auto* item = new QTreeWidgetItem(folder(printout.parent), {printout.text});
        item->setIcon(0, icon("printout"));
        item->setToolTip(0, printout.text);
        item->setData(0, indexRole, index);
        if (index++ == 0) {
            expandItem(item->parent());
            setCurrentItem(item);
        }
    }
    setRootIsDecorated(!m_folders.empty());
}

QTreeWidgetItem* PrintoutTree::folder(const QString& caption)
{
    if (caption.isEmpty())
        return invisibleRootItem();
    // A reference into the map: a new caption puts a null pointer there, and the assignment below
    // fills it. Later printouts with the same caption then share the folder.
    QTreeWidgetItem*& item = m_folders[caption];
    if (!item) {
        item = new QTreeWidgetItem(this, {caption});
        item->setIcon(0, icon("col"));
    }
    return item;
}

const Printout* PrintoutTree::chosen() const
{
    // No current item and a folder both give an invalid QVariant, and so null. The pointer stays
    // good while the tree lives, as the vector is not changed after construction.
    const QVariant index = currentItem() ? currentItem()->data(0, indexRole) : QVariant();
    return index.isValid() ? &m_printouts[index.toInt()] : nullptr;
}

} // namespace zepo
