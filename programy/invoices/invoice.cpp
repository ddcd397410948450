/*
 * Gives invoices to customers and from suppliers their shared behaviour: reactions to edits, the
 * filling of a new document and the common checks on saving. prepare() dates the head, lets the
 * derived takeSource() fill head and rows, and then settles the series account and the rows' VAT
 * kind, as both depend on what the source brought. A derived check() starts with checkIdentity()
 * and runs checkAmounts() on a row ahead of its own row checks.
 */
#include "programy/invoices/invoice.h"

#include "programy/documents/amounts.h"
#include "programy/documents/document_checks.h"
#include "programy/documents/exchange_rate.h"
#include "programy/documents/goods.h"
#include "programy/documents/partner.h"
#include "programy/documents/row_accounts.h"
#include "programy/documents/row_vat.h"
#include "programy/documents/series.h"

namespace zepo {

bool isAdvanceDeduction(const Record& row)
{
    return row[f::typ] == u"Z";
}

void addInvoiceRules(Document& document)
{
    followPartnerCurrency(document);
    followCurrency(document);
    followPostingRule(document);
    followVatKind(document);
    followAmounts(document);
    keepTotals(document);
}

Invoice::Invoice(Context& context, const DocumentKind& kind) : Document(context, kind)
{
    onChange(f::doklad, [this] { takeSeriesAccount(*this); });
    // The tax date follows the invoice's date, but an emptied or invalid date leaves it as it was.
    onChange(kind.date, [this] {
        if (date().isValid())
            head.set(f::povinost, date());
    });
    followDateWithRate(*this);

    guardLocationCell(*this);
    guardVatCells(*this);
    // A small base over a large quantity has no unit price, and still needs its account.
    allowCell(f::ucet,
              [](const Record& row) { return !row[f::kusova].isZero() || !row[f::zaklad].isZero(); });
    requireCell(f::ucet);
    requireCostCentre(*this);
}

Fields Invoice::rowFields()
{
    return {f::typ,       f::zbozi,  f::lokace,   f::predkontac, f::text,
            f::mnozstvi,  f::kusova, f::zaklad,   f::ucet,       f::dph_proc,
            f::dph_radek, f::dph,    f::ucet_dph, f::stredisko,  f::zakazka};
}

void Invoice::prepare(OpenMode mode, qint64 key)
{
    // Kind "F" is a starting value that a template or a copied invoice overwrites in takeSource().
    // The tax date starts as today even where newDate() gives another day.
    head.set(f::druh, "F").set(kind.date, newDate()).set(f::povinost, context.today());
    takeSource(mode, key);
    takeSeriesAccount(*this);
    for (Record& row : rows)
        takeVatKind(*this, row);
}

void Invoice::takeTemplateHead(const Record& from)
{
    // A template keeps the kind of invoice in `modul` and the partner in `firma`, so these two are
    // mapped by hand while the rest is copied by name.
    head.copy(from, partnerAddress + currencyFields + Fields{f::doklad, f::konst_symb, f::nezbozi})
        .set(f::druh, from[f::modul])
        .set(partnerField(), from[f::firma]);
}

void Invoice::complete()
{
    takeSeriesAccount(*this);
}

void Invoice::checkIdentity()
{
    checkSeries(*this);
    checkHeadAccount(*this);
    checkCurrencyOfPaid(*this);
    checkKindOfPaid();
    confirmRenumbering(*this);
    checkGiven(*this, f::druh, "Není zadán typ faktury.");
    checkPartner(*this);
}

void Invoice::checkKindOfPaid()
{
    // Only a change to or from an advance invoice goes on: from "F" to "D" returns here, from "F"
    // to "Z" does not.
    if (head.isNew() || isAdvance() == (head.stored(f::druh) == u"Z"))
        return;
    // Taking back the last of several payments clears the date, so the balance is asked too.
    const Record stored = source(kind, key()).head;
    // Unpaid means no payment date and a balance equal to the total: of a total of 1000, a balance
    // of 1000 lets the change pass and one of 400 refuses it.
    if (!stored[f::zaplaceno].isValid() && stored[f::zustatek] == stored[f::celkem])
        return;
    Message message = inputError(
        "Chcete-li změnit typ na/z 'Zálohová faktura', musíte napřed zrušit úhradu v platbě.",
        "Doklad kterým je faktura uhrazena naleznete v přehledu faktur na záložce 'Úhrada' (pokladna, banka, interni).",
        storedNumber(*this));
    message.instruction = "Změna typu faktury";
    object(message, f::druh);
}

void Invoice::checkDueDate(const QString& tooEarly)
{
    checkGiven(*this, f::splatnost, "Není zadáno datum splatnosti faktury.");
    if (head[f::splatnost] < date())
        object(question("Datum splatnosti", tooEarly + "\nChcete pokračovat ?"), f::splatnost);
}

void Invoice::checkCreditNoteSign()
{
    if (head[f::druh] != u"D" || head[f::celkem] <= 0)
        return;
    const Message message =
        question("Dobropis", "Dobropis se účtuje zápornou částkou.\nChcete ponechat částku kladnou ?");
    // The first row that raises the total is where a sign was left out.
    for (const Record& row : rows) {
        if (row[f::zaklad] > 0 && row[f::id] != roundingRowId)
            return object(message, row, f::zaklad);
    }
    // Without a positive base the surplus is looked for in the VAT. If no cell explains it, as
    // when only the rounding row is positive, the question goes to the kind of invoice.
    for (const Record& row : rows) {
        if (row[f::dph] > 0)
            return object(message, row, f::dph);
    }
    object(message, f::druh);
}

void Invoice::checkAmounts(Record& row)
{
    // Runs first, so that the sign and the accounts are judged on the row as it is left after
    // clearing.
    clearUnused(*this, row);
    if (isAdvanceDeduction(row) && row[f::zaklad] > 0) {
        object(question("Odpočet zálohy",
                        "Odpočet zálohy se účtuje zápornou částkou.\nChcete ponechat částku kladnou ?"),
               row, f::zaklad);
    }
    checkAccountsGiven(*this, row);
}

} // namespace zepo
