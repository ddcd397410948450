#pragma once

#include "report/catalogue.h"

#include <QTreeWidget>

namespace zepo {

/// The printouts on offer, in their folders. The first of them is chosen at the start.
class PrintoutTree : public QTreeWidget {
public:
    explicit PrintoutTree(std::vector<Printout> printouts);

    /// Null while a folder is chosen.
    [[nodiscard]] const Printout* chosen() const;

private:
    QTreeWidgetItem* folder(const QString& caption);

    std::vector<Printout> m_printouts;
    std::map<QString, QTreeWidgetItem*> m_folders;
};

} // namespace zepo
