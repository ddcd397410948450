/*
 * Lets the last entry of a code list go after a question of its own and a clean-up.
 * deleteQuestion() notes whether the row is the last, and remove() relies on that note, so the
 * question has to come first.
 */
#include "programy/framework/optional_code_list.h"

#include "core/context.h"
#include "schema/fields.h"

namespace zepo {

OptionalCodeList::OptionalCodeList(const Opening& opening, const CodeList& codeList, LastEntry last)
    : Ciselnik(opening, codeList), m_entries(codeList.table), m_last(std::move(last))
{}

bool OptionalCodeList::isLast(const Record& row) const
{
    return !db().find(m_entries, "kod <> ?", row[f::kod]);
}

Message OptionalCodeList::deleteQuestion(const Record& row) const
{
    Message message = Ciselnik::deleteQuestion(row);
    // Set anew for each question, so that no earlier answer carries over to another row.
    m_askedAboutLast = isLast(row);
    if (m_askedAboutLast) {
        message.text = m_last.question;
        message.expanded = m_last.consequence;
    }
    return message;
}

void OptionalCodeList::remove(const Record& row)
{
    // Another workstation may have added or renamed an entry while the question stood.
    if (m_askedAboutLast && isLast(row))
        m_last.clear(context(), row[f::kod]);
    Ciselnik::remove(row);
}

} // namespace zepo
