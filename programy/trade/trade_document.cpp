/*
 * Fills and checks the head that trade documents have in common. prepare() sets a new date and
 * then takes the rest from a template or a copied document, or just picks the series for a new
 * one. repeat() does the copying and leaves the agenda's own fields and the rows to the derived
 * class through takeContent().
 */
#include "programy/trade/trade_document.h"

#include "programy/documents/document_checks.h"
#include "programy/documents/exchange_rate.h"
#include "programy/documents/goods.h"
#include "programy/documents/partner.h"
#include "programy/documents/series.h"

namespace zepo {

TradeDocument::TradeDocument(Context& context, const DocumentKind& kind) : Document(context, kind)
{
    guardLocationCell(*this);
}

Fields TradeDocument::itemFields()
{
    return {f::zbozi, f::lokace, f::text, f::mnozstvi, f::kusova, f::zaklad, f::stredisko, f::zakazka};
}

Fields TradeDocument::termFields()
{
    return partnerAddress + currencyFields + Fields{f::hlava, f::pata};
}

void TradeDocument::prepare(OpenMode mode, qint64 key)
{
    head.set(f::vystaveno, newDate());
    if (mode == OpenMode::FromTemplate) {
        const DocumentData from = source(kinds::sablony, key);
        // The partner is read from firma in the template's head, and repeat() stores the number in
        // this document's own partnerField().
        repeat(from, f::firma);
        awaitRateOfTemplate(*this, from.head);
    } else if (mode == OpenMode::Copy)
        repeat(source(kind, key), partnerField());
    else if (mode == OpenMode::New)
        head.set(f::doklad, onlyOpenSeries(db(), modul()));
}

void TradeDocument::repeat(const DocumentData& from, const Field<qint64>& partner)
{
    head.copy(from.head, termFields() + Fields{f::doklad}).set(partnerField(), from.head[partner]);
    takeContent(from);
    // Has to follow the copying, which replaces the currency fields of the head.
    updateRate(*this);
}

void TradeDocument::checkHead()
{
    checkSeries(*this);
    confirmRenumbering(*this);
    checkPartner(*this);
    checkPeriod(*this);
}

} // namespace zepo
