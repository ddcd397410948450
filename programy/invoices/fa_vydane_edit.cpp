/*
 * Builds the editors of issued invoices and of their templates on a common base. The base lays out
 * the head, the billing page and the row grid; the derived classes pass in what differs, namely
 * the bank box, the dates and the reference lines, and the template leaves these out. Doklad must
 * have received the document before any page is assembled, so the pages are set in the constructor
 * bodies.
 */
#include "programy/documents/document_template.h"
#include "programy/documents/head_controls.h"
#include "programy/documents/partner_panel.h"
#include "programy/documents/row_columns.h"
#include "programy/documents/summary_pages.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/lookups.h"
#include "programy/framework/workspace.h"
#include "programy/invoices/invoice_controls.h"
#include "programy/invoices/invoice_editors.h"
#include "programy/invoices/issued_invoice.h"

namespace zepo {
namespace {

/// What the invoice and its template show alike.
class IssuedInvoiceForm : public Doklad {
protected:
    IssuedInvoiceForm(const Opening& opening, std::unique_ptr<Document> document)
        : Doklad(opening, std::move(document), "Faktury vydané")
    {
        setHelpId(117);
    }

    /// `bank` and `dates` are null in a template.
    Page general(QWidget* bank, QWidget* dates)
    {
        // Each pair holds a code and the label shown for it, for example P with Převodem. The
        // codes belong to the field `forma_uhr`, so changing a letter here would part the choice
        // from values already stored.
        const Choices paymentForms{
            {"P", "Převodem"}, {"H", "Hotově"}, {"S", "Složenkou"}, {"Z", "Zápočtem"}, {"B", "Bártr"}};
        QWidget& head = fields({
            identityLine(*this),
            partnerLine(*this, "Odběratel"),
            {"Konst.symbol",
             row({constantSymbolBox(*this), "Forma úhrady",
                  ui().combo(f::forma_uhr, paymentForms).tip("Forma úhrady"), "Banka", bank})},
        });
        // The row grid is placed between the two text boxes, so the page reads from top to bottom
        // like the invoice: head, opening text, rows, closing text.
        return generalPage(column(
            {panelRow({head, dates}), betweenTexts(*this, "Záhlaví faktury", rows(), "Zápatí faktury")}));
    }

    // `references` go after the delivery lines. With the default empty list the insertion adds
    // nothing, which is how the template calls it.
    Page billing(const Lines& references = {})
    {
        Lines customer = addressLines(*this, "Odběratel");
        customer.push_back(discountLine(*this));
        Lines delivery = deliveryLines(*this);
        delivery.insert(delivery.end(), references.begin(), references.end());
        return billingPage({customer, delivery});
    }

private:
    QWidget& rows()
    {
        // The columns come from the form's own document, so the same grid serves an IssuedInvoice
        // and a DocumentTemplate.
        const RowColumns c(document());
        return rowGrid({c.zbozi(),
                        c.lokace(),
                        c.predkontac(),
                        c.text(),
                        c.mnozstvi(),
                        c.kusova(),
                        c.sleva(),
                        c.zaklad(),
                        c.zakladcz(),
                        c.ucet(),
                        c.dph_proc(),
                        c.dph_radek(),
                        c.dph(),
                        c.dphcz(),
                        c.ucet_dph().tip("Proti účet DPH"),
                        c.celkem().hidden(),
                        c.celkemcz(),
                        c.stredisko(),
                        c.zakazka(),
                        rowTypeColumn({{"N", "Netisknout"}})});
    }
};

class FaVydaneEdit : public IssuedInvoiceForm {
public:
    explicit FaVydaneEdit(const Opening& opening)
        : IssuedInvoiceForm(opening, std::make_unique<IssuedInvoice>(opening.workspace.context()))
    {
        // Made before the pages because billing() takes the finished lines; it copies them, so the
        // list need not outlive the constructor.
        const Lines references{
            {"Objednávka", ui().text(f::objednavka).tip("Číslo objednávky")},
            {"Dodací list", ui().text(f::dodaci).tip("Číslo dodacího listu")},
        };
        setPages({general(&bankBox(), &dates()), billing(references), invoiceStatisticsPage(*this),
                  postingPage(*this)},
                 {"K úhradě", totalBox(*this), roundingButton(*this), neZboziBox(*this)});
    }

private:
    QWidget& bankBox()
    {
        // Asked once, while the form is being built. A row counts if its `modul` is B and
        // `uzavreno` is false; a null `uzavreno` does not count, as NOT null is not true in SQL.
        // The lambda keeps its own copy of the answer, so an account opened or closed later has no
        // effect on this box until the form is opened again.
        const bool anyAccount = db().exists("SELECT 1 FROM druhdokladu WHERE modul = 'B' AND NOT uzavreno");
        return ui()
            .pick(f::bank_ucet, lookups::druhdokladu.with("B"))
            .tip("Účet, na který má odběratel zaplatit")
            .enabledWhen([anyAccount] { return anyAccount; });
    }

    QWidget& dates()
    {
        // Captures the document's head by reference, so each call reads the dates as they are at
        // that moment, and the head must live as long as the control that holds the lambda. Issued
        // on 1 March and due on 15 March gives 14; a due date before the issue date gives a
        // negative number.
        const auto daysToPay = [&head = document().head] {
            return head[f::vystaveno].daysTo(head[f::splatnost]);
        };
        return fields({
            {"Vystaveno", dateBox(*this).tip("Datum vystavení")},
            {"Zdanitelné plnění", taxDateBox(*this)},
            {"Splatnost", ui().date(f::splatnost).tip("Datum splatnosti"),
             ui().say(daysToPay)
                 .named("spinSplatnost")
                 .picture("999 999")
                 .chars(3)
                 .tip("Počet dní do splatnosti")},
        });
    }
};

class FaVydaneSablony : public IssuedInvoiceForm {
public:
    explicit FaVydaneSablony(const Opening& opening)
        : IssuedInvoiceForm(opening,
                            std::make_unique<DocumentTemplate>(opening.workspace.context(), kinds::fa_vydane,
                                                               addIssuedInvoiceRules))
    {
        // The two nulls stand for the bank box and the dates. Without a posting page, a total or a
        // rounding button, `neZboziBox` is the one control left beside the pages.
        setPages({general(nullptr, nullptr), billing(), invoiceStatisticsPage(*this)}, {neZboziBox(*this)});
    }
};

} // namespace

void registerIssuedInvoiceEditors(FormRegistry& registry)
{
    // The names must differ, since they alone tell the invoice's editor from the template's when a
    // form is asked for by name.
    registry.add<FaVydaneEdit>("fa_vydane_edit");
    registry.add<FaVydaneSablony>("fa_vydane_sablony");
}

} // namespace zepo
