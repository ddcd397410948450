#include "core/context.h"
#include "platform/error.h"
#include "programy/addressbook/calculators.h"
#include "programy/addressbook/desk_tool.h"
#include "programy/addressbook/forms.h"
#include "programy/framework/binder.h"
#include "programy/framework/edit_grid.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/layout_table.h"
#include "schema/fields.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTabWidget>

namespace zepo {
namespace {

const QString amountPicture = "999 999 999.99";
const QString ratePicture = "999 999.9999";

/// Puts the amount that the user stands on into the clipboard; a double click also closes the window.
class VatGrid : public Grid {
public:
    explicit VatGrid(Pform& form)
        : Grid(form, "GridDph",
               {col(f::sazba_text, "Sazba", 30).stretch(), col(f::celkem, "Celkem", 14).blankZero(false),
                col(f::zaklad, "Základ", 14).blankZero(false), col(f::dph, "Dph", 14).blankZero(false)})
    {
        setAccessibleName("Částky podle sazeb DPH");
    }

private:
    bool copyAmount()
    {
        const ColumnTraits& column = columns()[currentColumn()];
        if (!hasRows() || !column.isNumber())
            return false;
        QString amount = column.valueOf(current()).as<Money>().toString(2);
        QGuiApplication::clipboard()->setText(amount.replace(u'.', u',').rightJustified(14));
        return true;
    }

    void cellEntered() override
    {
        if (hasFocus())
            copyAmount();
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && indexAt(event->pos()) == currentIndex() && copyAmount())
            form().zavrit();
        else
            Grid::mouseDoubleClickEvent(event);
    }
};

class Kalkulacka : public DeskTool {
public:
    explicit Kalkulacka(const Opening& opening)
        : DeskTool(opening), ui(*this), m_rates(calculatorRates(db())), m_vycetka(vycetka(0))
    {
        setWindowTitle("Kalkulačky");
        setHelpId(127);
        m_penalty.due = m_penalty.until = context().today();
        setContent(pages({
            {"Daňová kalkulačka", {}, vatPage()},
            {"Kursová kalkulačka", {}, currencyPage()},
            {"Výpočet penále", {}, penaltyPage()},
            {"Výčetka z částky", {}, denominationsPage()},
        }));
    }

private:
    Ptextbox& amount(Money& value) const { return ui.number(value).picture(amountPicture); }

    Psaybox& result(Binding value, const QString& tip) const
    {
        return ui.say(std::move(value)).picture(amountPicture).tip(tip).named(tip);
    }

    /// The boxes take numbers whose product no amount can hold.
    void calculate(const Action& calculation) const
    {
        try {
            calculation();
        } catch (const ArithmeticError& error) {
            context().dialogue().notice(error.text());
        }
    }

    QWidget& vatPage()
    {
        auto* grid = new VatGrid(*this);
        const auto compute = [this, grid] { grid->setRows(vatRows(m_rates, m_vatAmount)); };
        compute();
        return column({row({"Částka", amount(m_vatAmount).named("castka").onChange(compute)}), *grid});
    }

    Ptextbox& rate(Decimal& value, const QString& tip) const
    {
        return ui.number(value).picture(ratePicture).tip(tip).validate([this](const Value& typed) {
            if (typed.isEmpty())
                messagebox({.instruction = "Kursová kalkulačka",
                            .text = "Kurs nemůže být nulový.",
                            .buttons = Buttons::Storno,
                            .icon = MessageIcon::Error});
            return !typed.isEmpty();
        });
    }

    /// Without a direction the amount that was typed last stays.
    Action converting(std::optional<Conversion::From> from = {})
    {
        return [this, from] {
            m_conversion.from = from.value_or(m_conversion.from);
            calculate([this] { m_conversion.convert(); });
        };
    }

    QWidget& currencyPage()
    {
        using enum Conversion::From;
        Conversion& c = m_conversion;
        Choices units;
        for (int unit = 1; unit <= 1'000'000; unit *= 10)
            units.push_back({unit, QString::number(unit)});
        return column({
            fields({
                {"Částka v měně", amount(c.foreign).onChange(converting(Foreign))},
                {"Částka v CZK",
                 amount(c.home).named("castkacz").tip("Částka ve vztažné měně").onChange(converting(Home))},
                {"Kurs", rate(c.rate, "Aktuální kurs měny k jednotce vztažné měny")
                             .named("kurs")
                             .onChange(converting(Foreign))},
                {"Jednotka",
                 ui.combo(c.unit, units).tip("Jednotka vztažné měny").onChange(converting(Foreign))},
                {heading("Kurzový rozdíl")},
                {"Kurs", rate(c.earlierRate, "Původní kurs měny k jednotce vztažné měny")
                             .named("puvodnikurs")
                             .onChange(converting())},
            }),
            layoutTable({
                {"", "Částka", "Rozdíl"},
                {"v cizí měně", result(c.earlierForeign, "Původní částka v měně"),
                 result([&c] { return c.earlierForeign - c.foreign; }, "Kurzový rozdíl v měně")},
                {"v CZK", result(c.earlierHome, "Původní částka ve vztažné měně"),
                 result([&c] { return c.earlierHome - c.home; }, "Kurzový rozdíl ve vztažné měně")},
            }),
        });
    }

    QWidget& penaltyPage()
    {
        Penalty& p = m_penalty;
        const auto compute = [this] { calculate([this] { m_penalty.compute(); }); };
        const auto countDays = [&p] { p.countDays(); };
        Pspinner& days = ui.spinner(p.days, 0, 99'999).onChange([&p] { p.moveDueDate(); }).onChange(compute);
        // Only the dates can make the delay negative.
        onRefresh([&p, &days] {
            const QSignalBlocker silence(days);
            days.setMinimum(int(std::min<qint64>(p.days, 0)));
        });
        return fields({
            {"Dlužná částka", amount(p.owed).onChange(compute), label("CZK")},
            {"Sazba penále",
             ui.number(p.rate).picture("999 999.99").tip("Procent za den prodlení").onChange(compute),
             label("%")},
            {"Datum splatnosti", ui.date(p.due).onChange(countDays).onChange(compute)},
            {"Penále ke dni", ui.date(p.until).onChange(countDays).onChange(compute)},
            {"Doba prodlení", days, label("dnů")},
            {"Částka penále", result(p.amount, "Částka penále").strong(), label("CZK")},
        });
    }

    QWidget& denominationsPage()
    {
        const GridColumns columns{
            col(f::bankovka, "Hodnota", 9).picture("9999.99").readOnly(),
            col(f::pocet_bankovek, "Množství", 10).picture("9 999 999").blankZero(),
            col(f::castka, "Částka", 18).picture("999 999 999 999.99").readOnly().stretch(),
        };
        auto* grid = new EditGrid(*this, "GridVycetka", columns, m_vycetka,
                                  {.left = [this](int, const AnyField&) { m_total = recount(m_vycetka); }});
        grid->setAccessibleName("Bankovky a mince");
        grid->setPreferredRows(int(m_vycetka.size()));
        const auto breakDown = [this, grid](const Value& total) {
            m_vycetka = vycetka(total.as<Money>());
            grid->refresh();
            grid->setCurrentRow(0);
            return true;
        };
        return column(
            {row({"Částka",
                  ui.number(m_total).picture("999 999 999 999.99").named("celkem").validate(breakDown)}),
             *grid});
    }

    Binder ui;
    std::vector<qint64> m_rates;
    Money m_vatAmount;
    Conversion m_conversion;
    Penalty m_penalty;
    Money m_total;
    Records m_vycetka;
};

} // namespace

void registerKalkulacka(FormRegistry& registry)
{
    registry.add<Kalkulacka>("kalkulacka");
}

} // namespace zepo
