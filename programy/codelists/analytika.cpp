/*
 * Lets the user keep the categories of `analytika`, one page for each type, and edit a single one.
 * A category points by `operace` to an entry of analyticOperations(), which supplies the choices
 * in the editor and the type description in the grid. The list opens the editor by its registered
 * name, and both log what they change under the same module letter. Categories marked `systemove`
 * can be neither deleted nor moved to another operation.
 */
#include "core/analytic_operations.h"
#include "core/event_log.h"
#include "programy/codelists/code_list_forms.h"
#include "programy/codelists/paged_code_list.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/record_editor.h"
#include "schema/fields.h"
#include "schema/tables.h"

namespace zepo {
namespace {

constexpr int topic = 102;
constexpr auto logModule = "H";

// Declared here rather than in the schema: the column is filled by readPage() for display.
constexpr Field<QString> typpopis{"typpopis"};

// Serves two lookups: by `typ` it gives the operations an editor may offer, by `operace` the one a
// category refers to. The result may be empty, so callers test before they use front().
Records operationsWith(const Field<QString>& field, const QString& value)
{
    Records found = analyticOperations();
    std::erase_if(found, [&](const Record& operation) { return operation[field] != value; });
    return found;
}

class AnalytikaEdit : public RecordEditor {
public:
    explicit AnalytikaEdit(const Opening& opening) : RecordEditor(opening, t::analytika, f::zkratka)
    {
        // The type comes from the page on which the entry is added. It must be set before the
        // operations are looked up, because it decides what the combo offers and what the window
        // is called.
        if (record.isNew())
            record.set(f::typ, arguments()[2].as<QString>());
        if (record.isNew() && record[f::typ].isEmpty())
            zavrit();
        const Records offered = operationsWith(f::typ, record[f::typ]);
        // front() on an empty list would be undefined, and a type without operations gives one,
        // hence the plain title.
        setWindowTitle(offered.empty() ? "Analytika" : offered.front()[f::nazev_typu]);
        setHelpId(topic);
        setBody(fields({
            {"Zkratka", ui.text(f::zkratka)},
            {"Popis", ui.text(f::popis)},
            {"Typ", ui.combo(f::operace, choicesOf(offered, f::operace, f::popis)).enabledWhen([this] {
                 // A `systemove` category keeps its operation, though its code and description can
                 // still be edited.
                 return !record[f::systemove];
             })},
            {ui.check(f::uzavreno, "Uzavřeno")},
        }));
    }

private:
    // Stops at the first objection. The code is known to be filled in by the time isTaken() looks
    // for duplicates.
    bool check() override
    {
        if (!require(f::zkratka, "Není zadána zkratka.") || !require(f::popis, "Není zadán popis."))
            return false;
        if (record[f::operace].isEmpty())
            return warn(f::operace,
                        inputError("Není zadán typ analytiky.", "Základní údaj nutný pro funkci programu."));
        return !isTaken(f::zkratka)
               || warn(f::zkratka,
                       inputError(
                           "Zkratka v číselníku již existuje !",
                           "Zkratka v číselníku musí být unikátní, nemůže se opakovat. Zvolte jinou zkratku.",
                           record[f::zkratka].trimmed()));
    }

    // Refuses in the same way as refuse(), but with the warning icon in place of the one the
    // message came with.
    bool warn(const AnyField& field, Message message)
    {
        message.icon = MessageIcon::Warning;
        return refuse(field, message);
    }

    void write(Record& category) override
    {
        QString logged = category[f::zkratka];
        // A changed code is logged as old and new, with the old one padded to the column's width
        // so that the arrows line up. An unchanged or new one is logged alone.
        if (!category.isNew() && category.changed(f::zkratka))
            logged.prepend(category.stored(f::zkratka).leftJustified(t::analytika.column(f::zkratka).width)
                           + " -> ");
        zmenenDoklad(context(), category, logModule, logged);
        db().save(category);
    }
};

PagedList analytika()
{
    const GridColumns columns{
        col(f::zkratka, "Zkratka", 13).tip("Zkratka analytiky vyplňovaná v dokladech").sorted(),
        col(f::popis, "Popis uživatelské analytiky", 36).stretch(),
        col(typpopis, "Typ analytiky", 36),
    };
    return {
        .caption = "Účetní operace - Analytika",
        .helpId = topic,
        .table = t::analytika,
        .key = f::zkratka,
        .pageField = f::typ,
        .title = f::popis,
        .editor = "analytika_edit",
        .pages =
            {
                {"PZP", "Příjmy z podnikání", "Analytika Příjmy z podnikání", columns},
                {"VNP", "Výdaje na podnikání", "Analytika Výdaje na podnikání", columns},
                {"PNZD", "Příjmy nezvyšující základ daně", "Analytika Příjmy nezvyšující základ daně",
                 columns},
                {"VNZD", "Výdaje nesnižující základ daně", "Analytika Výdaje nezvyšující základ daně",
                 columns},
                {"PNC", "Peníze na cestě", "Analytika Peníze na cestě", columns},
            },
    };
}

/// The second argument of its pick list is the document's side, "P" or "V".
class Analytika : public PagedCodeList {
public:
    explicit Analytika(const Opening& opening) : PagedCodeList(opening, analytika())
    {
        // A document on side "V" starts with the expenses page; with any other argument the base
        // class's choice of page stands.
        if (arguments()[1] == Value("V"))
            showPage("VNP");
    }

private:
    Records readPage(const QString& typ) const override
    {
        Records categories = PagedCodeList::readPage(typ);
        for (Record& category : categories) {
            // The stored `operace` is a key, so its description is looked up for each row. A key
            // that no operation has leaves the cell empty instead of failing.
            const Records operation = operationsWith(f::operace, category[f::operace]);
            category.put(typpopis, operation.empty() ? QString() : operation.front()[f::popis]);
        }
        return categories;
    }

    bool mayDelete(const Record& row) override
    {
        // Ordinary rows go on to the base class, which has its own say; a `systemove` row is
        // refused here before that is asked.
        if (!row[f::systemove])
            return PagedCodeList::mayDelete(row);
        messagebox({.instruction = "Vymazat z číselníku",
                    .text = "Analytiku nelze vymazat, je používána v jiné evidenci.",
                    .expanded = "Analytiku program potřebuje ke své činnosti.",
                    .buttons = Buttons::Storno,
                    .icon = MessageIcon::Warning});
        return false;
    }

    void remove(const Record& row) override
    {
        PagedCodeList::remove(row);
        // The row is a copy held by the caller's side of the call, so its code can still be read
        // after the deletion.
        logEvent(context(), logModule, EventType::Deleted, row[f::zkratka]);
    }
};

} // namespace

void registerAnalytika(FormRegistry& registry)
{
    registry.add<Analytika>("analytika");
    registry.add<AnalytikaEdit>("analytika_edit");
}

} // namespace zepo
