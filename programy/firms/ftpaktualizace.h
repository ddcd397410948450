#pragma once

#include "platform/working_folder.h"
#include "programy/framework/binder.h"

#include <QElapsedTimer>

namespace zepo {

/// Looks for a newer version, downloads its installer and has it started or saved.
class Ftpaktualizace : public Pform {
public:
    /// Null when the form is open already; it then comes to the front.
    static std::unique_ptr<Pform> create(const Opening& opening);

    explicit Ftpaktualizace(const Opening& opening);

protected:
    void started() override { tcmdvybrat(); }

private:
    enum class State { Checking, NothingToDo, Found, Downloading, Failed, Verified, Saved };

    void tcmdvybrat();
    void offerInstaller(const QString& version);
    void download();
    void showProgress(qint64 bytesRead, qint64 size);
    void install();
    void save();
    void report(State state, const QString& text);
    QString installerPath() const { return m_folder.filePath(m_cfile); }

    Binder ui{*this};
    State m_state = State::Checking;
    QString m_cfile;
    /// The installer's size as the site announced it.
    qint64 m_size = 0;
    /// Goes with the form, unless the installer in it is to be started.
    WorkingFolder m_folder;
    qint64 m_nstazeno = 0;
    QElapsedTimer m_sinceProgress;
    QLabel& m_text;
    Pcommand& m_fetch;
    Pcommand& m_storno;
};

} // namespace zepo
