#include "core/context.h"
#include "core/document_kind.h"
#include "programy/codelists/code_list_forms.h"
#include "programy/codelists/paged_code_list.h"
#include "programy/framework/ciselnik.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/lookups.h"
#include "programy/framework/record_editor.h"
#include "programy/framework/workspace.h"

#include <QTabWidget>

namespace zepo {
namespace {

constexpr auto caption = "Předkontace";
constexpr int topic = 156;

/// The rows keep their accounts, so nothing that is posted changes.
void renameInDocuments(Database& db, const Record& rule, const QString& newCode)
{
    // The module letter selects the table of document rows, so the same code used in another
    // module is left alone. The stored code is what the documents still hold, so this must run
    // before the rule is saved. An empty new code clears the reference.
    db.exec("UPDATE " + findKind(rule[f::modul])->rows->name() + " SET predkontac = ? WHERE predkontac = ?",
            newCode, rule.stored(f::predpis));
}

/// Its third argument is the module letter, since a code is unique only within its module.
class PredkontaceEditace : public RecordEditor {
public:
    explicit PredkontaceEditace(const Opening& opening) : RecordEditor(opening, t::predkontace, f::predpis)
    {
        setObjectName("PredkontaceEditace");
        setWindowTitle(caption);
        setHelpId(topic);
        const QString modul = arguments()[2].as<QString>();
        // The base class looks a record up by code alone and may have found the rule of another
        // module. If "PR" exists under both P and B, this second lookup takes the one of the
        // module asked for. A new rule just receives its module.
        const std::optional<Record> rule =
            record.isNew() ? record.set(f::modul, modul) : findRule(record[f::predpis], modul);
        // Without a module, or with a code that the module does not have, there is nothing to edit
        // and the form closes before it gets a body.
        if (modul.isEmpty() || !rule) {
            zavrit();
            return;
        }
        // Must precede lines(), which reads the module from the record to choose the fields.
        record = *rule;
        setWindowStyle({.resizable = false, .remembered = false});
        setBody(fields(lines()));
    }

private:
    std::optional<Record> findRule(const QString& predpis, const QString& modul) const
    {
        return db().find(t::predkontace, "predpis = ? AND modul = ?", predpis, modul);
    }

    Items accountLine(const char* label, const Field<QString>& field, const QString& tip,
                      const Lookup& lookup)
    {
        // One line of the form: the label, the box that picks an account and, beside it, the
        // description of the account entered.
        return {label, ui.pick(field, lookup).tip(tip), ui.sayEntry(field, lookup, f::popis).chars(32)};
    }

    std::vector<Items> lines()
    {
        const bool internal = record[f::modul] == u"I";
        std::vector<Items> lines{
            {"Zkratka", ui.text(f::predpis).upper().tip("Zkratka předpisu předkontace")},
            {"Popis", ui.text(f::nazev).tip("Název předkontace")},
            accountLine(internal ? "Má Dáti" : "Základ", f::madati, "Účet základu Má Dáti", lookups::osnova),
        };
        if (internal) {
            lines.push_back(accountLine("Dal", f::dal, "Účet základu Dal", lookups::osnova));
        } else if (context().isVatPayer()) {
            const Lookup vatAccounts = lookups::osnova.with(343);
            lines.push_back(accountLine("DPH snížené", f::ucet_l, "Účet DPH snížené sazby", vatAccounts));
            lines.push_back(accountLine("DPH základní", f::ucet_h, "Účet DPH základní sazby", vatAccounts));
        }
        return lines;
    }

    bool check() override
    {
        // Blanks around the code do not count, so " A " has a length of one and is refused.
        if (record[f::predpis].trimmed().size() < 2)
            return refuse(f::predpis, inputError("Zkratka předkontace musí mít délku nejméně dva znaky."));
        if (!require(f::nazev, "Není zadán popis."))
            return false;
        Message taken =
            inputError("Zkratka v číselníku již existuje !",
                       "Zkratka v číselníku musí být unikátní, nemůže se opakovat. Zvolte jinou zkratku.");
        taken.icon = MessageIcon::Warning;
        // True when the code is free; otherwise the answer is that of refuse(), which points to
        // the code field.
        return !isCodeTaken() || refuse(f::predpis, taken);
    }

    bool isCodeTaken() const
    {
        // An unchanged code is not looked up, as the search would find the rule being edited. The
        // same code in another module does not count as taken.
        return (record.isNew() || record.changed(f::predpis))
               && findRule(record[f::predpis], record[f::modul]);
    }

    // Asks about the code once more just before storing, as another user may have taken it since
    // check() ran. The exception leaves both the documents and the rule unwritten.
    void write(Record& rule) override
    {
        // The table has no key that would stop a second workstation.
        if (isCodeTaken())
            throw DatabaseError("Zkratka v číselníku již existuje !", DatabaseError::duplicateKey);
        // Here the record still knows its old code, by which the documents are found.
        if (!rule.isNew() && rule.changed(f::predpis))
            renameInDocuments(db(), rule, rule[f::predpis]);
        db().save(rule);
    }
};

GridColumns columnsOf(const Context& context, const QString& modul)
{
    const bool internal = modul == u"I";
    const bool withVat = !internal && context.isVatPayer();
    return {
        col(f::predpis, "Předpis", 9).tip("Kód předpisu předkontace").sorted(),
        col(f::nazev, "Název", 35).tip("Popis předkontace").stretch(),
        col(f::madati, "Účet zákl.", 10).tip("Proti účet částky bez DPH").account().onlyIf(!internal),
        col(f::ucet_l, "DPH sníž.", 10).tip("Proti účet částky DPH snížené sazby").account().onlyIf(withVat),
        col(f::ucet_h, "DPH zákl.", 10).tip("Proti účet částky DPH základní sazby").account().onlyIf(withVat),
        col(f::madati, "Má dáti", 10).tip("Účet Má dáti").account().onlyIf(internal),
        col(f::dal, "Dal", 10).tip("Účet Dal").account().onlyIf(internal),
    };
}

/// The second argument of its pick list is the only module to show.
PagedList predkontace(const Opening& opening)
{
    // The letters are the values stored in f::modul; the editor receives them as its third
    // argument, and findKind takes them to find the documents.
    std::vector<CodeListPage> pages{
        {"P", "Pokladna", "Předkontace pro pokladní doklady"},
        {"B", "Banka", "Předkontace pro bankovní doklady"},
        {"I", "Interní doklady", "Předkontace pro interní doklady"},
        {"Y", "Faktury vydané", "Předkontace pro faktury vydané"},
        {"F", "Faktury přijaté", "Předkontace pro faktury přijaté"},
    };
    for (CodeListPage& page : pages)
        page.columns = columnsOf(opening.workspace.context(), page.value);
    // A value that matches none of the pages leaves all five in the list.
    const auto only = std::ranges::find(pages, opening.arguments[1].as<QString>(), &CodeListPage::value);
    const bool narrowed = only != pages.end();
    return {
        .objectName = "PREDKONTACE",
        .caption = caption + (narrowed ? ":  " + only->caption : QString()),
        .helpId = topic,
        .table = t::predkontace,
        .key = f::predpis,
        .pageField = f::modul,
        .title = f::nazev,
        .editor = "predkontace_edit",
        .pages = narrowed ? std::vector{*only} : pages,
    };
}

class Predkontace : public PagedCodeList {
public:
    explicit Predkontace(const Opening& opening) : PagedCodeList(opening, predkontace(opening))
    {
        // Without tabs to choose from, a list narrowed to one module shows no tab bar.
        pageFrame().setTabBarAutoHide(true);
    }

private:
    void started() override
    {
        PagedCodeList::started();
        m_shown = &grid();
        // Connected after the base class has connected its own handler. Qt calls them in that
        // order, so the new page's rows are already loaded when keepCode() searches them.
        connect(&pageFrame(), &QTabWidget::currentChanged, this, [this] { keepCode(); });
    }

    /// Modules often have rules of the same code, which are then easy to compare.
    void keepCode()
    {
        // The page just left still has its rows and its current row, as only the page in front is
        // reloaded.
        const Grid* before = std::exchange(m_shown, &grid());
        // Moving from "PR" in P to B selects "PR" there; if B has no such code, or the page left
        // was empty, the first row is selected.
        if (!before->hasRows() || !grid().locate(f::predpis, before->current()[f::predpis]))
            grid().setCurrentRow(0);
    }

    bool mayDelete(const Record& rule) override
    {
        Message message = deleteCodeQuestion(rule[f::predpis], rule[f::nazev]);
        // Adds to the usual question what the delete does to documents: they lose the reference
        // but keep their posting.
        message.expanded =
            "Vymazaná předkontace bude odstraněna ze všech dokladů. Zaúčtování dokladů se nezmění.";
        return context().confirm(message);
    }

    void remove(const Record& rule) override
    {
        // Clears the code in the module's documents first, in the same transaction as the delete,
        // so none is left pointing to a rule that is gone.
        renameInDocuments(db(), rule, "");
        // Both fields are needed in the condition; by code alone, the rules of other modules with
        // that code would go too.
        db().exec("DELETE FROM predkontace WHERE predpis = ? AND modul = ?", rule[f::predpis],
                  rule[f::modul]);
    }

    // The grid that was in front before the latest change of page. It is not owned here, and is
    // null until started() sets it.
    const Grid* m_shown = nullptr;
};

} // namespace

void registerPredkontace(FormRegistry& registry)
{
    registry.add<Predkontace>("predkontace");
    // The name has to equal the .editor given in predkontace(), by which the list calls this form.
    registry.add<PredkontaceEditace>("predkontace_edit");
}

} // namespace zepo
