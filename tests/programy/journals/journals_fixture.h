#pragma once

#include "core/document_store.h"
#include "core/pairing.h"
#include "programy/documents/document.h"
#include "programy/documents/paying.h"
#include "programy/framework/grid.h"
#include "programy/framework/grid_header.h"
#include "tests/support/books.h"
#include "tests/support/program.h"

namespace zepo::journals {

/// The euro stands at 25 from January and at 26 from June; the bank series "BE" is kept in it.
inline void addEuro(Database& db)
{
    db.insert(make(t::kurzy, "mena=EUR|datum=2026-01-01|kurz=25|jednotka=1"));
    db.insert(make(t::kurzy, "mena=EUR|datum=2026-06-01|kurz=26|jednotka=1"));
    db.insert(make(t::druhdokladu, "modul=B|kod=BE|popis=Eurový účet|mena=EUR|cislovat_p=1"));
}

/// Stores a document and returns what the pairing picker would say of it.
inline PairingChoice payable(Context& context, const DocumentKind& kind, const QString& head,
                             const QStringList& rows = {})
{
    return {PairingKey::of(kind.letter, storeDocument(context, kind, make(kind, head, rows)).head).text(),
            "77"};
}

/// "zustatek|zustatekcz" as stored now.
inline QString remainder(Database& db, const PairingChoice& choice)
{
    return show(findPaid(db, choice.parovano).value().head, {f::zustatek, f::zustatekcz});
}

/// "saved", or the field at which the save stopped.
inline QString outcome(Document& document)
{
    const std::optional<Refusal> refusal = document.save();
    return !refusal ? "saved" : refusal->field ? refusal->field->name() : "refused";
}

struct AtTheKeyboard : testing::Test, Program {
    explicit AtTheKeyboard(TestFirm::Mode mode) : Program(mode)
    {
        db().insert(make(t::adresar, "cislo=1|firma=Alfa"));
        user.resize(1366, 720);
    }

    void run(Command command)
    {
        user.run([&] { user.form().tcmd(command); });
    }
    void goTo(const AnyField& field, int row = 0)
    {
        user.run([&] { user.grid().nastfocus(field, row); });
    }
    void cell(const AnyField& field, const QString& text, int row = 0)
    {
        goTo(field, row);
        user.type(text + "\t");
    }
    QString captions() const
    {
        QStringList shown;
        for (const int column : user.grid().header().shownColumns())
            shown << user.grid().columns()[column].caption;
        return shown.join('|');
    }
};

} // namespace zepo::journals
