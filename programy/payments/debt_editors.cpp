/*
 * Builds the editors of receivables and liabilities and of their templates on one shared form.
 * DebtForm composes the general page from the side of the document and from the amount field and
 * extra lines that the derived editor passes in; the derived constructors then set the pages. The
 * controls are bound to fields of the head, so conversion and checks stay in the document classes.
 * Registration creates both editors for each of the two kinds.
 */
#include "programy/documents/document_template.h"
#include "programy/documents/head_controls.h"
#include "programy/documents/row_vat.h"
#include "programy/documents/summary_pages.h"
#include "programy/framework/form_registry.h"
#include "programy/framework/lookups.h"
#include "programy/framework/workspace.h"
#include "programy/payments/debt.h"
#include "programy/payments/debt_forms.h"

namespace zepo {
namespace {

constexpr const char* amountPicture = "@Z 999 999 999.99";

/// What the document and its template show alike.
class DebtForm : public Doklad {
protected:
    // The caption is chosen from the parameter, because isLiability() asks the document, which can
    // be reached only after Doklad has been built.
    DebtForm(const Opening& opening, const DocumentKind& kind, std::unique_ptr<Document> document)
        : Doklad(opening, std::move(document),
                 kind == kinds::ost_zavazky ? "Ostatní závazky" : "Ostatní pohledávky")
    {
        setHelpId(isLiability() ? 143 : 141);
    }

    // Goes by the agenda, since the document here may also be a DocumentTemplate.
    bool isLiability() const { return document().agenda == kinds::ost_zavazky; }

    /// `terms` are the lines that follow the amount.
    Page general(const Field<Money>& amount, const std::vector<Items>& terms = {})
    {
        // The amount is a parameter because a debt keeps it in celkem and a template in cena. The
        // lines appear in the order they are pushed, so the symbols of a liability stand between
        // partner and text, and the terms between amount and centre.
        std::vector<Items> lines{
            {"Doklad", seriesBox(*this), "Číslo", numberBox(*this)},
            {partnerLabel(document().agenda), partnerBox(*this)},
        };
        if (isLiability())
            lines.push_back(symbolsLine());
        lines.push_back({"Text", ui().text(f::text).wide().tip("Popis účetního případu")});
        lines.push_back({"Celkem", ui().number(amount).picture(amountPicture).tip("Částka celkem"), "Měna",
                         currencyBox(*this)});
        lines.insert(lines.end(), terms.begin(), terms.end());
        lines.push_back({"Středisko", ui().pick(f::stredisko, lookups::strediska).tip("Středisko"), "Zakázka",
                         ui().pick(f::zakazka, lookups::zakazky).tip("Zakázka")});
        return generalPage(fields(lines));
    }

private:
    Items symbolsLine()
    {
        // A template offers no variable symbol: Debt::takeTemplate brings over just the constant
        // one, and the variable one is entered on the liability itself, where Debt::check demands
        // it.
        if (document().isTemplate())
            return {"Konst.symbol", constantSymbolBox(*this)};
        return {"Variabilní", ui().text(f::variabilni).tip("Variabilní symbol platby"), "Konst.symbol",
                constantSymbolBox(*this)};
    }
};

class DebtEditor : public DebtForm {
public:
    DebtEditor(const Opening& opening, const DocumentKind* kind)
        : DebtForm(opening, *kind, std::make_unique<Debt>(opening.workspace.context(), *kind))
    {
        setObjectName("OstPohledavkyEditace");
        // The payment date is only displayed here, while the due date can be edited.
        const std::vector<Items> terms{
            {"Splatnost", dateBox(*this).tip("Datum splatnosti"), "Zaplaceno",
             ui().say(f::zaplaceno).tip("Datum zaplacení")},
            {"DPH", ui().comboFrom(f::dph_proc, [this] { return vatRates(); }).tip("Sazba DPH")},
        };
        setPages({general(f::celkem, terms), statisticsPage(amounts(), {ratePanel(*this)})});
    }

private:
    Choices vatRates() const
    {
        Choices choices;
        // The rate the document already has is passed along with the database. Each choice stores
        // the bare number and shows it with a sign: arg replaces %1 and leaves the second percent
        // sign, so 21 reads "21 %".
        for (const qint64 rate : offeredVatRates(db(), document().head[f::dph_proc]))
            choices.push_back({rate, QString("%1 %").arg(rate)});
        return choices;
    }

    QWidget& amounts()
    {
        // Both amounts are read-only: celkem is entered on the general page, and celkemcz is
        // computed by the recompute hook of Debt.
        return fields({
            {heading("Částky měny")},
            {"Částka", ui().say(f::celkem).named("txtCelkem").picture(amountPicture).tip("Částka celkem")},
            {heading("Částky vztažné měny")},
            {"Částka", ui().say(f::celkemcz).picture(amountPicture).tip("Celkem částka vztažné měny")},
        });
    }
};

class DebtTemplateEditor : public DebtForm {
public:
    DebtTemplateEditor(const Opening& opening, const DocumentKind* kind)
        : DebtForm(opening, *kind, std::make_unique<DocumentTemplate>(opening.workspace.context(), *kind))
    {
        setObjectName(isLiability() ? "OstZavazkySablony" : "OstPohledavkySablony");
        setPages({general(f::cena)});
    }
};

} // namespace

void registerDebtEditors(FormRegistry& registry)
{
    // The kinds go in by address, so the forms refer to the constants themselves and not to copies
    // that end with this loop.
    for (const DocumentKind* kind : {&kinds::ost_pohledavky, &kinds::ost_zavazky}) {
        registry.add<DebtEditor>(kind->editor, kind);
        registry.add<DebtTemplateEditor>(kind->templateEditor, kind);
    }
}

} // namespace zepo
