/*
 * Builds the editors of a cash-journal entry and of its template on one shared layout. The base
 * class supplies the head, the row grid and the pages, and each derived constructor passes its own
 * document, then calls `layOut()` with the dates, rate lines and footer that it wants. Payment
 * goes through `uhrada()`, which either cancels an existing pairing or checks the head, lets the
 * user choose and has the entry fill itself in. The form then refreshes from the changed document.
 */
#include "core/modules.h"
#include "core/pairing.h"
#include "programy/documents/doklad.h"
#include "programy/documents/head_controls.h"
#include "programy/documents/pairing_cell.h"
#include "programy/documents/partner_panel.h"
#include "programy/documents/row_columns.h"
#include "programy/documents/summary_pages.h"
#include "programy/framework/edit_grid.h"
#include "programy/framework/grid_header.h"
#include "programy/framework/lookups.h"
#include "programy/framework/workspace.h"
#include "programy/journals/cash_entry.h"
#include "programy/journals/journal_columns.h"
#include "programy/journals/journal_forms.h"

#include <QEvent>

namespace zepo {
namespace {

// The choices follow the module table: only modules whose `druh` is "D" are offered, in the
// table's order.
Choices entryKinds()
{
    Choices choices;
    for (const Module& module : modules()) {
        if (module.druh == u"D")
            choices.push_back({module.modul, module.nazev});
    }
    return choices;
}

/// What the entry and its template show alike.
class CashEntryForm : public Doklad {
protected:
    CashEntryForm(const Opening& opening, std::unique_ptr<Document> document)
        : Doklad(opening, std::move(document), "Peněžní deník")
    {
        setHelpId(147);
    }

    /// `dates` follow the direction on the first line, and `rateLines` the rate on the page "Statistika".
    void layOut(const Items& dates, const std::vector<Items>& rateLines, const Items& footer,
                RateEditing editing)
    {
        setPages({generalPage(column({head(dates), rowGrid(columns())})), partnerPage(*this),
                  statisticsPage(sumsPanel(*this, sums()), {ratePanel(*this, rateLines, editing)})},
                 footer);
        // The command is bound to the grid, as it takes the grid's current row for its model.
        offer(Command::tcmdnew, [this] { appendSimilarRow(); }).within(*grid());
    }

    void focusStart() override { focusField(f::modul); }

private:
    QWidget& head(const Items& dates)
    {
        Items identity{ui().combo(f::modul, entryKinds()).tip("Druh dokladu"),
                       "Řada",
                       seriesBox(*this),
                       "Číslo",
                       numberBox(*this),
                       "Měna",
                       ui().say(f::mena).tip("Měna dokladu")};
        // The direction comes first and the caller's dates follow; with an empty list, as the
        // template passes, it stands alone.
        Items movement{directionBox(*this)};
        movement.insert(movement.end(), dates.begin(), dates.end());
        return panelRow({fields({
            {"Druh dokladu", row(identity)},
            {"Příjem / Výdej", row(movement)},
            {"Text", ui().text(f::text).wide().tip("Popis účetní operace")},
            {"Firma", partnerBox(*this)},
        })});
    }

    // The category lookup gets the direction through a function, so it is read from the document
    // when needed and not fixed while the columns are built.
    GridColumns columns()
    {
        const RowColumns c(document());
        return {c.zbozi(),
                c.lokace(),
                c.text(),
                c.mnozstvi(),
                c.kusova(),
                c.sleva(),
                c.celkem(),
                c.celkemcz(),
                c.dph_proc(),
                c.dph_radek(),
                c.forPayers(c.zaklad()),
                c.zakladcz(),
                c.dph(),
                c.dphcz(),
                narrowedPick(*this, analytikaColumn(), lookups::analytika,
                             [this] { return Value(document().direction()); }),
                c.stredisko(),
                c.zakazka()};
    }

    /// Unlike the entry's total, the one here counts self-assessed VAT too.
    static SumLines sums()
    {
        // Only the last line of `cashSums()` is replaced, so the total has to stay last there.
        // Rows with bases of 1000 and 500 and VAT of 210 and 105 show 1815.
        SumLines lines = cashSums();
        lines.back().amount = [](const DocumentData& entry) {
            return sum(entry.rows, f::zaklad) + sum(entry.rows, f::dph);
        };
        return lines;
    }

    void appendSimilarRow()
    {
        // The cell being edited has to be left first; if the grid refuses, no row is added.
        if (!grid()->leave())
            return;
        // A copy and not a reference: appending can move the rows in memory, and the model is
        // still read afterwards.
        const Record model = grid()->current();
        const int row = document().appendRow();
        // Just the VAT treatment and the category carry over. Text and amounts are not copied, so
        // the new row does not repeat the sum of its model.
        document().rows[row].copy(model, {f::dph_proc, f::analytika, f::dph_radek, f::eu_dph, f::vratne_dph});
        refresh();
        // Focus goes to the first column shown, as a hidden one could not take it. The refresh
        // comes before, so that the grid already knows the new row.
        grid()->nastfocus(grid()->columns()[grid()->header().shownColumns().front()].field, row);
    }
};

class PenDenikEdit : public CashEntryForm {
public:
    explicit PenDenikEdit(const Opening& opening)
        : CashEntryForm(opening,
                        std::make_unique<CashEntry>(opening.workspace.context(), statementOf(opening)))
    {
        setObjectName("pendenikedit");
        const auto isBank = [this] { return entry().modul() == u"B"; };
        // Within the paid document's own currency the rates decide the difference.
        const auto paysInCurrency = [this] {
            const CashEntry& paying = entry();
            return paying.isPaired() && !paying.head[f::mena].isEmpty()
                   && !differenceFollowsRates(paying.context, paying.head, paying.head);
        };
        // The exchange difference can be typed only while the entry is paired, has a currency and
        // its difference does not follow the rates. The statement number shows for bank entries
        // alone.
        layOut({"Datum", dateBox(*this).tip("Datum dokladu"), "Výpis",
                ui().number(f::vypis).picture("@Z 999").tip("Číslo bankovního výpisu").visibleWhen(isBank)},
               {{"Kurs.rozdíl", ui().number(f::rozdilkurz)
                                    .picture("@Z 999 999 999.99")
                                    .tip("Kursový rozdíl")
                                    .enabledWhen(paysInCurrency)}},
               footer(), RateEditing::Currency);
        // A command can arrive while a field is still being edited, so that control is left first;
        // if it refuses, no payment is started.
        offer(Command::tcmduhrada, [this] {
            if (leaveControl())
                uhrada();
        });
    }

private:
    // Static because it runs while the arguments of the base constructor are evaluated, before the
    // object exists. Without an attachment it yields an empty statement.
    static Parpole statementOf(const Opening& opening)
    {
        const auto* statement = opening.arguments.attachment<Parpole>();
        return statement ? *statement : Parpole();
    }

    // The cast holds because this class's constructor always hands a `CashEntry` to the base.
    CashEntry& entry() const { return static_cast<CashEntry&>(document()); }

    Items footer()
    {
        // The label is kept in `m_paid` because `eventFilter()` recognises it by this pointer.
        m_paid = &ui().say([this] { return paidText(); })
                      .named("txtParovano")
                      .chars(13)
                      .tip("Hrazený doklad / variabilní symbol");
        m_paid->installEventFilter(this);
        return {"Celkem",
                totalBox(*this),
                m_paid,
                ui().button("Úhra&da", [this] { uhrada(); })
                    .named("ComUhrada")
                    .tip("Vybere/Zruší úhradu faktury"),
                roundingButton(*this, [this](Money step) { entry().round(step); }).enabledWhen([this] {
                    return entry().isCash();
                }),
                neZboziBox(*this)};
    }

    // Normally the paid document is shown; while the mouse is over the label, its place is taken
    // by the variable symbol.
    QString paidText() const
    {
        const Record& head = entry().head;
        return m_pointedAt ? head[f::variabilni] : shownPairedDocument(head[f::parovano]).trimmed();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_paid && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
            m_pointedAt = event->type() == QEvent::Enter;
            m_paid->setText(paidText());
        }
        // Enter and Leave are only observed and still passed on, so the base class handles them as
        // usual.
        return CashEntryForm::eventFilter(watched, event);
    }

    void uhrada()
    {
        // The same command pays and cancels. `cancelPayment()` does its own asking, and the
        // refresh follows whatever the answer was.
        if (entry().isPaired()) {
            entry().cancelPayment();
            return refresh();
        }
        // The user has already been told the reason, so all that is left is to move to the field
        // at fault, if one is named.
        if (const std::optional<Refusal> refusal = entry().refusalToPay()) {
            if (refusal->field)
                focusField(*refusal->field);
            return;
        }
        // Choosing nothing leaves the entry as it was; the refresh and the focus follow all the
        // same.
        if (const std::optional<PairingChoice> choice = choosePaid(workspace(), entry().direction()))
            entry().dopln(*choice);
        refresh();
        // `dopln()` replaces the rows, so the grid has to be refreshed before its first row can
        // take the focus.
        grid()->nastfocus(f::analytika, 0);
    }

    Psaybox* m_paid = nullptr;
    bool m_pointedAt = false;
};

class PenDenikSablony : public CashEntryForm {
public:
    explicit PenDenikSablony(const Opening& opening)
        : CashEntryForm(opening, std::make_unique<CashEntryTemplate>(opening.workspace.context()))
    {
        setObjectName("PenDenikSablony");
        // A template has no date, statement number, payment or exchange difference to show, hence
        // the empty lists and the short footer.
        layOut({}, {}, {neZboziBox(*this)}, RateEditing::CurrencyOrValue);
    }
};

} // namespace

void registerCashJournalEditors(FormRegistry& registry)
{
    registry.add<PenDenikEdit>("denik_edit");
    registry.add<PenDenikSablony>("denik_sablony");
}

} // namespace zepo
