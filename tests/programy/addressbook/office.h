/*
 * Gives the address-book tests a program with two partners, short ways to fill and read its
 * tables, and a catcher for addresses that would open a browser or mail client. Tests put data in,
 * drive the inherited user, and compare rows that come back as text with fields joined by a bar.
 */
#pragma once

#include "core/document_store.h"
#include "programy/framework/grid.h"
#include "programy/framework/list_fields.h"
#include "schema/tables.h"
#include "tests/support/books.h"
#include "tests/support/program.h"

#include <QDesktopServices>
#include <QTextBrowser>

namespace zepo {

/// The program with the customer 1 "Alfa" and the supplier 2 "Beta".
class Office : public Program {
public:
    explicit Office(TestFirm::Mode mode = TestFirm::DoubleEntry) : Program(mode)
    {
        add(t::adresar, "cislo=1|firma=Alfa|odberatel=1|mesto=Brno");
        add(t::adresar, "cislo=2|firma=Beta|dodavatel=1");
    }

    // Inserts the row directly, without the steps of storeDocument.
    void add(const Table& table, const QString& values) const { db().insert(make(table, values)); }

    qint64 save(const DocumentKind& kind, const QString& head, const QStringList& rows = {}) const
    {
        // The key is read from the stored head by the kind's own key field, so links can point to
        // the new document.
        return storeDocument(context, kind, make(kind, head, rows)).head[kind.key];
    }

    void command(Command command)
    {
        user.run([this, command] { user.form().tcmd(command); });
    }

    QStringList shown(const std::vector<AnyField>& fields) const { return show(user.grid().rows(), fields); }
    QString current(const AnyField& field) const { return show(user.grid().current(), {field}); }

    QStringList stored(const Table& table, const std::vector<AnyField>& fields) const
    {
        // The order is appended to the condition 1, which holds for every row, so results follow
        // rowid.
        return show(db().select(table, "1 ORDER BY rowid"), fields);
    }
};

/// Takes the addresses that the program hands to the desktop.
class Desktop {
public:
    Desktop()
    {
        // A handler is a slot that takes a URL, and this widget has one.
        for (const char* scheme : schemes)
            QDesktopServices::setUrlHandler(scheme, &m_browser, "setSource");
    }

    ~Desktop()
    {
        // The handlers are registered for the whole application and must go before the browser
        // they point to.
        for (const char* scheme : schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    // Fully encoded, so that tests can see escapes such as %23.
    QString lastOpened() const { return m_browser.opened.toString(QUrl::FullyEncoded); }

private:
    struct Browser : QTextBrowser {
        // Notes the address instead of loading it.
        void doSetSource(const QUrl& address, QTextDocument::ResourceType) override { opened = address; }
        QUrl opened;
    };

    static constexpr const char* schemes[] = {"http", "https", "mailto", "file"};
    Browser m_browser;
};

} // namespace zepo
