#pragma once

#include "programy/codelists/codelists.h"
#include "programy/framework/grid.h"
#include "tests/support/bare_window.h"
#include "tests/support/books.h"

namespace zepo {

/// The code lists of a test firm, without the rest of the program.
class CodeListWindow : public BareWindow {
public:
    explicit CodeListWindow(TestFirm::Mode mode = TestFirm::DoubleEntry) : BareWindow(mode)
    {
        registerCodelists(registry);
    }

    void command(Command command)
    {
        user.run([this, command] { user.form().tcmd(command); });
    }
    bool isEnabled(Command command) const { return user.form().ecmd(command); }
    /// The text of the message on screen, which is then answered.
    QString answer(Button button = Button::Storno) { return user.answer(button).text; }
    /// Presses "Uložit" and returns the text of the refusal.
    QString refusal()
    {
        user.click("Uložit");
        return answer();
    }

    Grid& grid() const { return user.grid(); }
    QString current(const AnyField& field) const { return show(grid().current(), {field}); }
    void standOn(const AnyField& field, const Value& value) const
    {
        ASSERT_TRUE(grid().locate(field, value));
    }

    void add(const Table& table, const QString& values) const { firm.db().insert(make(table, values)); }
    DocumentData save(const DocumentKind& kind, const QString& head, const QStringList& rows = {})
    {
        return storeDocument(firm.context, kind, make(kind, head, rows));
    }
    QStringList stored(const Table& table, const std::vector<AnyField>& fields,
                       const QString& where = "1") const
    {
        return show(firm.db().select(table, where + " ORDER BY rowid"), fields);
    }
};

} // namespace zepo
