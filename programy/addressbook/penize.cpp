/*
 * Shows how much money each cash desk and bank account series holds at the end of a chosen day.
 * Penize computes the balances once on start and again when the date field is validated, each time
 * with a fresh query through funds. There is no stored balance: the figure is the sum of the
 * movements up to and including that day.
 */
#include "core/context.h"
#include "core/dialogue.h"
#include "core/money_movements.h"
#include "platform/database.h"
#include "programy/addressbook/desk_tool.h"
#include "programy/addressbook/forms.h"
#include "programy/framework/binder.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/grid.h"
#include "programy/framework/grid_header.h"
#include "programy/framework/layout.h"
#include "schema/fields.h"

namespace zepo {
namespace {

/// The cash and bank series that hold any money at the end of the day, the cash desks first.
Records funds(const Context& context, QDate date)
{
    // Receipts of 1000 and payments of 1000 leave both sums at zero, and the series is dropped.
    // One with 0 in its own currency but 15 in the firm's currency stays, as either sum is enough.
    // The inner join leaves out a series that druhdokladu does not have. Descending modul puts P
    // before B.
    const QString select = R"(
        SELECT s.*, d.popis, d.modul, d.mena
        FROM (SELECT doklad, sum(celkem) AS celkem, sum(celkemcz) AS celkemcz
              FROM (%1) WHERE datum <= ? GROUP BY doklad) s
        JOIN druhdokladu d ON d.kod = s.doklad
        WHERE s.celkem <> 0 OR s.celkemcz <> 0
        ORDER BY d.modul DESC, s.doklad COLLATE czech)";
    return context.db().rows(select.arg(moneyMovementsSql(context)), date);
}

GridColumns fundsColumns()
{
    return {
        col(f::doklad, "Dokl", 4).tip("Číselná řada (druh dokladu)"),
        col(f::popis, "Popis", 32).stretch(),
        col(f::mena, "Měna", 4).hidden(),
        col(f::celkem, "Celkem ", 14).tip("Zůstatek hotovosti k datu"),
        col(f::celkemcz, "Celkem CZK", 14).tip("Zůstatek hotovosti ve vztažné měně k datu").hidden(),
    };
}

class Penize : public DeskTool {
public:
    explicit Penize(const Opening& opening)
        : DeskTool(opening), m_date(context().today()), m_grid(new Grid(*this, "Grid1", fundsColumns()))
    {
        setWindowTitle("Finanční prostředky");
        setHelpId(120);
        m_grid->setAccessibleName("Zůstatky");
        // Also for the same date: documents may have been saved since.
        const auto onLeaving = [this](const Value& date) {
            // Uses the date handed over by the field rather than m_date. The answer is true in any
            // case, so the date is not refused here.
            compute(date.as<QDate>());
            return true;
        };
        Pdatabox& date = Binder(*this).date(m_date).tip("Datum ke kterému se zobrazí stav hotovosti");
        setContent(column({row({"Datum", date.validate(onLeaving)}), *m_grid}));
    }

private:
    void started() override { compute(m_date); }

    void compute(QDate date)
    {
        const WorkNotice notice(context().dialogue(), "Sečítám finanční prostředky.");
        m_grid->setRows(funds(context(), date));
        // The currency column starts hidden and is needed only when some series has a currency
        // filled in.
        if (std::ranges::any_of(m_grid->rows(), [](const Record& row) { return !row[f::mena].isEmpty(); }))
            m_grid->header().setColumnShown(m_grid->sloupec(f::mena), true);
    }

    QDate m_date;
    Grid* m_grid;
};

} // namespace

void registerPenize(FormRegistry& registry)
{
    registry.add<Penize>("penize");
}

} // namespace zepo
