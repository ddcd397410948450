/*
 * Closes an accounting year and opens the next one from a modal window, which is built only when
 * the year's totals raise no objection. The window holds four closing accounts and a list of
 * account changes, which a separate editor adds to or alters one at a time. Deleting a change
 * marks its old account in memory; the stored row goes when the editor or the closing next saves.
 * Closing checks the accounts, computes and stores inside one save, then renews the shown state,
 * offers the print and reorganises the data.
 */
#include "programy/closings/konec_roku.h"

#include "core/print_data.h"
#include "core/reorganisation.h"
#include "programy/closings/year_end.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/grid.h"
#include "programy/framework/grid_header.h"
#include "programy/framework/lookups.h"
#include "programy/framework/record_editor.h"
#include "programy/framework/saving.h"
#include "programy/framework/workspace.h"
#include "schema/tables.h"

#include <QLabel>
#include <QTabWidget>

namespace zepo {
namespace {

constexpr int yearEndHelp = 128;
// The index of the "Změna účtu" tab, counted from zero in the order in which the constructor
// passes the pages. It has to change together with that order, or the list's commands are offered
// on the wrong page.
constexpr int changesPage = 1;

/// An account change that is deleted from the list stays stored until the editor or the closing saves.
void removeChanges(Database& db, const QStringList& oldAccounts)
{
    // An empty list runs no statement, so the callers need not test for it.
    for (const QString& ucet : oldAccounts)
        db.exec("DELETE FROM ucet_prevod WHERE olducet = ?", ucet);
}

/// The list attaches the old accounts of the rows that were deleted from it.
class KonecRokuEdit : public RecordEditor {
public:
    explicit KonecRokuEdit(const Opening& opening) : RecordEditor(opening, t::ucet_prevod, f::olducet)
    {
        setObjectName("KonecRokuEdit");
        setWindowTitle("Konec roku - změna účtu");
        setHelpId(yearEndHelp);
        // The list in the closing window selects changes by this year, so a row saved without it
        // would not appear there.
        record.set(f::rok, context().obdobirok);
        setBody(fields({
            {"Původní účet", ui.pick(f::olducet, lookups::osnova),
             ui.sayEntry(f::olducet, lookups::osnova, f::popis).chars(36)},
            {"Nový účet", ui.pick(f::newucet, lookups::osnova),
             ui.sayEntry(f::newucet, lookups::osnova, f::popis).chars(36)},
        }));
    }

private:
    // The tests go from the plainest to the one that looks at other changes. Emptiness comes
    // first, because two empty accounts would otherwise be reported as being the same.
    bool check() override
    {
        // With both accounts empty, the old one is reported and gets the focus; the new one is
        // named only when the old one is filled in.
        if (record[f::olducet].isEmpty() || record[f::newucet].isEmpty())
            return refuse(record[f::olducet].isEmpty() ? f::olducet : f::newucet,
                          inputError("Musí být zadány oba účty."));
        if (record[f::olducet] == record[f::newucet])
            return refuse(f::newucet, inputError("Původní i nový účet jsou stejné.",
                                                 "Nebylo by odkud kam zůstatky přeúčtovat."));
        if (const auto refused = notBalanceSheet(db(), record))
            return refuse(f::olducet, *refused);
        // An old account may have one change only. The right side runs just when the account is
        // taken, and what refuse() returns is then the result of the check.
        return !isTaken(f::olducet)
               || refuse(f::olducet, inputError("Původní účet již existuje !",
                                                "Nemůžete původní účet přeúčtovat na jiný účet dvakrát."));
    }

    void write(Record& copy) override
    {
        RecordEditor::write(copy);
        // The pointer is null when the editor was opened without an attached list, and then there
        // is nothing to remove.
        if (const auto* deleted = arguments().attachment<QStringList>())
            removeChanges(db(), *deleted);
    }
};

// The window of the closing. The list, the calculation and the print all take the account changes
// from changes(), so a change deleted here but still stored is left out of each of them alike.
class KonecRoku : public Pform, public Printable {
public:
    KonecRoku(const Opening& opening, Money result)
        : Pform(opening, Kind::Modal),
          ui(*this),
          m_result(result),
          m_accounts(defaultClosingAccounts(db())),
          m_list(*new Grid(
              *this, "ucet_prevod",
              {col(f::olducet, "Původní účet", 16).account(), col(f::newucet, "Nový účet", 16).account()}))
    {
        setObjectName("KonecRoku");
        setWindowTitle("Konec roku");
        // Its size follows the note of the year's state, which the closing gives it while it is open.
        setWindowStyle({.resizable = false});
        m_stateNote.setObjectName("stav");
        setHelpId(yearEndHelp);
        m_list.header().setSectionsMovable(false);
        m_list.header().setSectionResizeMode(QHeaderView::Fixed);
        m_list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_list.setPreferredRows(4);
        m_list.setRows(changes());

        QTabWidget& frame = pages({
            {"&Obecné", {}, generalPage()},
            {"Změ&na účtu",
             {},
             column({note("Zůstatek původního účtu se v příštím roce otevře na novém účtu."), m_list})},
        });
        setContent(frame);
        offerCommands(frame);
        offerPrint().when([this] { return m_closed; });
        // Comes last, because it walks from the note up through its parents to this window, and
        // they are joined only once the pages are its content.
        showState();
    }

    /// The documents that the closing stored, or those that it would store now; the balances as they are.
    PrintData printData() override
    {
        // Needed for a closed year too: the balances and the result come from here, while a stored
        // closing supplies just the two documents.
        const YearEnd yearEnd(context(), m_accounts, changes());
        const std::optional<StoredYearEnd> stored = storedYearEnd(db(), context().obdobirok);
        const DocumentData& closing = stored ? stored->closing : yearEnd.closingDocument();
        const DocumentData& opening = stored ? stored->opening : yearEnd.openingDocument();
        // The balances go in twice, as the main list and as the table "KonecRoku", beside the rows
        // of both documents.
        PrintData data{.list = yearEnd.balances(),
                       .tables = {{"KonecRoku", yearEnd.balances()},
                                  {"zavreni", closing.rows},
                                  {"otevreni", opening.rows}}};
        return data.set(Field<Money>("vysledek"), yearEnd.result())
            .set(Field<qint64>("cislo_zavreni"), closing.head[f::cislo])
            .set(Field<QDate>("datum_zavreni"), closing.head[f::datum])
            .set(Field<qint64>("cislo_otevreni"), opening.head[f::cislo])
            .set(Field<QDate>("datum_otevreni"), opening.head[f::datum]);
    }

private:
    // One account that the general page asks for. The member pointer tells which string of
    // ClosingAccounts is edited. The name is given to the input field and is also what
    // checkAccounts() searches by, so it must be unique within the window. The last two texts make
    // up the message shown when the account is empty.
    struct AccountField {
        QString ClosingAccounts::*account;
        const char* name;
        const char* caption;
        const char* tip;
        const char* missing;
        const char* advice;
    };

    static constexpr const char* allAccountsNeeded = "Bez něj nelze účetní knihy uzavřít a znovu otevřít.";
    // The order of the entries is the order of the fields on the page and also the order in which
    // empty accounts are reported. A new entry gets its input field and its check without other
    // changes.
    static constexpr AccountField accountFields[] = {
        {&ClosingAccounts::result, "ucet1", "Zaúčtovat na účet", "Účet HV ve schvalovacím řízení",
         "Není zadán účet HV po zdanění.",
         "Musíte zadat účet na který bude zaúčtován zisk / ztráta hospodářského výsledku."},
        {&ClosingAccounts::opening, "ucet2", "Počáteční účet rozvahový", "Počáteční účet rozvahový (701)",
         "Není zadán počáteční účet rozvahový.", allAccountsNeeded},
        {&ClosingAccounts::closing, "ucet3", "Konečný účet rozvahový", "Konečný účet rozvahový (702)",
         "Není zadán konečný účet rozvahový.", allAccountsNeeded},
        {&ClosingAccounts::profitAndLoss, "ucet4", "Účet zisků a ztrát", "Účet zisků a ztrát (710)",
         "Není zadán účet zisků a ztrát.", allAccountsNeeded},
    };

    QWidget& generalPage()
    {
        // For the year 2023 the heading speaks of closing 2023 and opening 2024. A result of
        // exactly zero is labelled "Zisk", as only one below zero counts as a loss.
        std::vector<Items> lines{{heading(QString("Uzavření roku %1 a otevření roku %2")
                                              .arg(context().obdobirok)
                                              .arg(context().obdobirok + 1))},
                                 {"Hospodářský výsledek",
                                  ui.say(m_result)
                                      .picture("999 999 999.99")
                                      .strong()
                                      .named("vysledek")
                                      .tip("Součet zůstatků účtů tř. 5 a 6"),
                                  label(m_result < 0 ? "Ztráta" : "Zisk")}};
        for (const AccountField& field : accountFields) {
            // The input and the description beside it are bound to the same string of m_accounts,
            // which lives as long as the window. A local copy here would leave the closing with
            // the old account.
            QString& ucet = m_accounts.*field.account;
            lines.push_back({field.caption,
                             ui.pick(ucet, lookups::osnova).musibyt().named(field.name).tip(field.tip),
                             ui.sayEntry(ucet, lookups::osnova, f::popis).chars(38)});
        }
        return column(
            {fields(lines), m_stateNote,
             row({stretch(), ui.button("&Uzavřít rok", [this] { closeYear(); }).picture("konec_roku"),
                  ui.button("&Tisk", [this] { print(); })
                      .named("tisk")
                      .picture("tisk")
                      .enabledWhen([this] { return m_closed; })
                      .tip("Doklady uzavření a otevření roku a konečné zůstatky účtů"),
                  stornoButton(*this)})});
    }

    /// Whether the year is closed, and whether that closing or the one of the year before still holds.
    /// Broken into lines by hand, which the width of the window does not change.
    void showState()
    {
        const int year = context().obdobirok;
        // Read from the database each time, so the print becomes available as soon as a closing is
        // stored.
        m_closed = storedYearEnd(db(), year).has_value();
        QStringList lines;
        // The opening of this year was made by closing the year before. In 2024, a change made to
        // the accounts of 2023 after their closing shows here, and the remedy is to run the
        // closing in 2023 again.
        if (closingOutdated(context(), year - 1))
            lines << QString("Otevření roku %1 neodpovídá účtům roku %2, které se po jeho uzavření\n"
                             "změnily: v roce %2 spusťte Konec roku znovu.")
                         .arg(year)
                         .arg(year - 1);
        // Both warnings can stand together, one under the other. The plain message that the year
        // is closed appears only when neither applies, so it never stands beside a warning.
        if (closingOutdated(context(), year))
            lines << QString("Účty roku %1 se po jeho uzavření změnily, otevření roku %2 jim\n"
                             "už neodpovídá: uzavřete rok znovu.")
                         .arg(year)
                         .arg(year + 1);
        else if (m_closed && lines.isEmpty())
            lines
                << QString("Rok %1 je uzavřen. Jeho doklady a zůstatky vytisknete příkazem Tisk.").arg(year);
        m_stateNote.setText(lines.join('\n'));
        m_stateNote.setVisible(!lines.isEmpty());
        // The page's tab widget would keep the height of the page as it was.
        for (QWidget* inside = &m_stateNote; inside && inside != this; inside = inside->parentWidget())
            inside->updateGeometry();
        // The conditions of the print button and command read m_closed, which may just have
        // changed.
        refresh();
    }

    // The cast attaches the window as a Pform pointer and not as a pointer to this class.
    // Attachments are asked for by type, as KonecRokuEdit does with its list.
    void print() { workspace().call("tisk", Arguments{objectName()}.with(static_cast<Pform*>(this))); }

    void offerCommands(QTabWidget& frame)
    {
        const auto onList = [&frame] { return frame.currentIndex() == changesPage; };
        // Editing and deleting read the current row, so besides the right page they need a list
        // that is not empty.
        const auto onRow = [this, onList] { return onList() && m_list.hasRows(); };
        offer(Command::tcmdnew, [this] { editChange({"N"}); }).when(onList);
        offer(Command::tcmdedit, [this] { editChange({"E", m_list.current()[f::olducet]}); }).when(onRow);
        offer(Command::tcmddelete, [this] { deleteChange(); }).when(onRow);
        // The conditions above depend on the visible page, so switching pages must have them
        // evaluated again.
        connect(&frame, &QTabWidget::currentChanged, this, &Pform::commandsChanged);
    }

    // The stored changes of this year without those marked in m_deleted. The rows are dropped from
    // the result only, not from the table.
    Records changes() const
    {
        Records rows = db().select(t::ucet_prevod, "rok = ? ORDER BY olducet", context().obdobirok);
        std::erase_if(rows, [this](const Record& row) { return m_deleted.contains(row[f::olducet]); });
        return rows;
    }

    void editChange(const Arguments& arguments)
    {
        // The marks are handed to the editor and m_deleted is left empty. When the editor saves,
        // the marked rows leave the table together with its own write; when it does not, changes()
        // no longer hides them and they are listed again.
        const Value saved = workspace().call("konec_roku_edit", arguments.with(std::exchange(m_deleted, {})));
        m_list.setRows(changes());
        // An empty result means there is no saved account to go to, so the cursor returns to the
        // account that was opened for editing.
        m_list.locate(f::olducet, saved.isEmpty() ? arguments[1] : saved);
    }

    void deleteChange()
    {
        // Taken before the list is filled again, so that the cursor stays in place. Deleting row 1
        // of rows 0 to 2 puts it on the former row 2, which has moved up.
        const int place = m_list.currentRow();
        // Must precede changes(), which leaves out just what is marked here.
        m_deleted << m_list.current()[f::olducet];
        m_list.setRows(changes());
        m_list.setCurrentRow(place);
    }

    bool checkAccounts()
    {
        for (const AccountField& field : accountFields) {
            if ((m_accounts.*field.account).isEmpty()) {
                // The dereference relies on generalPage() having named the input from the same
                // entry of accountFields.
                focusOn(*findChild<QWidget*>(field.name));
                messagebox(inputError(field.missing, field.advice));
                return false;
            }
        }
        return true;
    }

    // Stores the closing and tells whether it was stored. YearEnd is built inside the save, so the
    // objection is judged on the same figures that are then stored.
    bool storeClosing()
    {
        std::optional<YearEnd> yearEnd;
        std::optional<Message> objection;
        context().dialogue().waitwind("Uzavírám konec roku.");
        const bool written = ulozittabulky(context(), [&] {
            objection = yearEnd.emplace(context(), m_accounts, changes()).objection();
            // Leaves before anything is removed or stored. The save itself may still report
            // success, which is why the return value below tests the objection as well.
            if (objection)
                return;
            // The calculation above has already left these changes out; here they leave the table
            // too, in the same save as the closing.
            removeChanges(db(), m_deleted);
            yearEnd->store();
        });
        // The waiting message is cleared before a message box can open, whether the closing was
        // stored or not.
        context().dialogue().waitwind({});
        if (objection)
            messagebox(*objection);
        return written && !objection;
    }

    /// The window stays, so that each of the printouts can be had after the one that the dialog offers first.
    void closeYear()
    {
        if (!checkAccounts() || !storeClosing())
            return;
        // The rows are gone from the table now. A mark kept any longer would hide a change entered
        // later for the same old account.
        m_deleted.clear();
        m_list.setRows(changes());
        // Must come before print(), as the print is offered only for a closed year.
        showState();
        print();
        reorganizace(context());
        // Repeated so that the note shows the state after the reorganisation and not the one from
        // before the print.
        showState();
    }

    Binder ui;
    Money m_result;
    ClosingAccounts m_accounts;
    Grid& m_list;
    // Old accounts of changes deleted from the list but still stored. Emptied by a successful
    // closing and by handing them to the editor.
    QStringList m_deleted;
    // Set by showState() alone; the print command and its button depend on it.
    bool m_closed = false;
    // Exists before the constructor's body runs, so generalPage() can place it. Its text comes
    // from showState().
    QLabel& m_stateNote = note({});
};

// Shows the reason and returns null instead of a window when the totals do not balance. The result
// shown in the window comes from the same totals that passed the test.
std::unique_ptr<Pform> openIfBalanced(const Opening& opening)
{
    const Context& context = opening.workspace.context();
    const KindTotals totals = kindTotals(context);
    if (const auto refused = imbalance(context, totals)) {
        context.messagebox(*refused);
        return nullptr;
    }
    return std::make_unique<KonecRoku>(opening, totals.result());
}

} // namespace

void registerKonecRoku(FormRegistry& registry)
{
    // A factory, because opening may be refused. The editor below has no such test and is built
    // from the opening alone; its name is the one that editChange() calls.
    registry.addFactory("konec_roku", openIfBalanced);
    registry.add<KonecRokuEdit>("konec_roku_edit");
}

} // namespace zepo
