/*
 * Shows the jobs, either as a full list with results, a filter and a page of documents, or as a
 * bare pick list. The absence of opening arguments selects the full form. The print has the same
 * content in both cases: a pick list, which shows no results, reads them only when it is printed.
 */
#include "core/context.h"
#include "programy/codelists/code_list_forms.h"
#include "programy/codelists/job_results.h"
#include "programy/codelists/named_code_editor.h"
#include "programy/framework/ciselnik.h"
#include "programy/framework/drill_down.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/workspace.h"
#include "schema/fields.h"
#include "schema/tables.h"

namespace zepo {
namespace {

constexpr int topic = 178;
constexpr int longestName = 100;

/// A pick list needs neither the results nor the filter.
CodeList zakazky(bool withResults)
{
    // The four result columns need the `pzakazky` view; the plain table view of a pick list does
    // not supply them.
    const GridColumns columns{
        col(f::kod, "Kód", 13).tip("Kód zakázky").sorted(),
        col(f::nazev, "Název", 36).tip("Název zakázky").stretch(),
        col(f::zisk, "Zisk / Ztráta", 14)
            .tip("Zisk/Ztráta z faktur vydaných a přijatých")
            .onlyIf(withResults),
        col(f::vynosy, "Výnosy", 14).tip("Výnosy z faktur vydaných").onlyIf(withResults),
        col(f::naklady, "Náklady", 14).tip("Náklady z faktur přijatých").onlyIf(withResults),
        col(f::marze, "Marže %", 9).tip("Zisk / Výnosy * 100").hidden().onlyIf(withResults),
    };
    return {
        .list = {.caption = "Zakázky",
                 .helpId = topic,
                 .view = withResults ? pzakazky() : viewOf(t::zakazky),
                 .key = f::kod,
                 .columns = columns,
                 .filter = withResults ? shippedFilter("zakazky") : FilterRows(),
                 .pageTip = "Číselník zakázek"},
        .table = t::zakazky,
        .editor = "zakazky_edit",
        .title = f::nazev,
    };
}

GridColumns documentColumns()
{
    return {
        col(f::datum, "Datum", 10).tip("Datum dokladu").sorted(),
        col(f::cModul, "Druh dokladu", 18),
        col(f::doklad, "Doklad", 6).tip("Číselná řada (druh dokladu)"),
        col(f::cislo, "Číslo", 9).tip("Číslo dokladu").picture("999 99999"),
        col(f::cFirma, "Firma", 24).stretch(),
        col(f::castka, "Částka", 14),
        col(f::vynosy, "Výnosy", 14).tip("Zaúčtované výnosy"),
        col(f::naklady, "Náklady", 14).tip("Zaúčtované náklady"),
    };
}

class Zakazky : public Ciselnik {
public:
    // The same test decides twice: here on the view and the columns, in the body on the documents
    // page. The two must stay in step, because `printData` takes a missing page as the sign that
    // the results were not read.
    explicit Zakazky(const Opening& opening) : Ciselnik(opening, zakazky(opening.arguments.empty()))
    {
        if (opening.arguments.empty())
            addDocumentsPage();
    }

    PrintData printData() override
    {
        PrintData data = Ciselnik::printData();
        // A pick list has not worked out the results.
        if (!m_documents) {
            // Replaces the rows of the base class with all jobs and their results, without any
            // filter.
            data.list = pzakazky().read(db());
            // The new rows need not stand in the order of the grid, so the current job is sought
            // by its key and not by its old position.
            const auto job = std::ranges::find(data.list, currentKey(),
                                               [](const Record& row) { return row.value(f::kod); });
            // The position counts from zero, and -1 says that the job is not among the rows read.
            data.current = job == data.list.end() ? -1 : int(job - data.list.begin());
        }
        // Read directly and not from the grid, since a pick list has no grid of documents and the
        // page may not have been shown.
        data.tables["TempZakazky"] = documentsOfCurrent();
        return data;
    }

private:
    void addDocumentsPage()
    {
        m_documents = new Grid(*this, "GridPolozky", documentColumns());
        m_documents->setAccessibleName("Přehled dokladů zakázky");
        QWidget& page =
            addPage({"P&oložky", "Přehled dokladů zakázky", *m_documents, [this] { showDocuments(); }});
        offerDrillDown(*m_documents, page);
        // The page can be printed only while it has documents.
        offerPrint().within(page).when([this] { return m_documents->hasRows(); });
    }

    Records documentsOfCurrent() const
    {
        // With no current job there is nothing to ask for, and the result is an empty list.
        return hasRows() ? jobDocuments(db(), current()[f::kod]) : Records();
    }

    void showDocuments()
    {
        // The place is taken before the rows are replaced. It is restored only when the new list
        // is long enough: place 4 comes back in a list of six rows but not in one of three.
        const int place = m_documents->currentRow();
        m_documents->setRows(documentsOfCurrent());
        if (place > 0 && place < std::ssize(m_documents->rows()))
            m_documents->setCurrentRow(place);
    }

    Message deleteQuestion(const Record& row) const override
    {
        // The base class builds the whole message; only the question and its explanation are
        // replaced with the wording for jobs.
        Message message = Ciselnik::deleteQuestion(row);
        message.text = "Opravdu vymazat zakázku ?";
        message.expanded =
            "Vymazat zakázku lze jen, pokud na ni není zaúčtován žádný doklad! Program provede kontrolu a pokud nalezne zaúčtovaný doklad s touto zakázkou ohlásí chybu.";
        return message;
    }

    /// Null in a pick list.
    Grid* m_documents = nullptr;
};

} // namespace

void registerZakazky(FormRegistry& registry)
{
    registry.add<Zakazky>("zakazky");
    // Jobs need no editor class of their own. The general one receives the table, the title, the
    // help topic and the longest name, which is 100 characters.
    registry.add<NamedCodeEditor>("zakazky_edit", &t::zakazky, "Zakázky", topic, longestName);
}

} // namespace zepo
