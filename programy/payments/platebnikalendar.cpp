/*
 * Shows the payment calendar in a grid and lets the user open a line's document or its links, or
 * strike a line out to see the outlook without it. The constructor sets up the columns and
 * commands first, then loads the rows and adapts the columns to their currencies. Striking out
 * works on a copy of the rows, which `runBalances` works out anew before they return to the grid;
 * the stored documents are not touched.
 */
#include "core/context.h"
#include "core/dialogue.h"
#include "programy/documents/document_columns.h"
#include "programy/framework/drill_down.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/grid_header.h"
#include "programy/framework/workspace.h"
#include "programy/payments/banking_forms.h"
#include "programy/payments/payment_calendar.h"
#include "programy/payments/work_list.h"

namespace zepo {
namespace {

// The running balances in the firm's currency start hidden; `showCurrencies` puts them in place of
// the others when the lines mix currencies.
GridColumns calendarColumns(const Context& context)
{
    const auto amount = [](const Field<Money>& field, const QString& caption, const QString& tip) {
        return col(field, caption, 13).picture("999 999 999.99").tip(tip);
    };
    const QString outlook = "Předpokládaný vývoj finančních stavů";
    const QString cautious = "Předpokládaný vývoj finančních stavů bez započtení Aktiv";
    return {
        col(f::datum, "Datum", 10).tip("Datum účetní operace"),
        DocumentColumns(context, kinds::fa_prijate).mena(),
        amount(f::aktiva, "Aktiva ", "Aktiva účetní operace v měně"),
        amount(f::pasiva, "Pasiva", "Pasiva účetní operace v měně"),
        amount(f::aktivacz, "Aktiva CZK", "Aktiva účetní operace ve vztažné měně").hidden(),
        amount(f::pasivacz, "Pasiva CZK", "Pasiva účetní operace ve vztažné měně").hidden(),
        col(f::popis, "Popis", 30).tip("Popis účetní operace").stretch(),
        amount(f::zustatek, "Průběžný\nzůstatek", "Průběžný zůstatek v měně").status(outlook),
        amount(f::bez, "Zůstatek\nbez Aktiv", "Zůstatek bez aktiv v měně").status(cautious),
        amount(f::zustatekcz, "Průběžný\nzůstatek CZK", "Průběžný zůstatek ve vztažné měně")
            .status(outlook)
            .hidden(),
        amount(f::bezcz, "Zůstatek\nbez Aktiv CZK", "Zůstatek bez aktiv ve vztažné měně")
            .status(cautious)
            .hidden(),
        documentColumn(),
    };
}

bool isDocument(const Record& line)
{
    return !line[f::druh].isEmpty();
}

class PlatebniKalendar : public WorkList {
public:
    explicit PlatebniKalendar(const Opening& opening)
        : WorkList(opening, "PlatebníKalendář", "Platební kalendář", 149)
    {
        setBody({}, *new Grid(*this, "Grid", calendarColumns(context())));
        // Shades the headings: a line with a date keeps the plain background even if it has no
        // document letter.
        grid().shadeRows([](const Record& line) { return !isDocument(line) && !line[f::datum].isValid(); });
        // The condition reads `m_anyDocument` when it is asked, so the command can be offered
        // before the rows are loaded. `follow` still checks the current line, which may be a
        // heading.
        offer(Command::tcmdedit, [this] { follow(openDocument); }).when([this] { return m_anyDocument; });
        offer(Command::tcmdodkazy, [this] { follow(openLinks); });
        offer(Command::tcmddelete, [this] { tcmddelete(); });
        offerExcel();
        offerPrint();

        // The object lives to the end of the constructor, so it spans the whole loading.
        const WorkNotice notice(context().dialogue(), "Vytvářím platební kalendář");
        grid().setRows(paymentCalendar(context()));
        m_anyDocument = std::ranges::any_of(grid().rows(), isDocument);
        showCurrencies();
    }

private:
    /// Amounts of several currencies run only in the firm's: the user sees each line's currency and that.
    void showCurrencies()
    {
        if (!mixesCurrencies(grid().rows()))
            return;
        GridHeader& header = grid().header();
        // The list type is spelled out because the fields hold values of different types, from
        // which none could be deduced.
        for (const AnyField& field : std::initializer_list<AnyField>{f::mena, f::zustatekcz, f::bezcz})
            header.setColumnShown(grid().sloupec(field), true);
        // With mixed currencies `runBalances` fills these two with zeros, which would look like
        // real balances.
        for (const AnyField& field : std::initializer_list<AnyField>{f::zustatek, f::bez})
            header.setColumnShown(grid().sloupec(field), false);
    }

    void follow(const std::function<void(Workspace&, const QString&, qint64)>& open)
    {
        const Record line = grid().current();
        if (isDocument(line))
            open(workspace(), line[f::druh], line[f::spojeni]);
        else
            messagebox(documentNotFound());
    }

    /// Only from the outlook: "what if this is not paid?"
    void tcmddelete()
    {
        // Headings cannot be removed, the marker among them: without it `runBalances` would count
        // the receivables below it in `bez`.
        if (!grid().current()[f::datum].isValid()) {
            messagebox({.instruction = "Vymazat řádek",
                        .text = "Tento řádek nelze vymazat.",
                        .expanded = "Nejedná se o řádek dokladu.",
                        .buttons = Buttons::Storno,
                        .icon = MessageIcon::Delete});
            return;
        }
        Records lines = grid().rows();
        lines.erase(lines.begin() + grid().currentRow());
        // Every balance from the removed line on changes: without a liability of 300, the later
        // ones are 300 higher.
        runBalances(lines);
        grid().setRows(std::move(lines));
    }

    bool m_anyDocument = false;
};

} // namespace

void registerPlatebniKalendar(FormRegistry& registry)
{
    registry.add<PlatebniKalendar>("platebnikalendar");
}

} // namespace zepo
