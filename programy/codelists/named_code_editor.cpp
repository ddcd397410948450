/*
 * Builds the form for one code-list record, with a code, a name and a closed flag, and checks it
 * before it is stored.
 */
#include "programy/codelists/named_code_editor.h"

#include "schema/fields.h"

namespace zepo {

NamedCodeEditor::NamedCodeEditor(const Opening& opening, const Table* table, const QString& caption,
                                 int helpId, int longestName)
    : RecordEditor(opening, *table, f::kod)
{
    setWindowTitle(caption);
    setHelpId(helpId);
    setBody(fields({
        {"Kód", ui.text(f::kod).upper()},
        {"Popis", ui.text(f::nazev).limit(longestName)},
        {ui.check(f::uzavreno, "Uzavřeno")},
    }));
}

bool NamedCodeEditor::check()
{
    // Stops at the first test that fails, so uniqueness is asked only of a code that is filled in.
    return require(f::kod, "Není zadán kód.") && require(f::nazev, "Není zadán popis.")
           && requireUniqueCode(f::kod);
}

} // namespace zepo
