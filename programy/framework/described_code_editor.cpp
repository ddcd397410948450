/*
 * Builds the editor of a simple code list from its DescribedCode and checks the entry before it is
 * saved.
 */
#include "programy/framework/described_code_editor.h"

#include "programy/framework/layout.h"
#include "schema/fields.h"

namespace zepo {

DescribedCodeEditor::DescribedCodeEditor(const Opening& opening, const DescribedCode& code)
    : RecordEditor(opening, *code.table, f::kod), m_namesTakenCode(code.namesTakenCode)
{
    setWindowTitle(code.caption);
    setHelpId(code.helpId);
    std::vector<Items> lines{
        {"Kód", ui.text(f::kod).upper().tip(code.codeTip)},
        {code.title, ui.text(f::popis).tip(code.titleTip)},
    };
    if (code.table->has(f::uzavreno))
        lines.push_back({ui.check(f::uzavreno, "Uzavřeno").tip("Filtr uzavřeno")});
    setBody(fields(lines));
}

bool DescribedCodeEditor::check()
{
    // The checks stop at the first failure, so the user gets one message at a time and an empty
    // code is not looked up for duplicates. The last argument stays empty unless the refusal is to
    // name the code.
    return require(f::kod, "Není zadán kód.") && require(f::popis, "Není zadán popis.")
           && requireUniqueCode(f::kod, m_namesTakenCode ? QString(record[f::kod]) : QString());
}

} // namespace zepo
