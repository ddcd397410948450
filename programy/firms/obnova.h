#pragma once

#include "programy/framework/binder.h"

namespace zepo {

class Grid;

/// Lists the backups of the open firm and restores the chosen one.
class Obnova : public Pform {
public:
    /// Null, after a message, for a user who is no administrator.
    static std::unique_ptr<Pform> create(const Opening& opening);

    explicit Obnova(const Opening& opening);

protected:
    void started() override { nactizalohy(); }

private:
    enum Source { ChosenFolder = 1, QuickBackups };

    QWidget& makeChooser();
    void chooseSource();
    /// Lists the backups of the folder and stands on `chosen` when it is among them, else on the newest.
    void nactizalohy(const QString& chosen = {});
    void restore();
    void showStep(const QString& text);
    void finish(const QString& text, const QString& buttonCaption);
    /// After a restore that did not take place, the list is there for another choice.
    void chooseAgain(const QString& text);

    Binder ui{*this};
    int m_source = ChosenFolder;
    QString m_adresarzaloh;
    bool m_begun = false;
    QLabel& m_state;
    Grid& m_grid;
    Pcommand& m_start;
};

} // namespace zepo
