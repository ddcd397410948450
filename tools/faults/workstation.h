#pragma once

#include "core/konfig.h"
#include "tools/sample/unattended.h"

#include <QTemporaryDir>

namespace zepo {

/// What the program tells the user: the text, the advice and the footer of its message.
class Complaint : public Error {
public:
    explicit Complaint(const Message& message);
};

/// The program without its window, with one firm of a data folder open. Whatever it would tell the
/// user is thrown as a `Complaint`.
class Workstation {
    class Complaining : public Unattended {
        Button messagebox(const Message& message) override;
    };

    QTemporaryDir m_home;
    Settings m_settings{m_home.filePath("settings.ini")};
    Complaining m_dialogue;

public:
    /// Opens nothing yet.
    explicit Workstation(const QString& pathdata);
    Workstation(const QString& pathdata, const FirmEntry& firm);

    Database& db() const { return context.db(); }

    Context context{m_settings, m_dialogue};
};

/// A temporary data folder with the two sample firms, each with a backup of its first state.
class SampleFolder {
public:
    SampleFolder();

    QString path() const { return m_folder.path(); }
    const std::vector<FirmEntry>& firms() const { return m_firms; }

private:
    QTemporaryDir m_folder;
    std::vector<FirmEntry> m_firms;
};

/// Where the open firm's first state is backed up.
QString firstBackup(const Context& context);

void copyFolder(const QString& from, const QString& to);

} // namespace zepo
