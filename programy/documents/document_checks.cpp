/*
 * Judges a document's head and rows before they are saved. A step reads its fields, gets a verdict
 * and passes a failure, with the field to mend, to `object` or `require`. Some steps also write to
 * the row: `clearUnused` empties fields, `checkVatKind` sets marks and `checkCostCentre` may drop
 * the centre. Order therefore counts: without `clearUnused` first, a row at rate 0 can be refused
 * for want of an account for VAT that was to be cleared. `mayConvertPayment` differs, as it
 * answers its caller and stops no save.
 */
#include "programy/documents/document_checks.h"

#include "core/chart.h"
#include "core/settlement.h"
#include "programy/documents/amounts.h"
#include "programy/documents/row_vat.h"
#include "programy/documents/series.h"

namespace zepo {
namespace {

// An instalment has its amounts in the firm's currency only.

Field<Money> baseField(const Record& row)
{
    return row.has(f::zaklad) ? f::zaklad : f::zakladcz;
}

// The same choice for the VAT. `checkVatGiven` both reads the amount here and sends the user here,
// so it must be a field that the row has.
Field<Money> vatField(const Record& row)
{
    return row.has(f::dph) ? f::dph : f::dphcz;
}

} // namespace

void checkSeries(Document& document)
{
    document.require(kontDokladu(document.context, document.head[f::doklad], document.modul()), f::doklad);
}

void checkHeadAccount(Document& document)
{
    // The refusal stands at the series and not at the account, because the account came from the
    // series and choosing another one mends it.
    document.require(kontUcet(document.context, document.head[f::ucet]), f::doklad);
}

QString storedNumber(const Document& document)
{
    // Both parts come from the stored state. The head itself already holds the new series and
    // would show a number that the document never had.
    return document.head.stored(f::doklad) + formatCislo(document.head.storedCopy());
}

void confirmRenumbering(Document& document, Footer footer, Buttons buttons)
{
    // A new document has no stored number to replace, and with the series unchanged there is
    // nothing to ask.
    if (document.head.isNew() || !document.head.changed(f::doklad))
        return;
    Message message = question(
        "Změna číselné řady", "Změnili jste kód druhu dokladu (číselnou řadu).\nChcete přečíslovat doklad ?",
        "Zvolíte-li ANO pro pokračování, bude doklad přečíslován podle pořadí nového druhu dokladu.",
        footer == Footer::StoredNumber ? storedNumber(document) : QString());
    message.buttons = buttons;
    document.object(message, f::doklad);
}

// Takes an `AnyField` so that a partner's number and a direction's code go through the same test.
void checkGiven(Document& document, const AnyField& field, const QString& text)
{
    if (document.head.value(field).isEmpty())
        document.object(missingValue(text), field);
}

void checkPartner(Document& document)
{
    // The kind of document decides which side the partner is on. The text follows the field, and
    // whatever is not `dodavatel` gets the customer's wording.
    const Field<qint64> partner = document.partnerField();
    checkGiven(document, partner,
               partner == f::dodavatel ? "Není zadán Dodavatel." : "Není zadán Odběratel.");
}

void checkPeriod(Document& document)
{
    document.require(povoleneObdobiUctovani(document.context, document.date()), document.kind.date);
}

void checkRates(Document& document)
{
    // A template is checked in the document that it gives, where its rate is taken or asked for.
    if (document.isTemplate())
        return;
    // The refusal below picks its field by the rate: with `kurz` at 0 or absent the user goes to
    // `kurz`, while a `kurz` of 0.04 that is still refused leads to `kurzcz`.
    const Record& head = document.head;
    // A rate of less than one unit is no rate either: the user mends its unit.
    if (convertsWithoutRate(document.context, head, document.rows))
        document.object(rateRequired(head[f::mena]),
                        head.orEmpty(f::kurz) > 0 ? AnyField(f::kurzcz) : AnyField(f::kurz));
    // One rule for the head and the rows, since either may name the document that it pays. A
    // record without the field `parovano` pays nothing and passes.
    const auto paidRefusal = [&document](const Record& paying) {
        return paying.has(f::parovano) ? paidWithoutRate(document.context, document.kind, paying[f::parovano])
                                       : std::nullopt;
    };
    if (const std::optional<Message> refusal = paidRefusal(head))
        document.object(*refusal, f::parovano);
    // The row goes along with the refusal, so that the user is led to the payment at fault and not
    // merely to the column.
    for (const Record& row : document.rows) {
        if (const std::optional<Message> refusal = paidRefusal(row))
            document.object(*refusal, row, f::parovano);
    }
}

void checkRateToPay(Document& document)
{
    // Looks at the head's own rate alone. Unlike `checkRates` it makes no exception for a template
    // and does not look at what the rows pay.
    if (lacksRate(document.context, document.head))
        document.object(payingRateRequired(document.head[f::mena]), f::kurz);
}

bool mayConvertPayment(Document& document, const PairingChoice& choice)
{
    if (document.mode() == OpenMode::FromStatement)
        return true;
    // The document's own rate comes first: if both documents lack theirs, the user hears of this
    // one and meets the other at the next try.
    const std::optional<Message> refusal =
        lacksRate(document.context, document.head)
            ? payingRateRequired(document.head[f::mena])
            : paidWithoutRate(document.context, document.kind, choice.parovano);
    // A plain message box, not `object`: nothing is being saved yet, and the caller learns the
    // outcome from the result.
    if (refusal)
        document.context.messagebox(*refusal);
    return !refusal;
}

void checkCurrencyOfPaid(Document& document)
{
    const Record& head = document.head;
    if (head.isNew() || !head.changed(f::mena))
        return;
    // Read anew, since the payment may have come while the editor was open.
    if (document.db().find(*document.kind.head, "spojeni = ? AND celkem <> zustatek", head[f::spojeni])) {
        // A total of 1000 with 400 left has been partly paid and is refused; with 1000 still left
        // the query finds nothing and the currency may change.
        document.object(
            inputError(
                "Nelze měnit měnu.",
                "Doklad je již párován s jiným dokladem, nelze změnit měnu dokladu. Napřed musíte zrušit úhradu."),
            f::mena);
    }
}

void checkDirection(Document& document)
{
    // Call this for a kind that has a direction field, since `value()` takes it for granted.
    const Field<QString> direction = document.kind.direction.value();
    checkGiven(document, direction,
               direction == f::k_d ? "Není zadán Kredit / Debet." : "Není zadán Příjem / Výdej.");
}

void confirmRedirecting(Document& document, Footer footer)
{
    // The field is fixed to `p_v` here, while `checkDirection` takes the kind's own, so this step
    // is for documents whose direction stands in `p_v`.
    if (document.head.isNew() || !document.head.changed(f::p_v))
        return;
    document.object(
        question("Změna číselné řady",
                 "Změnili jste typ dokladu (Příjem / Výdej).\nChcete přečíslovat doklad ?",
                 "Zvolíte-li ANO pro pokračování, bude doklad přečíslován podle pořadí nového typu dokladu.",
                 footer == Footer::StoredNumber ? storedNumber(document) : QString()),
        f::p_v);
}

void confirmHellers(Document& document)
{
    const Money total = totalOf(document);
    // An empty currency code means the firm's own. A total of 125.50 differs from its rounded
    // value and is asked about; 125.00 passes in silence.
    if (!document.head[f::mena].isEmpty() || total == total.rounded(0))
        return;
    const Message message = question("Chyba zadaných údajů",
                                     "Pokladna je účtována na haléře!\nPřesto chcete tuto částku zaúčtovat?",
                                     "Česká měna má nejmenší minci 1 koruna, menší částky nelze vyplatit.");
    // No row is at fault, so the grid stays on the one that it is on.
    constexpr int currentRow = -1;
    // Throws by itself instead of calling `object`, because the refusal has to carry the row
    // number that leaves the grid alone.
    if (!document.context.confirm(message))
        throw Refusal{f::celkem, currentRow};
}

void clearUnused(Document& document, Record& row)
{
    if (!document.context.isVatPayer())
        dropVat(row);
    // Must come before the accounts are looked at: a row at rate 0 with VAT of 210 gets VAT of 0
    // here, and only then does the last step see that its VAT account is unused.
    if (!hasVatRate(row))
        row.set(f::dph, 0);
    if (row.has(f::ucet) && row[f::zaklad].isZero())
        row.set(f::ucet, {});
    if (row.has(f::ucet_dph) && row[f::dph].isZero())
        row.set(f::ucet_dph, {});
}

void checkAccountGiven(Document& document, Record& row, const Field<Money>& amount,
                       const Field<QString>& account, const QString& text)
{
    // Single-entry books pass here whatever the row holds, and an amount of zero needs no account.
    if (document.context.isDoubleEntry() && !row[amount].isZero() && row[account].isEmpty())
        document.object(missingValue(text), row, account);
}

void checkAccountsGiven(Document& document, Record& row)
{
    checkAccountGiven(document, row, baseField(row), f::ucet, "Není zadán účet pro částku základu.");
    checkAccountGiven(document, row, vatField(row), f::ucet_dph, "Není zadán účet pro částku DPH.");
}

void checkAccounts(Document& document, Record& row, std::initializer_list<Field<QString>> accounts)
{
    // The order of the list decides which bad account the user is told of first.
    for (const Field<QString>& account : accounts)
        document.require(kontUcet(document.context, row[account]), row, account);
}

void checkPostingRule(Document& document, Record& row)
{
    document.require(kontKontace(document.context, row[f::predkontac], document.modul()), row, f::predkontac);
}

void checkVatGiven(Document& document, Record& row)
{
    if (!hasVatRate(row) || !row[vatField(row)].isZero())
        return;
    // In the footer `%1` gives way to the rate and the last `%` stays, so a rate of 21 reads
    // "21%".
    Message message = inputError("Sazba DPH je nenulová a není zadána částka DPH.",
                                 "Nutný údaj pro funkci programu.", QString("%1%").arg(row[f::dph_proc]));
    message.instruction = "Chybná sazba DPH.";
    document.object(message, row, vatField(row));
}

void checkVatKind(Document& document, Record& row)
{
    const bool fits = kontrola(document.context, row[f::dph_radek], document.direction(), row[f::dph_proc],
                               vatDate(document));
    document.require(fits, row, f::dph_radek);
    // Comes after `require`, so that a row never takes the marks of a kind that was refused.
    takeVatKind(document, row);
}

void checkTaxRefund(Document& document, Record& row, const AnyField& focus)
{
    // A row of kind `R` with base 0 and VAT of 500 passes; the same row with a base of 100 is
    // refused.
    if (row[f::dph_radek] == u"R" && !row[f::zaklad].isZero())
        document.object(
            inputError("Chybná sazba DPH.", "Druh DPH je vrácení daně, nelze účtovat základ daně."), row,
            focus);
}

void checkCostCentre(Document& document, Record& row, const std::vector<PostedAccount>& accounts,
                     const Field<QString>& centre)
{
    // Becomes true as soon as one account takes a centre. If the first account has no use for it
    // and the second does, the centre is kept.
    bool needed = false;
    for (const auto& [ucet, required] : accounts) {
        const CentreCheck verdict = kontStrediska(document.context, row[centre], required, ucet);
        document.require(verdict != CentreCheck::Refused, row, centre);
        needed |= verdict == CentreCheck::Correct;
        // The code has been looked up; another account would only ask about a closed one again.
        if (verdict == CentreCheck::Correct && !row[centre].isEmpty() && !isInternalAccount(ucet))
            return;
    }
    // Reached when no account settled the matter early. An empty centre that passed as correct has
    // set `needed` and is left alone; an empty list of accounts clears the centre.
    if (!needed)
        row.set(centre, {});
}

void checkCostCentre(Document& document, Record& row)
{
    // Both amounts must be zero to drop the centre: a row with base 0 and VAT of 210 is still
    // checked. The head's account comes last, and all of them are passed as required, the default
    // of `PostedAccount`.
    if (row[f::zaklad].isZero() && row.orEmpty(f::dph).isZero())
        row.set(f::stredisko, {});
    else
        checkCostCentre(
            document, row,
            {{row.orEmpty(f::ucet)}, {row.orEmpty(f::ucet_dph)}, {document.head.orEmpty(f::ucet)}});
}

void checkJob(Document& document, Record& row)
{
    // Unlike the cost centre, the job is checked whatever the row's amounts are, and is not
    // emptied here.
    document.require(kontZakazky(document.context, row[f::zakazka]), row, f::zakazka);
}

} // namespace zepo
