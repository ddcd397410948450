/*
 * Describes the journals of cash and bank documents and registers a list form for each. `cashDesk`
 * and `bank` return a plain description: the view, the head columns and, through the shared
 * `rowColumns`, the row columns. MoneyList hands it to the general DocumentList and adds a
 * statistics page, whose lines `moneyStatistics` works out from the selected records.
 */
#include "programy/cashbank/money_forms.h"
#include "programy/cashbank/money_statistics.h"
#include "programy/documents/document_list.h"
#include "programy/documents/series_balances.h"
#include "programy/framework/form_registry.h"

namespace zepo {
namespace {

GridColumn documentText()
{
    return col(f::popis, "Text", 30).tip("Popis účetního případu").stretch();
}

// The bank's rows lack goods, price and discount, and the cash desk's lack the exchange
// difference. Columns marked as hidden are still handed to the grid, unlike those left out by
// `onlyIf`.
GridColumns rowColumns(const DocumentColumns& c, bool cash)
{
    return {c.paidDocument(),
            c.zbozi().onlyIf(cash),
            c.lokace().onlyIf(cash),
            c.predkontac().hidden(),
            c.text(),
            c.mnozstvi().hidden().onlyIf(cash),
            c.kusova().hidden().onlyIf(cash),
            c.sleva().hidden(false).onlyIf(cash),
            c.celkem(),
            c.celkemcz(),
            c.dph_proc(),
            c.dph_radek(),
            c.forPayers(c.zaklad()),
            c.zakladcz(),
            c.ucet(),
            c.dph(),
            c.dphcz(),
            c.ucet_dph().hidden(),
            c.variabilni(),
            c.stredisko(),
            c.zakazka(),
            c.rozdilkurz().onlyIf(!cash),
            c.ucet_kurz().onlyIf(!cash)};
}

// Money in and money out have separate columns, each in the document's own currency and converted.
DocumentListDescription cashDesk(const Context& context)
{
    const DocumentColumns c(context, kinds::pokladna);
    return {
        .kind = kinds::pokladna,
        .objectName = "POKLADNA",
        .caption = "Pokladna",
        .helpId = 150,
        .pageTip = "Deník pokladních dokladů podle výběru",
        .view = moneyView(kinds::pokladna, "p_v"),
        .columns = {markColumn(), c.date(), c.doklad(), c.headAccount(), c.cislo(), documentText(), c.mena(),
                    c.amount(f::prijem, "Příjem"), c.amount(f::vydej, "Výdej"),
                    c.converted(f::prijemcz, "Příjem"), col(f::firma_a, "Firma", 24),
                    c.converted(f::vydejcz, "Výdej"), c.dphcz(), c.forPayers(c.zaklad()), c.zakladcz(),
                    c.dph(), c.kurz(), c.poznamka()},
        .rowColumns = rowColumns(c, true),
    };
}

// Differs from the cash desk in its statement number, blank when 0, and in having no partner
// column.
DocumentListDescription bank(const Context& context)
{
    const DocumentColumns c(context, kinds::banka);
    return {
        .kind = kinds::banka,
        .objectName = "BANKA",
        .caption = "Banka",
        .helpId = 103,
        .pageTip = "Deník bankovních dokladů podle výběru",
        .view = moneyView(kinds::banka, "vypis"),
        .columns = {markColumn(), c.date(), c.doklad(), c.headAccount(), c.cislo(),
                    col(f::vypis, "Výpis", 5).tip("Číslo bankovního výpisu").blankZero(), documentText(),
                    c.mena(), c.amount(f::kredit, "Kredit"), c.amount(f::debet, "Debet"),
                    c.converted(f::kreditcz, "Kredit"), c.converted(f::debetcz, "Debet"),
                    c.forPayers(c.zaklad()), c.zakladcz(), c.dph(), c.dphcz(), c.kurz(), c.poznamka()},
        .rowColumns = rowColumns(c, false),
    };
}

// One class serves both lists; what sets them apart arrives as constructor arguments.
class MoneyList : public DocumentList {
public:
    // The description is asked for while the base is being built, so `describe` can rely on the
    // context alone.
    MoneyList(const Opening& opening, DocumentListDescription (*describe)(const Context&),
              const char* summing)
        : DocumentList(opening, describe(opening.workspace.context()))
    {
        shadeOtherPeriods();
        addStatisticsPage({.notice = summing,
                           .periodRow = "Datum dokladu",
                           .columns = balanceColumns(context()),
                           .lines = [this](const Records& selection) {
                               // Context and kind are read from the list when the page asks for
                               // its lines, so the list must still exist then.
                               return moneyStatistics(context(), documentKind(), selection);
                           }});
    }
};

} // namespace

void registerMoneyLists(FormRegistry& registry)
{
    // The arguments after the name go to MoneyList's constructor, behind the opening.
    registry.add<MoneyList>("pokladna", &cashDesk, "Sečítám pokladní doklady.");
    registry.add<MoneyList>("banka", &bank, "Sečítám bankovní doklady.");
}

} // namespace zepo
