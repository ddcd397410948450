/*
 * Turns the description of a code list into a list form with an editor, a delete, an optional
 * print and rereading on activation. A delete first asks deleteQuestion() and then runs remove()
 * within ulozittabulky(), so a derived class can replace either step.
 */
#include "programy/framework/ciselnik.h"

#include "core/context.h"
#include "programy/framework/saving.h"

namespace zepo {
namespace {

ListDescription listOf(const CodeList& codeList)
{
    // A copy, because the view may be filled in and the description passed in is const.
    ListDescription list = codeList.list;
    if (list.view.select.isEmpty())
        list.view = viewOf(codeList.table);
    return list;
}

} // namespace

Ciselnik::Ciselnik(const Opening& opening, const CodeList& codeList)
    : ListForm(opening, listOf(codeList)), m_table(codeList.table), m_title(codeList.title)
{
    offerEditor(codeList.editor);
    offerDelete([this](const Record& row) {
        return context().confirm(deleteQuestion(row)) && ulozittabulky(context(), [&] { remove(row); });
    });
    if (codeList.prints)
        offerListPrint();
    // Another workstation may have changed the list meanwhile.
    if (codeList.list.filter.empty())
        connect(this, &Pform::activated, this, [this] { setZmenenVyber(false); });
}

Message Ciselnik::deleteQuestion(const Record& row) const
{
    // Negative when the key is not among the columns; the question then shows the name alone.
    const int column = grid().sloupec(description().key);
    return deleteCodeQuestion(column < 0 ? QString() : grid().columns()[column].textOf(row), row[m_title]);
}

void Ciselnik::remove(const Record& row)
{
    QStringList conditions;
    Bindings key;
    // A table without a key of its own is matched by the list's key. A key of fields a and b gives
    // "a" = ? AND "b" = ?, and the values are bound in the same order, since the marks are matched
    // by position.
    for (const AnyField& field : m_table.key().empty() ? std::vector{description().key} : m_table.key()) {
        conditions << '"' + field.name() + "\" = ?";
        key.add(row.value(field));
    }
    db().exec("DELETE FROM " + m_table.name() + " WHERE " + conditions.join(" AND "), key);
}

Message deleteCodeQuestion(const QString& code, const QString& name)
{
    // The outer trim removes the line break that is left over when the code or the name is empty.
    Message message = question(
        "Vymazat z číselníku", "Opravdu vymazat položku z číselníku ?",
        "Vymazat položku z číselníku lze jen, pokud není na žádném dokladu! Program provede kontrolu a pokud nalezne doklad s touto položkou ohlásí chybu.",
        (code.trimmed() + '\n' + name.trimmed()).trimmed());
    message.icon = MessageIcon::Delete;
    return message;
}

} // namespace zepo
