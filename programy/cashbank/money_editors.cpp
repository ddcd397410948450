/*
 * Builds the editing forms for cash and bank documents and for their templates, and registers them
 * by name. A factory makes the document first and passes it to one shared form, MoneyEditor. The
 * form shapes its pages, columns and footer by two questions: is the agenda the cash desk, and is
 * this a template. Pairing a row leads to `dopln`, and passing through a rate box sets off the
 * exchange differences again.
 */
#include "programy/cashbank/bank_document.h"
#include "programy/cashbank/cash_document.h"
#include "programy/cashbank/money_forms.h"
#include "programy/cashbank/money_rules.h"
#include "programy/cashbank/row_payment.h"
#include "programy/documents/document_template.h"
#include "programy/documents/head_controls.h"
#include "programy/documents/pairing_cell.h"
#include "programy/documents/partner_panel.h"
#include "programy/documents/row_columns.h"
#include "programy/documents/summary_pages.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/workspace.h"

namespace zepo {
namespace {

/// In what the editors of the cash desk and of the bank read differently.
struct Wording {
    const char* title;
    int helpId;
    const char* dateTip;
    const char* textTip;
};

Wording wordingOf(const DocumentKind& agenda)
{
    return agenda == kinds::pokladna ? Wording{"Pokladna", 151, "Datum dokladu", "Popis účetního případu"}
                                     : Wording{"Banka", 104, "Datum výpisu", "Popis operace"};
}

/// The editor of a cash or bank document or of a template of one. What a head or row lacks drops out.
class MoneyEditor : public Doklad {
public:
    // The wording is looked up twice because the base class needs the title before `m_wording`
    // exists.
    MoneyEditor(const Opening& opening, const DocumentKind& agenda, std::unique_ptr<Document> document)
        : Doklad(opening, std::move(document), wordingOf(agenda).title), m_wording(wordingOf(agenda))
    {
        setHelpId(m_wording.helpId);
        std::vector<Page> sheets{generalPage(column({head(), rowGrid(columns())}))};
        if (isCash())
            sheets.push_back(partnerPage(*this));
        sheets.push_back(statistics());
        if (!isTemplate())
            sheets.push_back(postingPage(*this, {col(f::variabilni, "Variabilní", 13)}));
        setPages(sheets, footer());
    }

private:
    // Asks the agenda and not the class, so a template for the cash desk, which is a
    // DocumentTemplate, counts as cash too.
    bool isCash() const { return document().agenda == kinds::pokladna; }
    bool isTemplate() const { return document().isTemplate(); }

    // Builds the head from pairs of label and control. The date is left out for templates, the
    // statement number for templates and cash, and the partner line for the bank.
    QWidget& head()
    {
        Items identity{seriesBox(*this), accountBox(*this), "Měna", ui().say(f::mena).tip("Měna dokladu"),
                       "Číslo",          numberBox(*this),  "Typ",  directionBox(*this)};
        if (!isTemplate())
            identity.insert(identity.end(), {"Datum", dateBox(*this).tip(m_wording.dateTip)});
        if (!isTemplate() && !isCash())
            identity.insert(identity.end(),
                            {"Výpis", ui().number(f::vypis).picture("@Z 999").tip("Číslo výpisu")});

        Lines lines{{"Doklad", row(identity)}};
        if (isCash())
            lines.push_back({"Firma", partnerBox(*this)});
        // A template keeps its text in `text`, a document in `popis`.
        lines.push_back(
            {"Text", ui().text(isTemplate() ? f::text : f::popis).limit(30).wide().tip(m_wording.textTip)});
        return panelRow({fields(lines)});
    }

    // One set of columns serves the four editors. Goods and price columns need the cash desk;
    // pairing, symbol and exchange difference need a real document, since a template pays nothing.
    GridColumns columns()
    {
        const RowColumns c(document());
        const bool goods = isCash();
        const bool pays = !isTemplate();
        return {pairingColumn(
                    *this, [this](int row, const PairingChoice& choice) { dopln(document(), row, choice); })
                    .onlyIf(pays),
                c.zbozi().onlyIf(goods),
                c.lokace().onlyIf(goods),
                c.predkontac(),
                c.text(),
                c.mnozstvi().onlyIf(goods),
                c.kusova().onlyIf(goods),
                c.sleva().onlyIf(goods),
                c.celkem(),
                c.celkemcz(),
                c.dph_proc(),
                c.dph_radek(),
                c.forPayers(c.zaklad()),
                c.zakladcz(),
                c.ucet(),
                c.dph(),
                c.dphcz(),
                c.ucet_dph(),
                c.variabilni().onlyIf(pays),
                c.stredisko(),
                c.zakazka(),
                c.rozdilkurz().onlyIf(pays),
                c.ucet_kurz().onlyIf(pays)};
    }

    Page statistics()
    {
        // The panel must be built first, as the boxes are then looked up inside it.
        QWidget& rate = ratePanel(*this);
        if (isCash())
            rateBox(rate, f::kurzcz).tip("Kurs měny");
        if (!isTemplate())
            renewDifferencesOnLeaving(rate);
        return statisticsPage(sumsPanel(*this, cashSums()), {rate});
    }

    // Finds a box by its object name, which must equal the field's name. The cast to a reference
    // throws when the widget is of another class.
    static Ptextbox& rateBox(QWidget& panel, const AnyField& field)
    {
        return dynamic_cast<Ptextbox&>(*panel.findChild<QWidget*>(field.name()));
    }

    /// Passing through a rate box is the way back from differences typed by hand.
    void renewDifferencesOnLeaving(QWidget& panel)
    {
        for (const AnyField& field : Fields{f::kurz, f::kurzcz}) {
            // An unchanged value is no change to the head, so it is announced by hand: leaving a
            // rate of 25.10 as it was still renews the differences. The result is true in either
            // case, so this check never holds the user in the box.
            rateBox(panel, field).validate([this, field](const Value& typed) {
                if (typed == document().head.value(field))
                    document().headChanged(field);
                return true;
            });
        }
    }

    Items footer()
    {
        Items items;
        if (!isTemplate())
            items = {"Celkem", totalBox(*this)};
        // A template fails this cast even for the cash desk, so rounding is offered for real cash
        // documents only.
        if (auto* cash = dynamic_cast<CashDocument*>(&document()))
            items.push_back(roundingButton(*this, [cash](Money step) { cash->round(step); }));
        if (isCash())
            items.push_back(neZboziBox(*this));
        return items;
    }

    Wording m_wording;
};

using DocumentMaker = std::function<std::unique_ptr<Document>(Context&, const Arguments&)>;

void add(FormRegistry& registry, const QString& name, const QString& objectName, const DocumentMaker& make)
{
    // The factory keeps its own copies of the name and the maker, as it runs after this call has
    // returned.
    registry.addFactory(name, [objectName, make](const Opening& opening) {
        std::unique_ptr<Document> document = make(opening.workspace.context(), opening.arguments);
        // Read before the move, which empties `document`. The reference stays good because the
        // document itself lives on in the editor.
        const DocumentKind& agenda = document->agenda;
        auto editor = std::make_unique<MoneyEditor>(opening, agenda, std::move(document));
        editor->setObjectName(objectName);
        return editor;
    });
}

} // namespace

void registerMoneyEditors(FormRegistry& registry)
{
    add(registry, "pokladna_edit", "PokladnaEdit",
        [](Context& context, const Arguments&) { return std::make_unique<CashDocument>(context); });
    add(registry, "banka_edit", "BankaEdit", [](Context& context, const Arguments& arguments) {
        // Without an attached statement the document gets an empty one.
        const auto* statement = arguments.attachment<Parpole>();
        return std::make_unique<BankDocument>(context, statement ? *statement : Parpole());
    });
    add(registry, "pokladna_sablony", "PokladnaSablony", [](Context& context, const Arguments&) {
        return std::make_unique<DocumentTemplate>(context, kinds::pokladna, addCashRules);
    });
    add(registry, "banka_sablony", "BankaSablony", [](Context& context, const Arguments&) {
        return std::make_unique<DocumentTemplate>(context, kinds::banka, addBankRules);
    });
}

} // namespace zepo
