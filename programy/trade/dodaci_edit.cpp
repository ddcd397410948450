/*
 * Builds the editors of a delivery note and of its template. A common base lays out the three
 * pages, and each editor hands it the document to work on and then assembles the pages in its own
 * constructor. The two differ in the document's class, in the order number and in the total, which
 * only the note shows.
 */
#include "programy/documents/document_template.h"
#include "programy/documents/head_controls.h"
#include "programy/documents/partner_panel.h"
#include "programy/documents/row_columns.h"
#include "programy/documents/summary_pages.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/workspace.h"
#include "programy/trade/delivery_note.h"
#include "programy/trade/trade_controls.h"
#include "programy/trade/trade_forms.h"

namespace zepo {
namespace {

/// What the note and its template show alike.
class DeliveryNoteForm : public Doklad {
protected:
    // The form takes over the document. It must be passed on to the base before any page is built,
    // since the pages take their columns and controls from it.
    DeliveryNoteForm(const Opening& opening, std::unique_ptr<Document> document)
        : Doklad(opening, std::move(document), "Dodací list")
    {
        setHelpId(195);
    }

    Page general()
    {
        const RowColumns c(document());
        QWidget& rows =
            rowGrid({c.zbozi(), c.lokace(), c.text(), c.mnozstvi().picture("999 999.99"), c.kusova(),
                     c.sleva(), c.zaklad(), c.zakladcz(), c.stredisko(), c.zakazka()});
        // Set here and not in the constructors, so both editors get the same size of 130 by 34
        // characters as soon as they build this page.
        setWindowStyle({.characters = {130, 34}});
        return generalPage(
            column({tradeHead(*this, "Vystaveno"),
                    betweenTexts(*this, "Záhlaví dodacího listu", rows, "Zápatí dodacího listu")}));
    }

    Page billing(const Lines& references = {})
    {
        Lines customer = addressLines(*this, "Odběratel");
        // The references go above the address. A template passes none, and inserting an empty
        // range leaves the address lines as they are.
        customer.insert(customer.begin(), references.begin(), references.end());
        Lines delivery = deliveryLines(*this);
        delivery.push_back(discountLine(*this));
        return billingPage({customer, delivery});
    }

    Page statistics()
    {
        return statisticsPage(sumsPanel(*this, {baseSum()}), {quantitiesPanel(*this), ratePanel(*this)});
    }
};

class DodaciEdit : public DeliveryNoteForm {
public:
    explicit DodaciEdit(const Opening& opening)
        : DeliveryNoteForm(opening, std::make_unique<DeliveryNote>(opening.workspace.context()))
    {
        setObjectName("DodaciEdit");
        const Items order{"Objednávka", ui().text(f::objednavka).tip("Číslo objednávky")};
        // A delivery note is not paid: its total is that of the goods, which a payer's printout calls the
        // total without VAT.
        const QString total = context().oschook.platcedph ? "Celkem bez DPH" : "Celkem";
        // Lines(1, order) is a list of one line, the order number, which billing() puts on top.
        setPages({general(), billing(Lines(1, order)), statistics()},
                 {total, totalBox(*this), neZboziBox(*this)});
    }
};

class DodaciSablony : public DeliveryNoteForm {
public:
    explicit DodaciSablony(const Opening& opening)
        : DeliveryNoteForm(opening, std::make_unique<DocumentTemplate>(opening.workspace.context(),
                                                                       kinds::dodaci, addDeliveryNoteRules))
    {
        setObjectName("DodaciSablony");
        // No order number and no total here, as both belong to a single note.
        setPages({general(), billing(), statistics()}, {neZboziBox(*this)});
    }
};

} // namespace

void registerDeliveryNoteEditors(FormRegistry& registry)
{
    registry.add<DodaciEdit>("dodaci_edit");
    registry.add<DodaciSablony>("dodaci_sablony");
}

} // namespace zepo
