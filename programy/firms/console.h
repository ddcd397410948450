#pragma once

#include "platform/sql_session.h"
#include "programy/framework/binder.h"

namespace zepo {

/// A hidden window for support work: it runs SQL on a connection of its own to the open firm.
class Console : public Pform {
public:
    /// Null, after a message, for a user who is no administrator: the statements bypass every right.
    static std::unique_ptr<Pform> create(const Opening& opening);

    explicit Console(const Opening& opening);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& makeButtons();
    void execute();
    void run(const QString& script);
    void getcode(qsizetype position);
    void clear() { getcode(m_acode.size()); }
    void load();
    /// `details` are SQLite's own words, where the error's text is the program's.
    void reportError(const Error& error, const QString& details = {});

    Binder ui{*this};
    /// Enter runs the last line; otherwise "Spustit" runs the whole text and files it in the history.
    bool m_lexecuteimmediately = true;
    QStringList m_acode;
    /// The entry of the history that is shown; its size stands for a new text.
    qsizetype m_ncode = 0;
    std::optional<SqlSession> m_session;
    QPlainTextEdit& m_code;
    QPlainTextEdit& m_output;
};

} // namespace zepo
