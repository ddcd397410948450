#include "programy/invoices/issued_invoice.h"

#include "core/pairing.h"
#include "programy/documents/document_checks.h"
#include "programy/documents/exchange_rate.h"
#include "programy/documents/goods.h"
#include "programy/documents/partner.h"
#include "programy/documents/row_vat.h"

namespace zepo {
namespace {

const Fields texts{f::hlava, f::pata};
const Fields soldItem{f::zbozi, f::lokace, f::text,      f::mnozstvi, f::kusova,
                      f::sleva, f::zaklad, f::stredisko, f::zakazka};

/// The day on which the ten- and twenty-heller coins were withdrawn.
const QDate fiftyHellersSince(2003, 11, 1);

} // namespace

void addIssuedInvoiceRules(Document& document)
{
    followPartner(document, partnerAddress + partnerDelivery + Fields{f::sleva});
    followGoods(document, sellingPrice);
    addInvoiceRules(document);
    document.clearCellUnless(f::dph, hasVatRate);
}

IssuedInvoice::IssuedInvoice(Context& context) : Invoice(context, kinds::fa_vydane)
{
    // Another customer brings their own terms, as a new issue date does; choosing the same one again
    // keeps a due date that was typed. Ahead of the partner's other rules, whose currency is entered
    // anew and so makes the head as it was before the change the present one.
    onChange(f::odberatel, [this] {
        if (head[f::odberatel] != 0
            && (!head[f::splatnost].isValid() || previous()[f::odberatel] != head[f::odberatel]))
            proposeDueDate();
    });
    addIssuedInvoiceRules(*this);
    onChange(f::vystaveno, [this] { proposeDueDate(); });
}

void IssuedInvoice::proposeDueDate()
{
    if (!date().isValid())
        return;
    head.set(f::splatnost, date().addDays(dueDays()));
}

int IssuedInvoice::dueDays() const
{
    const std::optional<Record> customer = partnerOf(*this);
    return customer && (*customer)[f::fa_splat] >= 0 ? int((*customer)[f::fa_splat])
                                                     : context.oschook.splatfakt;
}

void IssuedInvoice::takeSource(OpenMode mode, qint64 key)
{
    switch (mode) {
    case OpenMode::FromTemplate:
        takeTemplate(source(kinds::sablony, key));
        break;
    case OpenMode::Copy:
        takeCopy(source(kind, key));
        break;
    case OpenMode::FromDelivery:
        takeDeliveryNote(source(kinds::dodaci, key));
        break;
    case OpenMode::FromOrderReceived:
        takeOrder(source(kinds::nabidka, key));
        break;
    default:
        head.copy(newestHead(), {f::doklad, f::forma_uhr, f::konst_symb});
    }
    // Due from today, also in the closing period; an invoice made for a customer from another document is
    // due as their card says, as one to them typed anew is.
    head.set(f::splatnost, context.today().addDays(dueDays()));
    updateRate(*this);
}

void IssuedInvoice::takeTemplate(const DocumentData& from)
{
    takeTemplateHead(from.head);
    head.copy(from.head, texts + partnerDelivery + Fields{f::forma_uhr, f::sleva});
    copyRows(from.rows, rowFields() + Fields{f::sleva});
    awaitRateOfTemplate(*this, from.head);
}

void IssuedInvoice::takeCopy(const DocumentData& from)
{
    head.copy(from.head, texts + partnerAddress + partnerDelivery + currencyFields)
        .copy(from.head, {f::doklad, f::druh, f::odberatel, f::konst_symb, f::forma_uhr, f::objednavka,
                          f::dodaci, f::sleva, f::nezbozi});
    copyRows(from.rows, rowFields() + Fields{f::sleva, f::id});
}

void IssuedInvoice::takeDeliveryNote(const DocumentData& note)
{
    if (note.head.isNew())
        return;
    head.copy(note.head, texts + partnerAddress - f::stat + partnerDelivery + currencyFields)
        .copy(note.head, {f::odberatel, f::objednavka, f::sleva})
        .set(f::dodaci, documentNumber(note.head))
        // The goods leave the stock once: with the note or with the invoice.
        .set(f::nezbozi, !note.head[f::nezbozi]);
    copyRows(note.rows, soldItem);
    // The note keeps no VAT; the invoice is the tax document, and charges it as one typed anew would.
    takeVatRatesOfGoods(*this);
}

void IssuedInvoice::takeOrder(const DocumentData& order)
{
    head.copy(order.head, texts + partnerAddress - f::stat + currencyFields + Fields{f::odberatel})
        .set(f::objednavka, order.head[f::obj_zakaznika]);
    // The order's rows keep the prices agreed in it; goods added to the invoice take the customer's discount,
    // as on an invoice to the customer typed anew.
    if (const std::optional<Record> customer = partnerOf(*this))
        head.set(f::sleva, (*customer)[f::sleva]);
    copyRows(order.rows, soldItem + Fields{f::dph_proc, f::dph});
}

void IssuedInvoice::check()
{
    checkIdentity();
    checkGiven(*this, f::konst_symb, "Není zadán konstantní symbol.");
    checkGiven(*this, f::forma_uhr, "Není zadána forma úhrady.");
    checkPeriod(*this);
    checkTaxDate();
    checkDueDate("Datum splatnosti faktury je menší než datum vystavení.");
    checkCashRounding();
    checkCreditNoteSign();
    confirmSecondIssue();
    for (Record& row : rows)
        checkRow(row);
}

void IssuedInvoice::checkTaxDate()
{
    if (isAdvance() || !(context.isVatPayer() || context.oschook.tiskdzp))
        head.set(f::povinost, {});
    else
        checkGiven(*this, f::povinost, "Není zadáno datum zdanitelného plnění faktury.");
}

void IssuedInvoice::checkCashRounding()
{
    if (head[f::forma_uhr] != u"H" && head[f::forma_uhr] != u"S")
        return;
    // The coins are crowns and hellers: another currency is paid in its own, and its cents are no hellers.
    if (rateOf(context, head).isForeign())
        return;
    const bool inTenths = date() < fiftyHellersSince;
    const Money step = inTenths ? 0.10_d : 0.50_d;
    if (head[f::celkem].rounded(2).raw() % step.raw() == 0)
        return;
    object(inputError(inTenths ? "Při platbě v hotovosti musí být faktura zaokrouhlena na desetihaléře."
                               : "Při platbě v hotovosti musí být faktura zaokrouhlena na padesátihaléře."),
           rows.front(), f::text);
}

void IssuedInvoice::confirmSecondIssue()
{
    if (mode() != OpenMode::FromDelivery || !anyGoods(*this))
        return;
    object(
        question(
            "Faktura je kopírována z dodacího listu",
            "Je-li zboží ze skladu odúčtováno dodacím listem nemělo by být zároveň odúčtováno touto fakturou! Chcete přesto doklad zaúčtovat?",
            "Pokud by bylo zboží odúčtováno zároveň fakturou i dodacím listem, bylo by odúčtováno dvakrát."),
        rows.front(), f::text);
}

void IssuedInvoice::checkRow(Record& row)
{
    checkAmounts(row);
    checkVatKind(*this, row);
    checkPostingRule(*this, row);
    checkAccounts(*this, row);
    checkSoldRow(*this, row);
}

void IssuedInvoice::complete()
{
    Invoice::complete();
    if (!anyGoods(*this))
        head.set(f::nezbozi, false);
}

} // namespace zepo
