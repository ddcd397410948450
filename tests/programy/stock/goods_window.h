/*
 * Base for tests that work with the goods windows: it joins the running program with short helpers
 * that store data, read the grid or the database, and give commands to the open form. Helpers that
 * read the grid or use a command need an open window.
 */
#pragma once

#include "programy/framework/grid.h"
#include "tests/support/books.h"
#include "tests/support/program.h"

namespace zepo {

class GoodsWindow : public testing::Test, public Program {
protected:
    // Inserts the record directly, without the checks an editor makes, so a test can store
    // incomplete cards.
    void add(const Table& table, const QString& values) const { db().insert(make(table, values)); }
    QStringList stored(const Table& table, const std::vector<AnyField>& fields) const
    {
        // Ordering by rowid gives the order of insertion, which expected lists can rely on.
        return show(db().select(table, "1 ORDER BY rowid"), fields);
    }
    QStringList shown(const std::vector<AnyField>& fields) const { return show(user.grid().rows(), fields); }
    QString current(const AnyField& field) const { return show(user.grid().current(), {field}); }

    // Returns the key of the stored document, the value that links its head to its rows.
    qint64 save(const DocumentKind& kind, const QString& head, const QStringList& rows)
    {
        return storeDocument(context, kind, make(kind, head, rows)).head[f::spojeni];
    }
    /// A receipt or an issue of one row.
    qint64 move(const QString& date, const QString& row)
    {
        // The sign of the quantity in the row decides: positive receives, negative issues.
        return save(kinds::zbpol, "doklad=SK|datum=" + date, {row});
    }

    void command(Command command)
    {
        // Returns while a question raised by the command is still open, so the test can answer it
        // next.
        user.run([this, command] { user.form().tcmd(command); });
    }
    bool isEnabled(Command command) const { return user.form().ecmd(command); }
    /// Presses the button and returns the text of the refusal.
    QString refusal(const QString& button = "Uložit")
    {
        user.click(button);
        // Answering also closes the message, which leaves the editor ready for the next attempt.
        return user.answer(Button::Storno).text;
    }
};

} // namespace zepo
