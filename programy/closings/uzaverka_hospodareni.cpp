/*
 * Shows a list of result lines with income, expense, depreciation and taxable figures in a footer,
 * for a period, stredisko and zakazka taken from the filter. Reading the list drives everything:
 * the filter is turned into a selection, the selection into an overview, and the overview's lines
 * become the grid rows. The selection and overview stay in the form, where the footer and the
 * printout take them up, so both describe the last read.
 */
#include "programy/closings/uzaverka_hospodareni.h"

#include "programy/closings/result_overview.h"
#include "programy/framework/binder.h"
#include "programy/framework/filter_grid.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/grid_header.h"
#include "programy/framework/list_form.h"
#include "schema/fields.h"

namespace zepo {
namespace {

ListDescription overviewList()
{
    // The three amount columns share a width of 18 and show a zero instead of a blank.
    const auto amount = [](const Field<Money>& field, const QString& caption, const QString& tip) {
        return col(field, caption, 18).tip(tip).blankZero(false);
    };
    return {.objectName = "UzávěrkaHospodaření",
            .caption = "Uzávěrka hospodaření",
            .helpId = 171,
            .key = uzaverka::polozka,
            .columns = {col(uzaverka::polozka, "Položka", 48),
                        amount(uzaverka::pocatek, "Počátek období", "Stav na počátku účetního období"),
                        amount(uzaverka::konec, "Konec období", "Stav na konci účetního období"),
                        amount(uzaverka::zaobdobi, "Za období", "Součet za účetní období")},
            .filter = shippedFilter("uzaverka_hospodareni"),
            .pageTip = "Přehled hospodaření podle výběru"};
}

Tint tintOf(const Record& line)
{
    // The line's barva is the index here, so 2 gives Blue. A value outside 0 to 3 makes at()
    // throw, so a new colour code needs a new entry at the matching position.
    constexpr std::array tints{Tint::None, Tint::Red, Tint::Blue, Tint::Green};
    return tints.at(line[uzaverka::barva]);
}

class UzaverkaHospodareni : public ListForm {
public:
    explicit UzaverkaHospodareni(const Opening& opening) : ListForm(opening, overviewList())
    {
        grid().tintRows(tintOf);
        // Together with the fixed resize mode this keeps the user from reordering or resizing the
        // columns.
        grid().header().setSectionsMovable(false);
        grid().header().setSectionResizeMode(QHeaderView::Fixed);
        addFooter(summary());
        offerListPrint();
        connect(this, &ListForm::listRead, this, [this] { grid().setCurrentRow(0); });
    }

    PrintData printData() override
    {
        // Extends the base form's data. The field names are the keys by which a print template
        // finds the values, so renaming one here breaks the templates that use it.
        return ListForm::printData()
            .set(Field<QDate>("obdobi_od"), m_selection.period.from)
            .set(Field<QDate>("obdobi_do"), m_selection.period.to)
            .set(f::stredisko, m_selection.stredisko)
            .set(f::zakazka, m_selection.zakazka)
            .set(Field<Money>("prijmy"), m_overview.prijmy)
            .set(Field<Money>("vydaje"), m_overview.vydaje)
            .set(Field<Money>("odpisy"), m_overview.odpisy)
            .set(Field<Money>("kezdaneni"), m_overview.keZdaneni());
    }

private:
    QWidget& summary()
    {
        const Binder ui(*this);
        // Captures the local binder by reference, so it must not outlive this method. The taxable
        // figure is passed as a function because it is worked out by a call and has no member to
        // bind to.
        const auto figure = [&ui](Binding amount, const char* name) -> Psaybox& {
            return ui.say(std::move(amount)).picture("999 999 999 999.99").chars(15).named(name);
        };
        return panelRow({
            fields({{"Příjmy zahrnované do daňového základu", figure(m_overview.prijmy, "prijmy")},
                    {"Výdaje zahrnované do daňového základu", figure(m_overview.vydaje, "vydaje")}}),
            fields({{"Odpisy z hmotného a nehmotného majetku", figure(m_overview.odpisy, "odpisy")},
                    {"Ke zdanění", figure([this] { return m_overview.keZdaneni(); }, "kezdaneni").strong()}}),
        });
    }

    std::optional<ClosedPeriod> chosenPeriod() const
    {
        // A blank period is a valid choice and means the whole history. Only text that is filled
        // in but does not parse as a range reaches the message below and yields nothing.
        if (filter().value("Účetní období").trimmed().isEmpty())
            return wholeHistory(context());
        if (const auto typed = filter().period("Účetní období"))
            return ClosedPeriod{typed->first, typed->second};
        messagebox(inputError("Chyba výpočtu.",
                              "Účetní období musí být zadáno rozmezím od datum .. do datum.",
                              "Datumy ve tvaru DD.MM.RRRR..DD.MM.RRRR"));
        return std::nullopt;
    }

    // Ignores the condition it is handed and reads the filter by row caption instead, so those
    // captions must match the shipped filter.
    std::optional<Records> readRows(const ListCondition&) override
    {
        // Clearing comes before the period is checked, so a rejected period does not leave the
        // earlier figures and rows beside the error message.
        m_overview = {};
        grid().setRows({});
        refresh();
        const std::optional<ClosedPeriod> period = chosenPeriod();
        if (!period)
            return std::nullopt;
        setWindowTitle("Uzávěrka hospodaření dle výběru za období " + formatDate(period->from) + " - "
                       + formatDate(period->to));
        // Stored before the calculation, which takes it as input; printData() later reads the same
        // period and trimmed filter values.
        m_selection = {*period, filter().value("Středisko").trimmed(), filter().value("Zakázka").trimmed()};
        m_overview = resultOverview(context(), m_selection);
        return m_overview.lines;
    }

    ResultSelection m_selection;
    ResultOverview m_overview;
};

} // namespace

void registerUzaverkaHospodareni(FormRegistry& registry)
{
    registry.add<UzaverkaHospodareni>("uzaverka_hospodareni");
}

} // namespace zepo
