/*
 * Fills, converts and checks the one head record of a receivable or liability, and sums lists of
 * such records. On opening, prepare takes the head from a template, from another debt or just sets
 * a series; the recompute hook then keeps the reference-currency amount in step with it.
 * debtStatistics works on records already read and needs no Debt object.
 */
#include "programy/payments/debt.h"

#include "programy/documents/document_checks.h"
#include "programy/documents/exchange_rate.h"
#include "programy/documents/series.h"
#include "programy/documents/series_sums.h"

namespace zepo {

Debt::Debt(Context& context, const DocumentKind& kind) : Document(context, kind)
{
    followCurrency(*this);
    followDateWithRate(*this);
    // celkemcz is derived here from celkem and the rate, so takeTemplate and takeCopy need not
    // name it.
    onRecompute([this] {
        head.set(f::celkemcz, prepoctiMenu(head[f::celkem], worthRate(this->context, head), Rate()));
    });
}

void Debt::prepare(OpenMode mode, qint64 key)
{
    if (mode == OpenMode::FromTemplate)
        takeTemplate(source(kinds::sablony, key).head);
    else if (mode == OpenMode::Copy)
        takeCopy(source(kind, key).head);
    else
        head.set(f::doklad, onlyOpenSeries(db(), modul()));
}

void Debt::takeTemplate(const Record& from)
{
    // A template keeps the partner in firma and the amount in cena for both sides; a debt keeps
    // them under partnerField() and celkem.
    head.copy(from, {f::doklad, f::text, f::stredisko, f::zakazka, f::mena})
        .set(partnerField(), from[f::firma])
        .set(f::celkem, from[f::cena]);
    if (isLiability())
        head.copy(from, {f::konst_symb});
    // Must follow the copying of mena, since the rate belongs to the currency just taken over.
    updateRate(*this);
}

void Debt::takeCopy(const Record& from)
{
    head.copy(from, currencyFields)
        .copy(from, {f::doklad, partnerField(), f::text, f::stredisko, f::zakazka, f::celkem, f::dph_proc});
    if (isLiability())
        head.copy(from, {f::konst_symb, f::variabilni});
    updateRate(*this);
}

void Debt::check()
{
    checkSeries(*this);
    checkCurrencyOfPaid(*this);
    confirmRenumbering(*this, Footer::None);
    checkPartner(*this);
    if (isLiability()) {
        checkGiven(*this, f::variabilni, "Není zadán variabilní symbol.");
        checkGiven(*this, f::konst_symb, "Není zadán konstantní symbol.");
    }
    checkPeriod(*this);
    checkGiven(*this, f::text, "Není zadán text dokladu.");
    // The centre may be left empty; only Refused stops the save.
    require(kontStrediska(context, head[f::stredisko], Required::No) != CentreCheck::Refused, f::stredisko);
    require(kontZakazky(context, head[f::zakazka]), f::zakazka);
}

Records debtStatistics(Database& db, const DocumentKind& kind, const Records& debts, const QString& totals)
{
    TempSalda salda;
    const auto addBlock = [&](const QString& heading, const Records& documents) {
        salda.documents(documents);
        salda.line(heading);
        salda.line("        počet dokladů").set(f::celkem, qint64(documents.size()));
        salda.settlement(documents);
    };

    const std::vector<SeriesGroup> groups = groupBySeries(db, kind.letter, debts);
    // With one series the totals would merely repeat its block. Two series of 3 and 2 debts give
    // blocks counting 5, 3 and 2. An empty group counts in this test but gets no block below.
    if (groups.size() > 1) {
        addBlock(totals, debts);
        salda.endTotals();
    }
    for (const SeriesGroup& group : groups) {
        if (!group.documents.empty()) {
            addBlock(group.heading(), group.documents);
            salda.endSeries();
        }
    }
    return salda.lines();
}

} // namespace zepo
