/*
 * Lists the posted lines of the general journal and starts on the last one. A line leads to its
 * source through modul and spojeni, by which the document or its links are opened. Year-end lines
 * have no source, so both commands stop at them with a message.
 */
#include "core/context.h"
#include "programy/documents/document_list.h"
#include "programy/framework/drill_down.h"
#include "programy/framework/list_fields.h"
#include "programy/framework/workspace.h"
#include "programy/journals/journal_columns.h"
#include "programy/journals/journal_forms.h"

namespace zepo {
namespace {

// The condition of the list goes in place of {where}. The id closes the sort order, so lines with
// the same date and document number keep a fixed order.
View pdenik()
{
    return {"pdenik",
            "SELECT " + udatumSql("d.ultimo", "d.datum") + ", d.*, " + lodkazySql("d.modul", "d.spojeni")
                + " FROM denik d WHERE {where}",
            "datum, ultimo, doklad COLLATE czech, cislo, id"};
}

ListDescription generalJournal(const Context& context)
{
    const DocumentColumns c(context, kinds::interni);
    // The column set is made for internal documents, whose rows have the same debit and credit
    // fields as the lines here.
    GridColumns columns = joined({{c.date(), c.doklad(), c.cislo(), c.text(),
                                   col(f::castkacz, "Částka", 14).picture("999 999 999.99")},
                                  debitAndCredit(c),
                                  {c.variabilni(), c.paidDocument(), c.zakazka()}});
    // Lines of past years may name cost centres and jobs that are all closed by now.
    for (GridColumn& column : columns)
        column.hidden(false);
    return {.objectName = "UcetniDenik",
            .caption = "Účetní deník",
            .helpId = 167,
            .view = pdenik(),
            .key = f::id,
            .columns = columns,
            .filter = shippedFilter("ucetni_denik"),
            .pageTip = "Deník zaúčtovaných dokladů podle výběru",
            .start = Grid::Step::Last};
}

bool isYearEndLine(const Record& line)
{
    // Year-end lines carry "_" in the field where other lines name the kind of document that
    // posted them.
    return line[f::modul] == u"_";
}

/// The general journal. It only reads: a line is changed through the document that posted it.
class UcetniDenik : public ListForm {
public:
    explicit UcetniDenik(const Opening& opening)
        : ListForm(opening, generalJournal(opening.workspace.context()))
    {
        grid().tintRows(moduleTint);
        grid().shadeRows([this](const Record& line) {
            // With 2024 as the current year, a line dated 31 December 2023 is shaded. A line dated
            // within the year is shaded too if its ultimo differs from the current one.
            return line[f::datum].year() != context().obdobirok || line[f::ultimo] != context().ultimodatum
                   || isYearEndLine(line);
        });
        offerOnRow(Command::tcmdedit, [this] { editSource(current()); });
        offerOnRow(Command::tcmdodkazy, [this] { showLinks(current()); });
        offerListPrint();
    }

private:
    std::optional<Records> readRows(const ListCondition& condition) override
    {
        // Shown before the read begins, so that the user sees it during the wait.
        context().dialogue().waitwind("Načítám data účetního deníku.");
        return ListForm::readRows(condition);
    }

    void editSource(const Record& line)
    {
        // The order matters: a year-end line never reaches openDocument, and an empty result from
        // there leaves the list as it is.
        if (!hasSource(line) || openDocument(workspace(), line[f::modul], line[f::spojeni]).isEmpty()
            || !nactivyber())
            return;
        // The search goes by the document and not by the id of the line, so it can land on another
        // line of the document when the edited one is gone.
        grid().locate([&](const Record& other) {
            return other[f::spojeni] == line[f::spojeni] && other[f::modul] == line[f::modul];
        });
    }

    void showLinks(const Record& line)
    {
        if (!hasSource(line))
            return;
        // Unlike after editing, nactivyber runs whatever came of the links, and the line is not
        // looked up again.
        openLinks(workspace(), line[f::modul], line[f::spojeni]);
        nactivyber();
    }

    /// When it has none, the user has been told.
    bool hasSource(const Record& line) const
    {
        if (!isYearEndLine(line))
            return true;
        messagebox(yearEndNotEditable());
        return false;
    }
};

} // namespace

void registerGeneralJournal(FormRegistry& registry)
{
    registry.add<UcetniDenik>("ucetni_denik");
}

} // namespace zepo
