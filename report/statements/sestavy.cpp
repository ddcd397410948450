/*
 * Lets the user pick a statement, compute it for a period and edit its definition. `choose` fills
 * the list and calls `load`, which reads the definition and empties the result; a change in the
 * selection fields goes through `load` as well. `vypocet` then fills the grid and sets
 * `m_computed`, on which printing and export of the result depend. Commands that change a
 * statement ask the "sestavy_edit" dialog first, store through `write` and end in `choose` again.
 */
#include "core/year_closing.h"
#include "programy/framework/binder.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/grid.h"
#include "programy/framework/grid_export.h"
#include "programy/framework/lookups.h"
#include "programy/framework/saving.h"
#include "programy/framework/workspace.h"
#include "report/statements/definition_page.h"
#include "report/statements/exchange_file.h"
#include "report/statements/print_vypocet.h"
#include "report/statements/result_grid.h"
#include "schema/tables.h"

#include <QTabWidget>

namespace zepo {
namespace {

// The position of "Definice" in the list that the constructor passes to `pages`.
constexpr int definitionPage = 1;

class Sestavy : public Pform, public Printable {
public:
    explicit Sestavy(const Opening& opening)
        : Pform(opening),
          ui(*this),
          m_selection{.from = firstDayOfYear(context().obdobirok), .to = lastDayOfYear(context().obdobirok)},
          m_result(*new ResultGrid(*this)),
          m_definition(*this, m_statement, [this] { load(); })
    {
        setHelpId(statementsHelp);
        setRightClickMenu("rightsestavy");
        m_pages = &pages({{"&Náhled", "Výběr a výpočet sestavy", column({selectionFields(), m_result})},
                          {"&Definice", "Vzorce řádků a sloupců sestavy", m_definition.widget()}});
        setContent(*m_pages);
        // What most commands do, and whether they are offered, depends on the page in front.
        connect(m_pages, &QTabWidget::currentChanged, this, &Pform::commandsChanged);
        offerCommands();
        // Comes last because `load` needs `m_pages`. Zero asks for no particular statement, so the
        // first one by name is shown.
        choose(0);
    }

    /// "Tisk" is offered on "Definice" too, where the result may have been emptied by a change.
    PrintData printData() override
    {
        // The computation may be refused for its dates or fail halfway. Then `m_computed` is still
        // false and the print gets no rows, even if the grid shows some.
        if (!m_computed)
            vypocet();
        return statementPrintData(m_statement, m_selection, m_computed ? m_result.grid().rows() : Records());
    }

private:
    // The fields write straight into `m_selection` and `m_sestava`. Their change handler is
    // `load`, so a result computed for the former values does not stay on view. The two date boxes
    // are kept for `checkDates`, which moves the focus to them.
    QWidget& selectionFields()
    {
        const Action changed = [this] { load(); };
        m_fromBox = &ui.date(m_selection.from).named("param1").tip("Datum počátku období").onChange(changed);
        m_toBox = &ui.date(m_selection.to).named("param2").tip("Datum konce období").onChange(changed);
        Pcommand& compute = ui.button("&Výpočet", [this] { vypocet(); }).tip("Vypočte a zobrazí sestavu");
        setDefaultButton(compute);
        return fields({
            {"Sestava",
             ui.comboFrom(m_sestava, [this] { return m_names; })
                 .named("sestava")
                 .chars(30)
                 .tip("Výběr sestavy")
                 .onChange(changed),
             "Zaokrouhlit",
             row({ui.combo(m_selection.rounding, {{0.01_d, "0,01"}, {1_d, "1,00"}, {1000_d, "1000"}})
                      .named("zaokrouhlit")
                      .tip("Způsob zaokrouhlení")
                      .onChange(changed),
                  compute})},
            {"Datum  od", row({*m_fromBox, "do", *m_toBox}), "Středisko",
             row({ui.pick(m_selection.stredisko, lookups::strediska)
                      .named("cstrediska")
                      .limit(3)
                      .chars(4)
                      .tip("Filtr střediska - vyřadí filtr střediska ve sloupcích")
                      .onChange(changed),
                  "Zakázka",
                  ui.pick(m_selection.zakazka, lookups::zakazky)
                      .named("czakazky")
                      .limit(11)
                      .chars(11)
                      .tip("Filtr zakázky - vyřadí filtr zakázek ve sloupcích")
                      .onChange(changed)})},
        });
    }

    bool defining() const { return m_pages->currentIndex() == definitionPage; }
    // Zero stands for no statement, as when the list is empty.
    bool hasStatement() const { return m_sestava != 0; }

    void offerCommands()
    {
        // The commands serve both pages: on "Definice" they act on a line of the statement, on
        // "Náhled" on the statement as a whole. These conditions are evaluated long after this
        // method has returned, so they are captured by value and not by reference.
        const auto hasTarget = [this] { return defining() ? m_definition.hasCurrentLine() : hasStatement(); };
        const auto hasOutput = [this] { return defining() || (m_computed && m_result.grid().hasRows()); };
        offer(Command::tcmdnew, [this] { defining() ? m_definition.edit("N") : create(); });
        offer(Command::tcmdedit, [this] {
            defining() ? m_definition.edit("E") : rename();
        }).when([this, hasTarget] {
            // With neither grid of the definition active there is no current line, yet editing is
            // still offered there.
            return hasTarget() || (defining() && m_definition.activegrid() == ActiveGrid::None);
        });
        offer(Command::tcmdkopie, [this] { defining() ? m_definition.edit("K") : copy(); }).when(hasTarget);
        offer(Command::tcmddelete, [this] { defining() ? m_definition.remove() : remove(); }).when(hasTarget);
        offerPrint().when(hasOutput);
        offer(Command::tcmdexcel, [this] {
            defining() ? m_definition.exportToExcel() : tcmdexcel(m_result.grid());
        }).when(hasOutput);
        // Needs no statement, so one can be imported into an empty list.
        offer(Command::tcmdimport, [this] { tcmdimport(); }).when([this] { return !defining(); });
        offer(Command::tcmdexport, [this] { tcmdexport(); }).when([this] {
            return !defining() && hasStatement();
        });
    }

    /// Fills the list and loads that statement, or else the first by name.
    void choose(qint64 sestava)
    {
        m_names = choicesOf(statementHeads(db()), f::sestava, f::popis);
        const bool listed = indexOfChoice(m_names, sestava) >= 0;
        // After a deletion `write` passes 0, which is not listed, and the choice falls on the
        // first name. With no names left it is 0 again.
        m_sestava = listed ? sestava : m_names.empty() ? 0 : m_names.front().value.as<qint64>();
        load();
        refresh();
    }

    void load()
    {
        // The definition is read before the grid is reset, since the grid takes its columns from
        // it. `m_computed` has to fall together with the rows, or an emptied result would count as
        // computed.
        m_statement = nactisestavu(context(), m_sestava);
        m_computed = false;
        setWindowTitle(hasStatement() ? "Sestavy - " + m_statement.head[f::popis] : "Sestavy");
        m_pages->setTabEnabled(definitionPage, hasStatement());
        m_result.reset(m_statement.sloupce, m_selection.isWhole());
        m_definition.display();
    }

    bool checkDates()
    {
        const auto refuse = [this](QWidget* box, const QString& text) {
            // The focus goes to the faulty box, so the user can correct the date right away.
            focusOn(*box);
            messagebox(inputError(text));
            return false;
        };
        if (m_selection.from > m_selection.to)
            return refuse(m_fromBox, "Počáteční datum je větší než koncové.");
        // Both dates are held to the year of the context. With 2024 open, a period from 1 December
        // 2023 to 31 January 2024 is refused at its first date.
        if (m_selection.from.year() != context().obdobirok)
            return refuse(m_fromBox, "Počáteční datum není v aktuálním účetním období.");
        if (m_selection.to.year() != context().obdobirok)
            return refuse(m_toBox, "Koncové datum není v aktuálním účetním období.");
        return true;
    }

    void vypocet()
    {
        if (!checkDates())
            return;
        // The chart may have gained accounts since the rows were generated.
        load();
        Vypocet result = computeStatement(context(), m_statement, m_selection);
        // Must follow `load`, which clears the flag. After a failure the rows that were computed
        // are still shown, but the flag stays false and keeps them out of print and Excel.
        m_computed = !result.failure;
        m_result.grid().setRows(std::move(result.rows));
        if (result.failure)
            messagebox(*result.failure);
        // The opening balances of the year come from the closing of the one before.
        else if (const auto note = outdatedClosing(context(), m_selection.from.year() - 1))
            messagebox(*note);
    }

    // The first argument is the operation and the second the statement, or 0 for none. An empty
    // answer means the dialog was left without saving. For "N", "E" and "K" the answer is the
    // digit of the row type followed by the name: "2Rozvaha" is type 2 and the name "Rozvaha". "I"
    // returns the bare name and "X" a folder.
    QString ask(const Arguments& arguments)
    {
        return workspace().call("sestavy_edit", arguments).as<QString>();
    }

    /// Writes a change and shows the statement whose number it returns.
    void write(const std::function<qint64()>& change)
    {
        qint64 sestava = 0;
        // `change` runs inside `ulozittabulky`, and its number is used only after that reports
        // success. Otherwise the form stays on the statement it had.
        if (ulozittabulky(context(), [&] { sestava = change(); }))
            choose(sestava);
    }

    void create()
    {
        const QString answer = ask({"N", 0});
        if (answer.isEmpty())
            return;
        const Record head = Record(t::sestavy).set(f::typ_cislo, answer.front().digitValue());
        // A new statement starts as a head alone, without rows or columns.
        write([&] { return addStatement(db(), {head}, answer.mid(1)); });
    }

    void rename()
    {
        const QString answer = ask({"E", m_sestava});
        if (answer.isEmpty())
            return;
        write([&] {
            // The type digit is dropped: the dialog lets the type be set for a new statement only.
            renameStatement(db(), m_sestava, answer.mid(1));
            return m_sestava;
        });
    }

    void copy()
    {
        if (const QString answer = ask({"K", m_sestava}); !answer.isEmpty())
            write([&] { return addStatement(db(), statementRecords(db(), m_sestava), answer.mid(1)); });
    }

    void remove()
    {
        if (!context().confirm(
                question("Vymazat sestavu", "Opravdu vymazat sestavu ?", {}, m_statement.head[f::popis])))
            return;
        write([this] {
            deleteStatement(db(), m_sestava);
            // The deleted number must not be chosen again, so 0 leads to the first remaining
            // statement.
            return 0;
        });
    }

    void tcmdimport()
    {
        Records records;
        // The dialog fills `records` through this pointer while `ask` is running, so the variable
        // has to outlive the call.
        if (const QString name = ask(Arguments{"I", 0}.with(&records)); !name.isEmpty())
            write([&] { return addStatement(db(), records, name); });
    }

    void tcmdexport()
    {
        const QString folder = ask({"X", m_sestava});
        if (folder.isEmpty())
            return;
        // Prepared as a success and replaced as a whole if writing throws, so a single message is
        // shown either way.
        Message outcome{
            .instruction = "Export", .text = "Sestava byla uložena.", .icon = MessageIcon::Information};
        try {
            writeExchangeFile(folder, statementRecords(db(), m_sestava));
        } catch (const Error& error) {
            outcome = {.instruction = "Export",
                       .text = "Sestava nebyla uložena.",
                       .expanded =
                           "Při vytváření archivního souboru došlo k chybě! Export sestavy nebyl dokončen.",
                       .buttons = Buttons::Storno,
                       .icon = MessageIcon::Error,
                       .footer = error.text()};
        }
        messagebox(outcome);
    }

    Binder ui;
    Choices m_names;
    qint64 m_sestava = 0;
    StatementSelection m_selection;
    UserStatement m_statement;
    /// The grid holds the whole result for the statement and the selection as they are now.
    bool m_computed = false;
    ResultGrid& m_result;
    // Declared after `m_statement` because it is constructed with it; members are initialised in
    // the order of declaration.
    DefinitionPage m_definition;
    QTabWidget* m_pages = nullptr;
    QWidget* m_fromBox = nullptr;
    QWidget* m_toBox = nullptr;
};

} // namespace

void registerSestavy(FormRegistry& registry)
{
    registry.add<Sestavy>("sestavy");
}

} // namespace zepo
