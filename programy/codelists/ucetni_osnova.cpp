/*
 * Shows the chart of accounts in three forms: the full list with balances and movements, a pick
 * list of accounts alone, and the standard chart from which the account editor takes a number. The
 * full list builds on the pick list and adds a period, read from the filter each time the rows are
 * read. The balances, the movements page and the print all use that stored period, so they agree
 * with each other. Changes made from the movements page are followed by a fresh read, after which
 * the line is sought again.
 */
#include "core/chart.h"
#include "core/context.h"
#include "core/dialogue.h"
#include "programy/codelists/account.h"
#include "programy/codelists/code_list_forms.h"
#include "programy/codelists/ledger.h"
#include "programy/codelists/ucetni_osnova_edit.h"
#include "programy/framework/ciselnik.h"
#include "programy/framework/column_caption.h"
#include "programy/framework/drill_down.h"
#include "programy/framework/filter_grid.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/saving.h"
#include "programy/framework/workspace.h"
#include "schema/fields.h"
#include "schema/tables.h"

#include <QTabWidget>

namespace zepo {
namespace {

// Must match the caption of the period row in the shipped filter: the row is looked up, and
// removed for the pick list, by this text.
constexpr auto periodRow = "Účetní období";
// The ampersand marks the keyboard shortcut of the tab; `nameMovementsPage` appends the account to
// this text.
constexpr auto movementsCaption = "Po&hyby na účtu";
constexpr Field<QDate> od_soucet{"od_soucet"};
constexpr Field<QDate> do_soucet{"do_soucet"};

GridColumn amountColumn(const Field<Money>& field, const QString& caption, const QString& tip, int width = 13)
{
    return col(field, caption, width).tip(tip).picture("999 999 999.99");
}

// The amounts exist only in rows that come from `ledger::posnova`, so the pick list leaves their
// columns out.
GridColumns accountColumns(bool withAmounts, bool nonProfit)
{
    const Choices yes = withEmpty({{"A", "Ano"}});
    return {
        col(f::ucet, "Účet", 7).tip("Číslo účtu").account().sorted(),
        col(f::popis, "Popis", 44).stretch(),
        amountColumn(ledger::pocatek, "Počáteční stav", "Počáteční stav na účtu").onlyIf(withAmounts),
        amountColumn(ledger::md, "Obrat Má dáti", "Obrat Má dáti za období").onlyIf(withAmounts),
        amountColumn(ledger::dal, "Obrat Dal", "Obrat Dal za období").onlyIf(withAmounts),
        amountColumn(ledger::obrat, "Obrat", "Obrat na účtu za období").onlyIf(withAmounts),
        amountColumn(ledger::stav, "Stav", "Stav na účtu na konci období", 17).onlyIf(withAmounts),
        col(f::druh, "Druh účtu", 12).choices(OsnovaEditace::kinds()),
        col(f::danovy, "Daňový", 7).tip("Daňový / Nedaňový účet").choices(yes),
        col(f::saldo, "Saldo", 6).tip("Sledovat saldo účtu").choices(yes),
        col(f::cinnost, "Činnost", 11).choices(OsnovaEditace::activities()).onlyIf(nonProfit),
        col(f::opravkovy, "Oprávkový", 10)
            .text([](const Record& row) { return QString(row[f::opravkovy] ? "Ano" : ""); })
            .onlyIf(nonProfit),
        col(f::poznamka, "Poznámka", 30).hidden(),
    };
}

GridColumns movementColumns()
{
    return {
        col(f::doklad, "Dokl", 5).tip("Číselná řada (druh dokladu)"),
        col(f::cislo, "Číslo", 9).tip("Číslo dokladu").picture("999 99999").blankZero(),
        col(f::udatum, "Datum", 12).tip("Datum dokladu"),
        amountColumn(ledger::madati, "Má dáti", "Částka Má dáti"),
        amountColumn(ledger::dal, "Dal", "Částka Dal"),
        col(f::ucet, "Účet", 7).tip("Proti účet").account(),
        col(f::popis, "Popis", 35).tip("Popis účetního případu").stretch(),
        col(f::str_madati, "StřMD", 6).tip("Středisko Má dáti"),
        col(f::str_dal, "StřDal", 6).tip("Středisko Dal"),
        col(f::zakazka, "Zak.", 8).tip("Zakázka"),
        amountColumn(ledger::stav, "Zůstatek", "Zůstatek na účtu po zaúčtování"),
    };
}

// Describes both lists of accounts. They carry different object names, and only the one with
// amounts gets the whole filter.
ListDescription chartList(const Opening& opening, bool withAmounts)
{
    FilterRows filter = shippedFilter("ucetni_osnova");
    // Without amounts the list is a plain read of `osnova`, so filter rows marked `having` and the
    // accounting period have nothing to work on.
    if (!withAmounts)
        std::erase_if(filter, [](const FilterRow& row) { return row.having || row.pole == periodRow; });
    // The view reads the bare accounts. `UcetniOsnova` keeps this description but replaces the
    // reading in its own `readRows`.
    return {
        .objectName = withAmounts ? "UcetniOsnova" : "UcOsnova",
        .caption = "Účetní osnova",
        .helpId = OsnovaEditace::topic,
        .view = {"posnova", "SELECT * FROM osnova o WHERE {where}", "ucet"},
        .key = f::ucet,
        .columns = accountColumns(withAmounts, isNonProfit(opening.workspace.context().db())),
        .filter = std::move(filter),
        .page = "Účetní &osnova",
        .pageTip = "Účetní osnova",
    };
}

/// The accounts alone, which is the pick list. Its second argument is what they must begin with.
class UcOsnova : public ListForm {
public:
    explicit UcOsnova(const Opening& opening, bool withAmounts = false)
        : ListForm(opening, chartList(opening, withAmounts))
    {
        offerEditor("ucetni_osnova_edit");
        // The question and the check for use come first; the removal runs inside `ulozittabulky`
        // only after the user has agreed.
        offerDelete([this](const Record& account) {
            return mayDelete(account)
                   && ulozittabulky(context(), [&] { removeAccount(context(), account[f::ucet]); });
        });
        offerListPrint();
        findChild<QTabWidget*>()->setTabToolTip(1, "Nastavení filtrů výběru");
        // The prefix may arrive as text or as a number, and the star turns it into a pattern: both
        // "32" and 32 filter by "32*".
        if (const Value prefix = arguments()[1]; !prefix.isEmpty())
            filter().setValue("Účet",
                              (prefix.isText() ? prefix.as<QString>() : QString::number(prefix.as<qint64>()))
                                  + '*');
    }

private:
    void standOnTyped(const Value& typed) override { grid().locateBeginning(f::ucet, typed.as<QString>()); }

    // Asks before an account is deleted, or explains why it cannot be. An account counts as used
    // when a document series names it or when it stands on either side of a journal entry.
    bool mayDelete(const Record& account)
    {
        const QString ucet = account[f::ucet];
        Message message = deleteCodeQuestion(accountText(context(), ucet), account[f::popis]);
        const std::optional<Record> series = db().find(t::druhdokladu, "ucet = ?", ucet);
        // The series is named in the footer so that the user learns what holds the account, even
        // when the journal has no entry on it.
        if (series)
            message.footer.prepend("Kód dokladu " + (*series)[f::kod] + '\n');
        // `?1` stands twice in the condition, so the one bound account is compared with both
        // sides.
        if (series || db().find(t::denik, "madati = ?1 OR dal = ?1", ucet)) {
            message.text = "Účet nelze vymazat, je na něj účtováno.";
            message.expanded.clear();
            // With Storno as the only button the question becomes a notice, and there is no button
            // left that agrees to the deletion.
            message.buttons = Buttons::Storno;
        } else {
            message.text = "Opravdu vymazat účet ?";
            message.expanded =
                "Vymazat účet lze jen, pokud na něj není zaúčtován žádný doklad! Program provede kontrolu a pokud nalezne zaúčtovaný doklad s tímto účtem ohlásí chybu.";
        }
        return context().confirm(message);
    }
};

/// The accounts with their balances and movements in a period.
class UcetniOsnova : public UcOsnova {
public:
    explicit UcetniOsnova(const Opening& opening)
        : UcOsnova(opening, true), m_movements(new Grid(*this, "GridPohyby", movementColumns()))
    {
        m_movements->setAccessibleName("Pohyby na účtu");
        // Shades the lines outside the open year, those whose `ultimo` differs from the current
        // one, and those of the series "_".
        m_movements->shadeRows([this](const Record& line) {
            return line[f::datum].year() != context().obdobirok || line[f::ultimo] != context().ultimodatum
                   || line[f::doklad] == u"_";
        });
        QWidget& page = addPage({movementsCaption, "Pohyby na účtu podle výběru", *m_movements,
                                 [this] { showMovements(); }, true});
        offerDrillDown(*m_movements, page);
        offer(Command::tcmdedit, [this] { editMovement(); }).within(page);
        offer(Command::tcmdodkazy, [this] { showLinks(); }).within(page);
        offerPrint().within(page);
        // The tab carries the account only while it is open, so its text has to be set again at
        // each change of page.
        connect(&pageFrame(), &QTabWidget::currentChanged, this, [this] { nameMovementsPage(); });
    }

    // The movements are read anew for the current account, since the movements page may not have
    // been opened yet or may show another account.
    PrintData printData() override
    {
        PrintData data = UcOsnova::printData();
        data.tables["pohyb"] = movementsOfCurrent();
        data.set(od_soucet, m_period.od_soucet).set(do_soucet, m_period.do_soucet);
        return data;
    }

private:
    QTabWidget& pageFrame() const { return *findChild<QTabWidget*>(); }

    // The period has to be settled first: the column caption, the balances and later the movements
    // all depend on it. A period that cannot be read gives no rows at all, which differs from an
    // empty list.
    std::optional<Records> readRows(const ListCondition& condition) override
    {
        if (!settlePeriod())
            return std::nullopt;
        context().dialogue().waitwind("Načítám obraty účtů.");
        setColumnCaption(grid(), ledger::stav, "Stav k " + formatDate(m_period.do_soucet));
        return ledger::posnova(db(), condition, m_period);
    }

    // Moves the period from the filter to `m_period`. Blank text gives a default period without
    // dates, a readable range gives its two days. Anything else shows a message and leaves the
    // former period in place.
    bool settlePeriod()
    {
        if (filter().value(periodRow).trimmed().isEmpty()) {
            m_period = {};
        } else if (const auto days = filter().period(periodRow)) {
            m_period = {days->first, days->second};
        } else {
            messagebox(inputError("Chyba výpočtu.",
                                  "Účetní období musí být zadáno rozmezím od datum .. do datum.",
                                  "Datumy ve tvaru DD.MM.RRRR..DD.MM.RRRR"));
            return false;
        }
        return true;
    }

    void nameMovementsPage()
    {
        // Relies on the movements page being the last tab; a page added after it would get the
        // caption instead.
        const int last = pageFrame().count() - 1;
        const bool named = pageFrame().currentIndex() == last && hasRows();
        pageFrame().setTabText(
            last, movementsCaption + (named ? ' ' + accountText(context(), current()[f::ucet]) : QString()));
    }

    Records movementsOfCurrent() const
    {
        // The notice is a local object, so it lasts until the movements have been read and goes
        // away on return, also when the read throws.
        const WorkNotice notice(context().dialogue(), "Načítám pohyby na účtu.");
        return hasRows() ? ledger::pohyb(db(), current()[f::ucet], m_period) : Records();
    }

    void showMovements()
    {
        m_movements->setRows(movementsOfCurrent());
        nameMovementsPage();
    }

    // Opens the document behind the current line. After a save the ledger is read again, as the
    // document may have changed its amounts or accounts.
    void editMovement()
    {
        // The module is copied now because the reload replaces the rows, and it is needed
        // afterwards to find the line.
        const QString modul = m_movements->current()[f::modul];
        // The module "_" marks a year-end line, which has no document to open.
        if (modul == u"_") {
            messagebox(yearEndNotEditable());
            return;
        }
        const Value saved = openDocument(workspace(), modul, m_movements->current()[f::spojeni]);
        // An empty result means that nothing was saved, so the rows need no reload.
        if (saved.isEmpty())
            return;
        setZmenenVyber(false);
        catchUp();
        // The key alone is not enough: documents of two modules may share a `spojeni`, so the
        // module is compared too.
        m_movements->locate(
            [&](const Record& line) { return line.value(f::spojeni) == saved && line[f::modul] == modul; });
    }

    void showLinks()
    {
        // The place is kept as a row number and set again after `catchUp`, whereas `editMovement`
        // seeks the document itself.
        const int place = m_movements->currentRow();
        const Record line = m_movements->current();
        // The opening row stands for no document.
        if (line[f::modul].isEmpty())
            return;
        openLinks(workspace(), line[f::modul], line[f::spojeni]);
        catchUp();
        m_movements->setCurrentRow(place);
    }

    Grid* m_movements;
    // Written by `settlePeriod` alone; the movements and the print read it.
    ledger::Period m_period;
};

/// The standard chart, as the account editor offers it.
class Uctovka : public ListForm {
public:
    explicit Uctovka(const Opening& opening)
        : ListForm(opening,
                   {.objectName = "UCTOVKA",
                    .caption = "Účtová osnova",
                    .helpId = OsnovaEditace::topic,
                    .key = f::ucet,
                    .columns = {col(f::ucet, "Účet", 6).tip("Číslo účtu").sorted(),
                                col(f::popis, "Popis", 50).tip("Popis účetního předpisu").stretch()}})
    {}

private:
    std::optional<Records> readRows(const ListCondition& /*condition*/) override
    {
        // The standard chart is not read through a list condition, so the argument goes unused.
        // The kind of firm decides which chart is shown.
        return standardChart(isNonProfit(db()));
    }
    void standOnTyped(const Value& typed) override { grid().locateBeginning(f::ucet, typed.as<QString>()); }
    // The picked number goes through `completedAccount` first, so the caller may receive a
    // different number from the one shown in the row.
    void tcmdvybrat() override { closeWith(completedAccount(current()[f::ucet])); }
};

} // namespace

void registerUcetniOsnova(FormRegistry& registry)
{
    // A factory is needed because one name leads to two classes: opened without arguments it gives
    // the full list, with any argument the pick list.
    registry.addFactory("ucetni_osnova", [](const Opening& opening) -> std::unique_ptr<Pform> {
        if (opening.arguments.empty())
            return std::make_unique<UcetniOsnova>(opening);
        return std::make_unique<UcOsnova>(opening);
    });
    registry.add<OsnovaEditace>("ucetni_osnova_edit");
    registry.add<Uctovka>("ucetni_uctovka");
}

} // namespace zepo
