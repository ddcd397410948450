#pragma once

#include "programy/framework/list_form.h"

namespace zepo {

struct CodeList {
    /// Without a view of its own the list shows the whole table.
    ListDescription list;
    const Table& table;
    QString editor;
    /// What follows the code in the question before a delete.
    Field<QString> title;
    bool prints = true;
};

/// A code list, which is also its pick list: "Nový" and "Změna" through its editor, "Vymazat", "Tisk" and
/// "Excel". Unless it has a filter, it reads its rows again whenever it becomes active, since another
/// workstation may have changed them. A plain one needs no class of its own:
///
///     registry.add<Ciselnik>("strediska", CodeList{
///         .list = {.objectName = "Střediska", .caption = "Střediska", .helpId = 163, .key = f::kod,
///                  .columns = {col(f::kod, "Kód", 3).sorted(), col(f::nazev, "Název", 30).stretch()}},
///         .table = t::strediska, .editor = "strediska_edit", .title = f::nazev});
class Ciselnik : public ListForm {
public:
    Ciselnik(const Opening& opening, const CodeList& codeList);

protected:
    /// The question before a delete.
    virtual Message deleteQuestion(const Record& row) const;
    /// Runs inside the delete's transaction.
    virtual void remove(const Record& row);

private:
    const Table& m_table;
    Field<QString> m_title;
};

/// "Opravdu vymazat položku z číselníku ?", with the code and the name in the footer.
Message deleteCodeQuestion(const QString& code, const QString& name);

} // namespace zepo
