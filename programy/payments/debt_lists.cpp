/*
 * Shows the lists of receivables and liabilities through one class, with all that differs between
 * them held in a Side. listOf turns a Side into the description of the grid, and the constructor
 * of DebtList adds the pages of statistics and payments. Deleting a row passes through the checks
 * in remove.
 */
#include "programy/documents/deletion.h"
#include "programy/documents/document_list.h"
#include "programy/documents/head_controls.h"
#include "programy/documents/payments_page.h"
#include "programy/documents/series_sums.h"
#include "programy/framework/form_registry.h"
#include "programy/payments/debt.h"
#include "programy/payments/debt_forms.h"

namespace zepo {
namespace {

/// What tells the two lists apart.
struct Side {
    // A reference, so copies of a Side still lead to the same constant in kinds.
    const DocumentKind& kind;
    const char* objectName;
    const char* caption;
    int helpId;
    const char* pageTip;
    const char* summing;
    const char* totals;
    const char* paymentsLabel;
    const char* searching;
};

// Designated initialisers must keep the order in which Side declares its members. A text left out
// would still compile, as a null pointer.
constexpr Side receivables{
    .kind = kinds::ost_pohledavky,
    .objectName = "OstPohledavky",
    .caption = "Ostatní pohledávky",
    .helpId = 140,
    .pageTip = "Deník ostatních pohledávek podle výběru",
    .summing = "Sečítám salda ostatních pohledávek.",
    .totals = "OSTATNÍ POHLEDÁVKY celkem",
    .paymentsLabel = "Úhrada pohledávky:  ",
    .searching = "Hledám doklady, kterými je pohledávka uhrazena.",
};

constexpr Side liabilities{
    .kind = kinds::ost_zavazky,
    .objectName = "OstZavazky",
    .caption = "Ostatní závazky",
    .helpId = 142,
    .pageTip = "Deník ostatních závazků podle výběru",
    .summing = "Sečítám salda ostatních závazků.",
    .totals = "OSTATNÍ ZÁVAZKY celkem",
    .paymentsLabel = "Úhrada závazku:  ",
    .searching = "Hledám doklady, kterými je závazek uhrazen.",
};

DocumentListDescription listOf(const Context& context, const Side& side)
{
    const DocumentColumns c(context, side.kind);
    const bool owed = side.kind == kinds::ost_zavazky;
    // The variable symbol and the printed mark are columns of liabilities alone. The currency is
    // there on both sides, but for liabilities it starts as a hidden column with its own title.
    return {
        .kind = side.kind,
        .objectName = side.objectName,
        .caption = side.caption,
        .helpId = side.helpId,
        .pageTip = side.pageTip,
        .view = documentView(side.kind),
        .columns = {c.date("Splatnost", "Datum splatnosti"), c.doklad(), c.cislo(),
                    c.partner(partnerLabel(side.kind)), col(f::text, "Text", 30).hidden(),
                    c.variabilni().onlyIf(owed), owed ? col(f::mena, "Měna dokladu", 12).hidden() : c.mena(),
                    c.celkem(), c.celkemcz(), c.zaplaceno(), c.zustatek(), c.zustatekcz(), c.stredisko(),
                    c.zakazka(), c.kurz(), c.poznamka(), c.vytisten().onlyIf(owed)},
    };
}

class DebtList : public DocumentList {
public:
    DebtList(const Opening& opening, const Side& side)
        : DocumentList(opening, listOf(opening.workspace.context(), side))
    {
        // The lambda holds its own copy of side, since it may run after the constructor's argument
        // is gone. The copy stays valid because the kind and the texts it points to have static
        // storage.
        addStatisticsPage({.notice = side.summing,
                           .periodRow = "Datum splatnosti",
                           .columns = totalColumns(),
                           .lines = [this, side](const Records& debts) {
                               return debtStatistics(db(), side.kind, debts, side.totals);
                           }});
        // The column of exchange differences is shown for liabilities only.
        addPaymentsPage(*this, {.label = side.paymentsLabel,
                                .notice = side.searching,
                                .tip = "Doklady kterými je doklad uhrazen",
                                .showsRozdilkurz = side.kind == kinds::ost_zavazky});
    }

private:
    /// Of any period, since it is not posted.
    bool remove(const Record& head) override
    {
        // The order matters, as the first step that returns false ends the deletion. A debt that
        // may not be deleted is turned down before the user is asked to confirm, and the removal
        // again depends on the debt being unpaid, because a payment may arrive while the question
        // is open.
        return mayDeleteUnpaid(context(), documentKind(), head, Naming::Document)
               && confirmDeletion(context(), head)
               && removeUnlessPaid(context(), documentKind(), head, Naming::Document);
    }
};

} // namespace

void registerDebtLists(FormRegistry& registry)
{
    // The braces copy both constants into a list that lives as long as the loop; each form is
    // registered under the list name of its kind.
    for (const Side& side : {receivables, liabilities})
        registry.add<DebtList>(side.kind.list, side);
}

} // namespace zepo
