#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

namespace zepo {

using Action = std::function<void()>;
using Condition = std::function<bool()>;

/// What the menus and hot keys can ask of the active form.
enum class Command {
    tcmdnew,
    tcmdedit,
    tcmdkopie,
    tcmdsablony,
    tcmddelete,
    tcmdprint,
    tcmdodkazy,
    tcmdexcel,
    tcmdvybrat,
    tcmdoznacit,        ///< toggles the mark of the current row
    tcmdoznacitVse,     ///< marks every row
    tcmdoznacitZrusit,  ///< unmarks every row
    tcmdoznacitObratit, ///< inverts the marks
    tcmdfind,           ///< searches for Workspace::searchText()
    tcmdfindnext,
    sloupce,
    tcmduhrada,
    tcmddavka,
    tcmdfaktura,
    tcmddodaci,
    tcmdimport,
    tcmdexport,
    napsatemail,
    domovskastranka,
};

/// A form's offer to carry out a command: `offer(Command::tcmdedit, …).when([this] { return hasRows(); })`.
class CommandOffer {
public:
    CommandOffer(Command command, Action action) : m_command(command), m_action(std::move(action)) {}

    /// The command is enabled only while the condition holds. It is asked often, so keep it cheap.
    CommandOffer& when(Condition enabled);
    /// The offer stands only while the form's focus is in this widget.
    CommandOffer& within(QWidget& scope);

    Command command() const { return m_command; }
    bool standsIn(const QWidget* focus) const;
    bool isEnabled() const { return !m_enabled || m_enabled(); }
    void run() const;

private:
    Command m_command;
    Action m_action;
    Condition m_enabled;
    QPointer<QWidget> m_scope;
    bool m_scoped = false;
};

} // namespace zepo
