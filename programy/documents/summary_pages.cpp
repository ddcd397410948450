/*
 * Builds the editor pages that show a document's sums, quantities, rate and postings. The boxes
 * hold functions and not numbers: `figureBox` wraps a `Figure` that is worked out from the form's
 * document whenever the box asks for it. The posting grid instead recomputes its rows when it is
 * shown. Both keep references to the form or its document, which therefore have to outlive the
 * widgets.
 */
#include "programy/documents/summary_pages.h"

#include "programy/documents/goods.h"
#include "programy/documents/posting_preview.h"
#include "programy/framework/grid.h"
#include "programy/framework/grid_fit.h"

#include <QLabel>

namespace zepo {
namespace {

/// Stands above the boxes and not above their labels.
QLabel& columnHeading(const QString& text)
{
    QLabel& result = heading(text);
    result.setProperty("startsAtEdge", false);
    return result;
}

/// Works its rows out whenever it comes into view.
class PostingGrid : public Grid {
public:
    PostingGrid(Doklad& form, const GridColumns& columns, Records (*turnovers)(const Document&))
        : Grid(form, "zauctovani", columns), m_document(form.document()), m_turnovers(turnovers)
    {}

protected:
    void showEvent(QShowEvent* event) override
    {
        // The rows are set before the base class handles the event, so the grid already has
        // current turnovers when it appears.
        setRows(m_turnovers(m_document));
        Grid::showEvent(event);
    }

private:
    const Document& m_document;
    Records (*m_turnovers)(const Document&);
};

} // namespace

Psaybox& figureBox(Doklad& form, const Figure& figure, const QString& tip)
{
    // `figure` is captured by copy because the callback outlives the argument.
    return form.ui()
        .say([&form, figure] { return figure(form.document()); })
        .picture("@Z 999 999 999.99")
        .tip(tip);
}

Page statisticsPage(QWidget& sums, const Items& beside)
{
    Items panels{sums};
    panels.insert(panels.end(), beside.begin(), beside.end());
    return {"S&tatistika", "Statistika dokladu", panelRow(panels)};
}

QWidget& sumsPanel(Doklad& form, const SumLines& lines)
{
    std::vector<Items> inCurrency{{columnHeading("Částky měny")}};
    std::vector<Items> inFirmCurrency{{columnHeading("Částky vztažné měny")}};
    for (const SumLine& line : lines) {
        // "Základ" without a tip of its own gives "Základ v měně" and "Základ ve vztažné měně"; a
        // line's own tip serves both boxes.
        const auto tip = [&](const char* currency) {
            return line.tip.isEmpty() ? line.label + currency : line.tip;
        };
        inCurrency.push_back({line.label, figureBox(form, line.amount, tip(" v měně"))});
        Psaybox& converted = figureBox(form, line.amountcz, tip(" ve vztažné měně"));
        // This box has no label in its column, so its name for screen readers is set by hand.
        converted.setAccessibleName(line.label + " ve vztažné měně");
        inFirmCurrency.push_back({converted});
    }
    return row({fields(inCurrency), fields(inFirmCurrency)});
}

QWidget& quantitiesPanel(Doklad& form, const QString& title)
{
    // `hasGoods` and its negation put each row in exactly one of the first two figures, so these
    // add up to the third.
    return fields({
        {heading(title)},
        {"Množství zboží", figureBox(form, rowSum(f::mnozstvi, hasGoods), "Množství zboží")},
        {"Množství ostatní",
         figureBox(form, rowSum(f::mnozstvi, std::not_fn(hasGoods)), "Množství ostatního")},
        {"Množství celkem", figureBox(form, rowSum(f::mnozstvi), "Množství celkem")},
    });
}

QWidget& ratePanel(Doklad& form, const std::vector<Items>& more, RateEditing editing)
{
    const auto rateBox = [&](const AnyField& field, const QString& picture) -> Ptextbox& {
        // With no currency but a rate of 25 left in the field, `CurrencyOrValue` keeps the box
        // open so that the value can be changed, while `Currency` locks it. Each box tests its own
        // field, so rate and unit may differ.
        return form.ui().number(field).picture(picture).enabledWhen(
            [&head = form.document().head, field, editing] {
                return !head[f::mena].isEmpty()
                       || (editing == RateEditing::CurrencyOrValue && !head.value(field).isEmpty());
            });
    };
    std::vector<Items> lines{
        {heading("Kurs měny")},
        {"Měna", form.ui().say(f::mena).named("txtMena").tip("Měna dokladu")},
        {"Kurs", rateBox(f::kurz, "@Z 999 999.9999").tip("Kurs měny")},
        {"Jednotka", rateBox(f::kurzcz, "@Z 999 999 999").tip("Jednotka kursu měny")},
    };
    lines.insert(lines.end(), more.begin(), more.end());
    return fields(lines);
}

Page postingPage(Doklad& form, const GridColumns& more)
{
    return postingPage(form, more, zauctovani);
}

Page postingPage(Doklad& form, const GridColumns& more, Records (*turnovers)(const Document&))
{
    GridColumns columns{
        col(f::ucet, "Účet", 9).account().sorted(),
        col(f::castka_md, "MD částka", 15),
        col(f::castka_dal, "DAL částka", 15),
        col(f::stredisko, "Středisko", 9),
        col(f::zakazka, "Zakázka", 12),
    };
    std::ranges::copy(more, std::back_inserter(columns));
    // Stays null without double-entry books: the page is still returned, but with no widget, and
    // the caller has to expect that.
    QWidget* page = nullptr;
    if (form.context().isDoubleEntry()) {
        auto* grid = new PostingGrid(form, columns, turnovers);
        fitToColumns(*grid);
        page = &column({grid});
    }
    return {"Z&aúčtování", "Zaúčtování dokladu", page};
}

} // namespace zepo
