/*
 * Builds two editors of received invoices, one for the invoice and one for its template, on a
 * shared base that supplies the row grid and the statistics. Each constructor first hands its own
 * document to Doklad and then assembles its pages in the body, because the controls and columns
 * are made from a form that already has its document. What differs between the two is the head,
 * the billing lines, the posting page and the boxes beside the pages.
 */
#include "programy/documents/document_template.h"
#include "programy/documents/head_controls.h"
#include "programy/documents/partner_panel.h"
#include "programy/documents/row_columns.h"
#include "programy/documents/summary_pages.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/workspace.h"
#include "programy/invoices/invoice_controls.h"
#include "programy/invoices/invoice_editors.h"
#include "programy/invoices/received_invoice.h"

namespace zepo {
namespace {

/// What the invoice and its template show alike.
class ReceivedInvoiceForm : public Doklad {
protected:
    // Ownership of the document passes on to Doklad; from then on the form reaches it through
    // document().
    ReceivedInvoiceForm(const Opening& opening, std::unique_ptr<Document> document)
        : Doklad(opening, std::move(document), "Faktury přijaté")
    {
        setHelpId(115);
    }

    // The caller supplies the head, and the same row grid goes below it, so a column changed here
    // changes in the invoice and in the template.
    Page general(QWidget& head)
    {
        const RowColumns c(document());
        return generalPage(column({
            head,
            rowGrid({c.zbozi(), c.lokace(), c.predkontac(), c.text(), c.mnozstvi(), c.kusova(), c.zaklad(),
                     c.zakladcz(), c.ucet(), c.dph_proc(), c.dph_radek(), c.dph(), c.dphcz(), c.ucet_dph(),
                     c.celkem().hidden(), c.celkemcz(), c.stredisko(), c.zakazka(), rowTypeColumn()}),
        }));
    }

    // The predicate is inverted: it is false for a row that isAdvanceDeduction() accepts and true
    // for the others.
    Page statistics() { return invoiceStatisticsPage(*this, std::not_fn(isAdvanceDeduction)); }
};

class FaPrijateEdit : public ReceivedInvoiceForm {
public:
    explicit FaPrijateEdit(const Opening& opening)
        : ReceivedInvoiceForm(opening, std::make_unique<ReceivedInvoice>(opening.workspace.context()))
    {
        // Pages in a braced list are built from left to right, but the order between the two lists
        // is not fixed, so neither may rely on widgets made by the other.
        setPages({general(head()), billing(), statistics(), postingPage(*this)},
                 {"K úhradě", totalBox(*this), neZboziBox(*this)});
    }

private:
    QWidget& head()
    {
        return panelRow({
            fields({
                identityLine(*this),
                partnerLine(*this, "Dodavatel"),
                {"Variabilní", row({ui().text(f::variabilni).tip("Variabilní symbol přijaté faktury"),
                                    "Konst.symbol", constantSymbolBox(*this)})},
            }),
            fields({
                {"Přijato", dateBox(*this).tip("Datum přijetí")},
                {"Zdanitelné plnění", taxDateBox(*this)},
                {"Splatnost", ui().date(f::splatnost).tip("Datum splatnosti")},
            }),
        });
    }

    Page billing()
    {
        // The bank lines come first and the two references are appended, so they end up at the
        // bottom of their group.
        Lines payment = bankLines(*this);
        payment.push_back({"Objednávka", ui().text(f::objednavka).tip("Číslo objednávky")});
        payment.push_back({"Dodací list", ui().text(f::dodaci).tip("Číslo dodacího listu")});
        return billingPage({addressLines(*this, "Dodavatel"), payment});
    }
};

class FaPrijateSablony : public ReceivedInvoiceForm {
public:
    explicit FaPrijateSablony(const Opening& opening)
        : ReceivedInvoiceForm(opening,
                              std::make_unique<DocumentTemplate>(opening.workspace.context(),
                                                                 kinds::fa_prijate, addReceivedInvoiceRules))
    {
        // A template gets a head without symbols and dates, billing without bank lines and
        // references, and neither a posting page nor a total.
        setPages({general(panelRow({fields({identityLine(*this), partnerLine(*this, "Dodavatel")})})),
                  billingPage({addressLines(*this, "Dodavatel")}), statistics()},
                 {neZboziBox(*this)});
    }
};

} // namespace

// Both classes are local to this file, so other code can reach them just through the names
// registered here.
void registerReceivedInvoiceEditors(FormRegistry& registry)
{
    registry.add<FaPrijateEdit>("fa_prijate_edit");
    registry.add<FaPrijateSablony>("fa_prijate_sablony");
}

} // namespace zepo
