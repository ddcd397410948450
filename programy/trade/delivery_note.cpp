/*
 * Fills a delivery note from its source and checks it. The rules that react to typing are attached
 * by a free function, so that a template can have them without being a DeliveryNote. The other
 * steps share the head's `nezbozi` flag: prepare() gives it a default, taking over another
 * document may replace it, and complete() settles it for a note without goods.
 */
#include "programy/trade/delivery_note.h"

#include "programy/documents/amounts.h"
#include "programy/documents/exchange_rate.h"
#include "programy/documents/goods.h"
#include "programy/documents/partner.h"

namespace zepo {

void addDeliveryNoteRules(Document& document)
{
    followPartner(document, partnerAddress + partnerDelivery + Fields{f::sleva});
    followPartnerCurrency(document);
    followCurrency(document);
    followGoods(document, sellingPrice);
    followAmounts(document);
    keepTotals(document);
}

DeliveryNote::DeliveryNote(Context& context) : TradeDocument(context, kinds::dodaci)
{
    addDeliveryNoteRules(*this);
    // Required only where the row has a base, so a row of plain text with a zero base may leave it
    // blank. This is not among the shared rules, so they do not demand it in a template.
    requireCell(f::stredisko, [](const Record& row) { return !row[f::zaklad].isZero(); });
}

void DeliveryNote::prepare(OpenMode mode, qint64 key)
{
    // Most notes are followed by an invoice, which issues the goods.
    head.set(f::nezbozi, true);
    // Runs after the default is set, so that a flag taken over from a source document wins.
    TradeDocument::prepare(mode, key);
    if (mode == OpenMode::FromDelivery)
        takeInvoice(source(kinds::fa_vydane, key));
}

void DeliveryNote::takeContent(const DocumentData& from)
{
    head.copy(from.head, partnerDelivery + Fields{f::sleva, f::nezbozi});
    copyRows(from.rows, itemFields() + Fields{f::sleva});
}

void DeliveryNote::takeInvoice(const DocumentData& invoice)
{
    // This also copies the invoice's flag as it is, so it must come before the line that reverses
    // it. An invoice with `nezbozi` false gives a note with true.
    takeContent(invoice);
    head.copy(invoice.head, termFields() - f::stat + Fields{f::odberatel})
        // The goods leave the stock once: with the invoice or with the note.
        .set(f::nezbozi, !invoice.head[f::nezbozi]);
    updateRate(*this);
}

void DeliveryNote::check()
{
    checkHead();
    confirmSecondIssue();
    for (Record& row : rows)
        checkSoldRow(*this, row);
}

void DeliveryNote::confirmSecondIssue()
{
    // The first row with goods is enough, and the question is attached to its goods cell.
    const auto goods = std::ranges::find_if(rows, hasGoods);
    if (mode() != OpenMode::FromDelivery || goods == rows.end())
        return;
    object(
        question(
            "Dodací list je kopírován z faktury vydané",
            "Je-li zboží ze skladu odúčtováno fakturou vydanou nemělo by být zároveň odúčtováno tímto dodacím listem!\nChcete přesto doklad zaúčtovat?",
            "Pokud by bylo zboží odúčtováno zároveň fakturou i dodacím listem, bylo by odúčtováno dvakrát."),
        *goods, f::zbozi);
}

void DeliveryNote::complete()
{
    // Without goods there is nothing to hold back from stock, so the default from prepare() is
    // dropped.
    if (!anyGoods(*this))
        head.set(f::nezbozi, false);
}

} // namespace zepo
