#pragma once

#include "programy/framework/pruvodce.h"

namespace zepo {

/// The wizard that creates a firm or attaches a data folder. One true argument says that the
/// installation has no firm yet; two say that it has no data folder, which is then all it asks for.
class FirmaNova : public Pruvodce {
public:
    explicit FirmaNova(const Opening& opening);

    void cancel() override;

protected:
    void started() override;
    void dalsi() override;
    void zpet() override;

private:
    enum Step { KindPage = 1, FolderPage, FirmPage };
    enum BookKind { TaxRecords = 1, DoubleEntry, NonProfit, DataFolder };
    enum Location { Local = 1, Manual };

    QWidget& kindPage();
    QWidget& folderPage();
    QWidget& firmPage();
    QWidget& bankPage();
    QWidget& finishPage();

    void showFolderPage();
    void proposeFolder();
    bool attachFolder();
    bool switchInstallation(const QString& folder);
    bool checkFirm();
    bool create();
    QString mode() const { return m_kind == TaxRecords ? "JÚ" : "PÚ"; }

    const bool m_firstStart;
    int m_kind = 0;
    int m_location = Local;
    QString m_folder;
    Record m_firma;
    Binder m_entries;
    bool m_creating = false;
};

} // namespace zepo
