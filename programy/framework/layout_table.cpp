/*
 * Puts each item into the grid cell given by its line and its place in that line.
 */
#include "programy/framework/layout_table.h"

#include <QGridLayout>
#include <QLabel>

namespace zepo {

QWidget& layoutTable(const std::vector<Items>& lines)
{
    auto* grid = new QGridLayout(new QWidget);
    grid->setContentsMargins({});
    grid->setVerticalSpacing(4);
    grid->setHorizontalSpacing(8);
    grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    for (int line = 0; line < std::ssize(lines); ++line) {
        for (int at = 0; at < std::ssize(lines[line]); ++at) {
            const Item& item = lines[line][at];
            // An item with neither widget nor text adds nothing but still uses up its column: {"",
            // "a"} puts "a" in column 1, aligned right.
            if (item.widget)
                grid->addWidget(item.widget, line, at);
            else if (!item.label.isEmpty())
                grid->addWidget(&label(item.label), line, at, at == 0 ? Qt::AlignLeft : Qt::AlignRight);
        }
    }
    return *grid->parentWidget();
}

} // namespace zepo
