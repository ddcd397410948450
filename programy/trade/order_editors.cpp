/*
 * Builds the editing forms for orders received, orders sent and the templates of both. A common
 * base form lays out the general, billing and statistics pages from the document and from an
 * agenda object that supplies captions, tips and the partner kind. Each derived constructor hands
 * a new document to the base and only then calls setPages(), because the page builders read that
 * document. The form for sent orders can also fill its rows from a reorder proposal, which another
 * registered form prepares.
 */
#include "programy/documents/document_template.h"
#include "programy/documents/head_controls.h"
#include "programy/documents/partner_panel.h"
#include "programy/documents/row_columns.h"
#include "programy/documents/summary_pages.h"
#include "programy/framework/edit_grid.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/lookups.h"
#include "programy/framework/workspace.h"
#include "programy/trade/order.h"
#include "programy/trade/order_agenda.h"
#include "programy/trade/order_status.h"
#include "programy/trade/trade_controls.h"
#include "programy/trade/trade_forms.h"

namespace zepo {
namespace {

SumLine withTip(SumLine line, const QString& tip)
{
    line.tip = tip;
    return line;
}

/// What both kinds of order and their templates show alike.
class OrderForm : public Doklad {
protected:
    // m_agenda keeps a reference, so the agenda has to outlive the form. The document is moved
    // into the base first, and isTemplate() in the body relies on that.
    OrderForm(const Opening& opening, std::unique_ptr<Document> document, const OrderAgenda& agenda)
        : Doklad(opening, std::move(document), agenda.caption), m_agenda(agenda)
    {
        // An order form and the form of its templates use the same agenda, so the suffix keeps
        // their object names apart.
        setObjectName(QString(agenda.formName) + (isTemplate() ? "Sablony" : "Edit"));
        setHelpId(agenda.helpId);
    }

    /// `more` stands beside the partner.
    std::vector<Page> orderPages(const Items& more = {})
    {
        return {general(more), billingPage({addressLines(*this, partnerLabel(m_agenda.kind))}), statistics()};
    }

    // The choices come from orderStatuses(), which also feeds the status column of the order
    // lists, so box and list show the same wording.
    QWidget& statusBox()
    {
        return ui()
            .combo(f::statut, withEmpty(choicesOf(orderStatuses(), f::kod, f::popis)))
            .tip("Stav objednávky");
    }

private:
    bool isTemplate() const { return document().isTemplate(); }
    bool isOrderReceived() const { return document().kind == kinds::nabidka; }

    Page general(const Items& more)
    {
        return generalPage(column({
            tradeHead(*this, m_agenda.dateCaption, more),
            betweenTexts(*this, isOrderReceived() ? "Záhlaví nabídky" : "Záhlaví objednávky", rows(),
                         isOrderReceived() ? "Zápatí nabídky" : "Zápatí objednávky"),
        }));
    }

    QWidget& rows()
    {
        const RowColumns c(document());
        return rowGrid({
            c.zbozi(),
            c.lokace(),
            c.text(),
            c.mnozstvi().picture("999 999.99"),
            col(f::kusova, m_agenda.priceCaption, 12).tip(m_agenda.priceTip).picture("999 999 999.9999"),
            col(f::sleva, "Sleva", 6).picture("99.99").onlyIf(isOrderReceived()),
            c.forPayers(c.zaklad()),
            c.zakladcz(),
            c.dph_proc(),
            c.dph_radek(),
            c.dph(),
            c.dphcz(),
            c.celkem().hidden(),
            c.celkemcz(),
            col(f::stredisko, isTemplate() ? "Str." : "Stř.", 4).tip("Středisko").pick(lookups::strediska),
            c.zakazka().hidden(false),
        });
    }

    Page statistics()
    {
        const SumLines sums{
            withTip(baseSum(), "Celkem základ"),
            withTip(standardVatSum(), "Celkem DPH základní"),
            withTip(reducedVatSum(), "Celkem DPH snížené"),
            withTip(vatSum(), "Celkem DPH"),
            withTip(totalSum(), isTemplate() ? "Celkem fakturováno" : "Celkem za objednávku"),
        };
        return statisticsPage(sumsPanel(*this, sums), {quantitiesPanel(*this, "Zboží"), ratePanel(*this)});
    }

    const OrderAgenda& m_agenda;
};

class NabidkyEdit : public OrderForm {
public:
    explicit NabidkyEdit(const Opening& opening)
        : OrderForm(opening, std::make_unique<OrderReceived>(opening.workspace.context()), ordersReceived)
    {
        const QString reference = "Číslo objednávky zákazníka";
        setPages(orderPages({reference, ui().text(f::obj_zakaznika).chars(14).tip(reference)}),
                 {"Celkem", totalBox(*this), "Stav", statusBox()});
    }
};

class ObjednavkyEdit : public OrderForm {
public:
    explicit ObjednavkyEdit(const Opening& opening)
        : OrderForm(opening, std::make_unique<OrderSent>(opening.workspace.context()), ordersSent)
    {
        setPages(orderPages(),
                 {"K úhradě", totalBox(*this), "Stav", statusBox(),
                  ui().button("Navr&hni", [this] { navrhni(); }).tip("Navrhne přiobjednání zboží")});
    }

private:
    // The called form gets the supplier's number and a pointer to the local priobjednej, which it
    // fills before call() returns. An empty answer means that there is nothing to take over, and
    // the rows stay as they are. The refresh and the move to the last row happen in both cases.
    void navrhni()
    {
        // The cast holds because the constructor passes an OrderSent to the base.
        auto& order = static_cast<OrderSent&>(document());
        Records priobjednej;
        const Arguments arguments = Arguments{order.head[f::dodavatel]}.with(&priobjednej);
        if (!workspace().call("objednavky_zbozi", arguments).isEmpty())
            order.takeProposal(priobjednej);
        refresh();
        grid()->nastfocus(f::text, int(order.rows.size()) - 1);
    }
};

class OrderTemplateEdit : public OrderForm {
public:
    // The agenda comes as a pointer, which must not be null. m_agenda thus refers to the object
    // whose address was registered, even if the registry copies its arguments.
    OrderTemplateEdit(const Opening& opening, const OrderAgenda* agenda)
        : OrderForm(
            opening,
            std::make_unique<DocumentTemplate>(opening.workspace.context(), agenda->kind, addOrderRules),
            *agenda)
    {
        setPages(orderPages());
    }
};

} // namespace

void registerOrderEditors(FormRegistry& registry)
{
    registry.add<NabidkyEdit>("nabidky_edit");
    registry.add<OrderTemplateEdit>("nabidky_sablony", &ordersReceived);
    registry.add<ObjednavkyEdit>("objednavky_edit");
    registry.add<OrderTemplateEdit>("objednavky_sablony", &ordersSent);
}

} // namespace zepo
