/*
 * Builds the editors of the three stock documents from a common form, which lays out the head, the
 * rows and the sums by direction. Each editor pairs that form with its own document class and
 * decides which cells can be typed into. Receipts and transfers open directly, while a new stock
 * taking first asks for its scope and can lead on to another one.
 */
#include "programy/documents/document_list.h"
#include "programy/documents/head_controls.h"
#include "programy/documents/summary_pages.h"
#include "programy/framework/edit_grid.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/layout_table.h"
#include "programy/framework/small_dialogs.h"
#include "programy/stock/receipt_or_issue.h"
#include "programy/stock/stock_columns.h"
#include "programy/stock/stock_forms.h"
#include "programy/stock/stock_taking.h"
#include "programy/stock/stock_transfer.h"

namespace zepo {
namespace {

class StockDocumentForm : public Doklad {
protected:
    using Doklad::Doklad;

    // The date control comes from the caller, because a stock taking only displays its date, which
    // its scope has fixed, while the others let it be edited.
    Page general(QWidget& date, QWidget& rows)
    {
        QWidget& head = fields({
            {"Doklad", seriesBox(*this), "Číslo", numberBox(*this), "Datum", date},
        });
        QWidget& description = fields({{"Popis", ui().text(f::text).wide().tip("Popis účetního případu")}});
        return generalPage(column({panelRow({head, description}), rows}));
    }

    Page general(QWidget& rows) { return general(dateBox(*this).tip("Datum dokladu"), rows); }

    // The sign of the quantity decides the line: rows of +5 and -2 give 5 as received, -2 as
    // issued and 3 in total. Rows with a quantity of 0 stay out of the total too, so a price that
    // such a row may carry is not counted, and the total equals the two lines above it.
    Page statistics()
    {
        const auto comesIn = [](const Record& row) { return row[f::mnozstvi] > 0; };
        const auto goesOut = [](const Record& row) { return row[f::mnozstvi] < 0; };
        const auto moves = [](const Record& row) { return !row[f::mnozstvi].isZero(); };
        const auto line = [this](const char* label, const RowTest& test, const char* quantity,
                                 const char* price) {
            return Items{label, figureBox(*this, rowSum(f::mnozstvi, test), quantity),
                         figureBox(*this, rowSum(f::cena, test), price)};
        };
        return statisticsPage(layoutTable({
            {"", "Množství", "V ceně"},
            line("Příjem", comesIn, "Množství přijatého zboží", "Cena přijatého zboží"),
            line("Výdej", goesOut, "Množství vydaného zboží", "Cena vydaného zboží"),
            line("Celkem", moves, "Množství celkem", "Cena zboží celkem"),
        }));
    }
};

class ZboziPolozkyEdit : public StockDocumentForm {
public:
    explicit ZboziPolozkyEdit(const Opening& opening)
        : StockDocumentForm(opening, std::make_unique<ReceiptOrIssue>(opening.workspace.context()),
                            "Deník příjmů a výdajů zboží")
    {
        setObjectName("ZboziPolozky_edit");
        setHelpId(179);
        const StockColumns c(context(), kinds::zbpol);
        setPages(
            {general(rowGrid({c.zbozi(), c.lokace(), c.rowText(),
                              c.quantity(f::mnozstvi, "Množství", "Množství jednotek (+ příjem, - výdej)"),
                              c.averagePrice(), c.cena()})),
             statistics()});
    }
};

class ZboziTransferyEdit : public StockDocumentForm {
public:
    explicit ZboziTransferyEdit(const Opening& opening)
        : StockDocumentForm(opening, std::make_unique<StockTransfer>(opening.workspace.context()),
                            "Deník převodů zboží mezi sklady")
    {
        setObjectName("ZboziTransfery_edit");
        setHelpId(197);
        const StockColumns c(context(), kinds::zbtrans);
        // Both prices are read-only, since goods move at their average price and the total follows
        // from the quantity. There is no statistics page: it tells receipts from issues by sign,
        // and transfer quantities have none.
        setPages({general(rowGrid({c.zbozi(), c.rowText(), c.mnozstvi(), c.zlokace(), c.dolokace(),
                                   c.averagePrice().readOnly(), c.cena().readOnly()}))});
    }
};

class ZboziInventuryEdit : public StockDocumentForm {
public:
    ZboziInventuryEdit(const Opening& opening, const StockTakingScope& scope)
        : StockDocumentForm(opening, std::make_unique<StockTaking>(opening.workspace.context(), scope),
                            "Skladová inventura")
    {
        setHelpId(184);
        const StockColumns c(context(), kinds::zbinv);
        // The text, the counted quantity and the unit price can be typed; the book quantity, the
        // difference and the total are worked out. The grid does not append rows by itself,
        // because a row needs its book quantity, which `StockTaking::addGoods` reads. New rows
        // come through the command offered below.
        QWidget& rows =
            rowGrid({c.zbozi().readOnly(), c.lokace().readOnly(), c.rowText(),
                     c.quantity(f::evidence, "Evidováno", "Stav zásob podle evidence").readOnly(),
                     c.quantity(f::skutecnost, "Skutečnost", "Skutečný stav zásob podle inventury")
                         .picture("999 999 999.99"),
                     c.quantity(f::mnozstvi, "Rozdíl", "Rozdíl stavu zásob").readOnly(), c.averagePrice(),
                     c.cena().readOnly()},
                    Appending::No);
        setPages({general(ui().say(f::datum).tip("Datum dokladu"), rows), statistics()});
        offer(Command::tcmdnew, [this] { tcmdnew(); }).within(rows);
    }

private:
    void started() override
    {
        // For a new stock taking the movements up to its day have to be summed, hence the notice
        // while it starts.
        if (param1() != u"N")
            return Doklad::started();
        withNotice(context(), "Sestavuji inventuru.", [this] { Doklad::started(); });
        setWindowTitle("Skladová inventura");
    }

    /// The next one starts from its own dialog.
    void startNext() override { zavrit(); }

    void tcmdnew()
    {
        // When the current control cannot be left, nothing is added.
        if (!leaveControl())
            return;
        InventuraAdd dialog(workspace(), document().rows);
        if (!dialog.ask())
            return;
        // The cast holds because the constructor gives this form a `StockTaking`. `addGoods` puts
        // the new row last and returns its index, so with 4 filled rows it is 4; the grid is
        // refreshed before the focus goes to that row's count.
        const int row = static_cast<StockTaking&>(document()).addGoods(dialog.zbozi, dialog.lokace);
        refresh();
        grid()->nastfocus(f::skutecnost, row);
    }
};

/// Asks until the date will do; nothing when the user gives up.
std::optional<StockTakingScope> askScope(Workspace& workspace)
{
    while (true) {
        // Each round constructs a new dialog, after the message about the rejected date.
        Inventura dialog(workspace);
        if (!dialog.ask())
            return std::nullopt;
        const std::optional<Message> error = stockTakingDateError(workspace.context(), dialog.datum);
        if (!error)
            return StockTakingScope{dialog.datum, dialog.lokace, dialog.skupina, dialog.nulove,
                                    dialog.uzavreno};
        workspace.context().messagebox(*error);
    }
}

/// A procedure, since the editor of a new stock taking appears only once its scope is known.
Value zbozi_inventura_edit(const Opening& opening)
{
    Workspace& workspace = opening.workspace;
    // Whatever mode other than `N` arrives becomes `E`, so an existing stock taking opens for
    // editing without the question about its scope. The empty scope does no harm there, as only
    // `StockTaking::prepare` reads it.
    if (opening.arguments[0].as<QString>() != u"N")
        return ZboziInventuryEdit({workspace, opening.name, {"E", opening.arguments[1]}, true}, {}).exec();

    // Remembers the last key that an editor returned. If the first stock taking is saved under 41
    // and the user gives up on the next, the result is still 41; if none is saved, it is 0.
    Value saved = 0;
    while (const std::optional<StockTakingScope> scope = askScope(workspace)) {
        const Value key = ZboziInventuryEdit(opening, *scope).exec();
        if (key.isEmpty())
            break;
        saved = key;
        // This goes with `startNext()`, which just closes the form: the next stock taking begins
        // here with a new scope, not inside the old editor.
        if (!workspace.context().oschook.dalsinovy)
            break;
    }
    return saved;
}

} // namespace

void registerStockDocumentEditors(FormRegistry& registry)
{
    registry.add<ZboziPolozkyEdit>("zbozi_polozky_edit");
    registry.add<ZboziTransferyEdit>("zbozi_transfer_edit");
    registry.addProcedure("zbozi_inventura_edit", zbozi_inventura_edit);
}

} // namespace zepo
