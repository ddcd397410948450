#pragma once

#include "programy/framework/command.h"
#include "report/statements/statement.h"
#include "report/statements/statement_forms.h"

namespace zepo {

class Grid;
class Pform;

/// The page "Definice": the rows and the columns of a statement, and the commands that change them.
class DefinitionPage {
public:
    /// `reload` reads the statement again and hands it to display().
    DefinitionPage(Pform& form, const UserStatement& statement, Action reload);

    QWidget& widget() const { return m_widget; }
    void display();

    /// The grid that the user is in.
    ActiveGrid activegrid() const;
    bool hasCurrentLine() const;

    /// In mode "N", "E" or "K".
    void edit(const QString& mode);
    void remove();
    void exportToExcel() const;

private:
    Grid& target() const;
    /// Tells the user why there is nothing to change, if so.
    bool mayChangeLine(const Message& ifGenerated) const;

    Pform& m_form;
    const UserStatement& m_statement;
    Action m_reload;
    Grid& m_radky;
    Grid& m_sloupce;
    QWidget& m_widget;
};

} // namespace zepo
