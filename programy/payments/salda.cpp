/*
 * Lists the unbalanced items of accounts up to a chosen day and offers them for drill-down, Excel
 * and print. Rows are loaded in compute() alone, which runs when the form starts and again on the
 * button.
 */
#include "core/context.h"
#include "core/dialogue.h"
#include "programy/framework/drill_down.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/workspace.h"
#include "programy/payments/banking_forms.h"
#include "programy/payments/open_items.h"
#include "programy/payments/work_list.h"
#include "schema/fields.h"

namespace zepo {
namespace {

GridColumns itemColumns()
{
    return {
        col(f::doklad, "Dokl.", 5).tip("Doklad"),
        col(f::cislo, "Číslo", 9).tip("Číslo dokladu").picture("999 99999"),
        col(f::datum, "Datum", 10).tip("Datum dokladu"),
        col(f::strana_md, "Má dáti", 13).tip("Částka Má dáti").picture("999 999 999.99"),
        col(f::strana_dal, "Dal", 13).tip("Částka Dal").picture("999 999 999.99"),
        col(f::variabilni, "Variabilní", 13).tip("Variabilní symbol").sorted(),
        col(f::ucet, "Účet", 7).account(),
        col(f::popis, "Popis", 30).tip("Popis účetního případu").stretch(),
    };
}

class SaldaUctu : public WorkList {
public:
    explicit SaldaUctu(const Opening& opening) : WorkList(opening, "SaldaUctu", "Nevyrovnaná salda účtů", 133)
    {
        // Rows of the former day must not stand under a new date, so a change empties the grid
        // until compute() runs again.
        Pdatabox& day = ui.date(m_datum).named("datum").tip("Ke kterému dni vypočítat").onChange([this] {
            grid().setRows({});
        });
        setBody(
            {row({"Datum  do", day, ui.button("&Výpočet", [this] { compute(); }).tip("Načte salda k datu")})},
            *new Grid(*this, "Grid", itemColumns()));
        offerDrillDown(grid(), *this);
        // Both outputs need rows, so after a change of the date they wait for a new computation.
        offerExcel().when([this] { return hasRows(); });
        offerPrint().when([this] { return hasRows(); });
    }

    // The day is added because the rows themselves do not tell up to when they were counted.
    PrintData printData() override { return WorkList::printData().set(Field<QDate>("ke_dni"), m_datum); }

private:
    void started() override { compute(); }

    void compute()
    {
        // The notice is a named object so that it lives to the end of the method, while the items
        // are loaded; a temporary would be gone at once.
        const WorkNotice notice(context().dialogue(), "Počítám salda účtů.");
        grid().setRows(unbalancedItems(db(), m_datum));
        focusOn(grid());
    }

    QDate m_datum = context().today();
};

} // namespace

void registerSalda(FormRegistry& registry)
{
    registry.add<SaldaUctu>("salda");
}

} // namespace zepo
