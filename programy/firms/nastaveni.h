#pragma once

#include "core/program_settings.h"
#include "programy/framework/binder.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace zepo {

/// The program settings: the catalogue as a tree, and beside it the chosen setting.
class Nastaveni : public Pform {
public:
    explicit Nastaveni(const Opening& opening);

private:
    void buildTree();
    QWidget& details();
    QWidget& quickBackupControls();
    const Setting& current() const;
    void showCurrent();
    void showMarkers();
    void save();
    void restoreBasicValues();
    void deleteAll();

    Binder ui;
    QTreeWidget* m_tree;
    /// The settings shown in this bookkeeping mode, by their nodes. The others keep their values.
    std::map<QTreeWidgetItem*, const Setting*> m_shown;
    ProgramSettings m_settings;
    /// That of the current setting.
    int m_value = 0;
    QString m_backupFolder;
    int m_backupsKept;
};

} // namespace zepo
