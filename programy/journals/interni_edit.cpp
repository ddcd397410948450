/*
 * Builds the two editors of internal documents, one for the document and one for its template.
 * Both derive from a form that makes the line columns, the head and the pages. It asks
 * lineOf(document()) which fields to show, so one layout serves two sets of field names. The
 * document editor adds the number, the date, the pairing column and the variable symbol, which the
 * template editor leaves out.
 */
#include "core/internal_vat_codes.h"
#include "programy/documents/document_template.h"
#include "programy/documents/doklad.h"
#include "programy/documents/head_controls.h"
#include "programy/documents/pairing_cell.h"
#include "programy/documents/row_columns.h"
#include "programy/documents/summary_pages.h"
#include "programy/framework/edit_grid.h"
#include "programy/framework/lookups.h"
#include "programy/framework/workspace.h"
#include "programy/journals/internal_document.h"
#include "programy/journals/journal_columns.h"
#include "programy/journals/journal_forms.h"

namespace zepo {
namespace {

/// The amounts of the rows in their currency, added up only when they share one: euros and crowns make
/// no figure together, and their sum stands in the firm's currency alone.
/// A row without a currency is in the firm's, `firmCurrency`.
Figure sumInOneCurrency(const Field<Money>& amount, const QString& firmCurrency)
{
    return [amount, firmCurrency](const DocumentData& document) {
        Money total;
        std::optional<QString> currency;
        for (const Record& row : document.rows) {
            // A zero row is skipped before its currency is looked at, so it cannot spoil the sum
            // of the others.
            if (row[amount].isZero())
                continue;
            const QString own =
                row[f::mena].trimmed().isEmpty() ? firmCurrency : row[f::mena].trimmed().toUpper();
            // Rows of 100 EUR and 50 EUR give 150, but with 100 EUR and 50 CZK the second row ends
            // the sum and a default Money comes back.
            if (currency && *currency != own)
                return Money();
            currency = own;
            total += row[amount];
        }
        return total;
    };
}

/// What the internal document and its template show alike.
class InternalDocumentForm : public Doklad {
protected:
    InternalDocumentForm(const Opening& opening, std::unique_ptr<Document> document)
        : Doklad(opening, std::move(document), "Interní doklad")
    {
        setObjectName("InterniEdit");
        setHelpId(125);
        // The "Druh DPH" lookup reads the table of these codes, so they are opened here, before a
        // derived constructor lays out the columns.
        openInternalVatCodes(db());
    }

    /// The columns from "Kontace" to "Druh DPH".
    GridColumns lineColumns()
    {
        const RowColumns c(document());
        const InternalLine& line = lineOf(document());
        const Lookup vatCodes{t::typ_dph_interni, f::radek_dph, "interni_dph"};
        // Asked again at each refresh, so after a change of the date the currencies and VAT codes
        // are narrowed by the new day.
        const auto date = [this] { return Value(document().date()); };
        return joined({
            {c.predkontac(), lineText(line), narrowedPick(*this, c.mena(), lookups::meny, date),
             c.amount(line.castka, "Částka"), c.converted(line.castkacz, "Částka").readOnly(false)},
            debitAndCredit(c, line),
            {c.forPayers(narrowedPick(*this, col(line.dph_radek, "Druh DPH", 9), vatCodes, date))},
        });
    }

    void layOut(const Items& identity, const GridColumns& columns)
    {
        const InternalLine& line = lineOf(document());
        QWidget& head =
            fields({identity, {"Text", ui().text(textField(document().head)).tip("Popis účetního případu")}});
        // The firm's currency is trimmed and put in upper case because sumInOneCurrency does the
        // same to the code in a row; "czk" and "CZK" would otherwise count as two currencies.
        setPages(
            {generalPage(column({panelRow({head}), rowGrid(columns)})),
             statisticsPage(sumsPanel(
                 *this, {{"Celkem",
                          sumInOneCurrency(line.castka, context().oschook.menafirmykod.trimmed().toUpper()),
                          rowSum(line.castkacz), "Celkem částka "}}))});
    }
};

class InterniEdit : public InternalDocumentForm {
public:
    explicit InterniEdit(const Opening& opening)
        : InternalDocumentForm(opening, std::make_unique<InternalDocument>(opening.workspace.context()))
    {
        const RowColumns c(document());
        const auto pay = [this](int row, const PairingChoice& choice) {
            // The cast holds because the constructor above gives the base an InternalDocument. It
            // must change along with that type.
            static_cast<InternalDocument&>(document()).pay(row, choice);
        };
        layOut({"Doklad", row({seriesBox(*this), "Číslo", numberBox(*this), "Datum",
                               dateBox(*this).tip("Datum dokladu")})},
               joined({{pairingColumn(*this, pay)}, lineColumns(), {c.variabilni(), c.zakazka()}}));
    }
};

class InterniSablony : public InternalDocumentForm {
public:
    // The template takes its rules from addInternalRules, the function for those rules that it has
    // in common with the document.
    explicit InterniSablony(const Opening& opening)
        : InternalDocumentForm(opening, std::make_unique<DocumentTemplate>(opening.workspace.context(),
                                                                           kinds::interni, addInternalRules))
    {
        layOut({"Doklad", seriesBox(*this)}, joined({lineColumns(), {RowColumns(document()).zakazka()}}));
    }
};

} // namespace

void registerInternalDocumentEditors(FormRegistry& registry)
{
    registry.add<InterniEdit>("interni_edit");
    registry.add<InterniSablony>("interni_sablony");
}

} // namespace zepo
