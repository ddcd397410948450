/*
 * Runs the entries of the cash journal, which cover the till, the bank and internal documents, and
 * their templates. An entry is filled from a template, a copy, a bank statement or the newest
 * entry, and edits then pass through the rules set up in the constructor. Pairing it with an
 * invoice goes through dopln(), which takes over the head, replaces the rows and settles the
 * exchange difference. On saving, check() tests the head, then each row, and ends with the
 * questions and reminders that concern the whole entry.
 */
#include "programy/journals/cash_entry.h"

#include "programy/documents/amounts.h"
#include "programy/documents/document_checks.h"
#include "programy/documents/exchange_rate.h"
#include "programy/documents/goods.h"
#include "programy/documents/partner.h"
#include "programy/documents/rounding.h"
#include "programy/documents/row_vat.h"
#include "programy/documents/series.h"
#include "programy/journals/analytic_rules.h"
#include "programy/journals/payment_split.h"

namespace zepo {
namespace {

const char* const kindMissing = "Není zadán druh dokladu.";

Fields address()
{
    return partnerAddress - f::stat;
}

/// The rules that hold in a template too.
void addEntryRules(Document& document)
{
    followSeriesCurrency(document);
    followPartner(document, address() + Fields{f::sleva});
    followGoods(document, cashPrice, finePrice);
    followVatKindFromTotal(document);
    followAmounts(document, RowChange::RateKeepingCelkem);
    keepTotalWithoutVat(document);
    keepTotals(document);
}

/// There is no rate to replace yet, so nothing is asked; the second call speaks only when the list has none.
void takeFirstRate(Document& document)
{
    takeSeriesCurrency(document, Quiet::Yes);
    updateRate(document);
}

// The whole amount goes into the base with no VAT, which is why such a row comes with the request
// to split it by hand.
Records oneLine(const QString& text, Money amount)
{
    return {Record(t::denik_r).set(f::text, text).set(f::zaklad, amount)};
}

Message splitByHand(const QString& text)
{
    return {
        .instruction = "Rozúčtovat platbu",
        .text = text,
        .expanded =
            "Jste-li plátci DPH, nezapomeňte správně přiřadit sazbu DPH, případně středisko a zakázku. Nutné pro správný výpočet 'Uzávěrky hospodaření'.",
        .icon = MessageIcon::Warning};
}

} // namespace

CashEntryTemplate::CashEntryTemplate(Context& context)
    : DocumentTemplate(context, kinds::denik, addEntryRules)
{
    // A template drops its series when the kind changes, where an entry proposes one.
    onChange(f::modul, [this] { enter(f::doklad, {}); });
    requireCell(f::lokace);
    // At the rate 0 the cell is emptied as in an entry, but stays open.
    allowCell(f::dph, [this](const Record& row) {
        // The test for a non-zero amount keeps enter() from being repeated once the cell holds 0.
        // The row's index is worked out from its address in `rows`.
        if (!hasVatRate(row) && !row[f::dph].isZero())
            enter(int(&row - rows.data()), f::dph, 0);
        return true;
    });
}

CashEntry::CashEntry(Context& context, Parpole statement)
    : Document(context, kinds::denik), m_statement(std::move(statement))
{
    // An exchange difference typed by hand stays until the totals change.
    const auto totals = [this] { return std::pair(head[f::celkem], head[f::celkemcz]); };
    // The two hooks enclose the rules added between them: this one notes the totals before those
    // rules recompute, the later one compares them afterwards. Registering either in another place
    // would hide a change or report a false one.
    onRecompute([this, totals] { m_totals = totals(); });
    addEntryRules(*this);
    onRecompute([this, totals] {
        if (m_totals != totals())
            takeExchangeDifference();
    });
    followPaidRates(*this);

    onChange(f::modul, [this] {
        // Copied before enter(), which makes the present head the previous one and so would lose
        // the old kind and series.
        const Record before = previous();
        const QString series = onlyOpenSeries(db(), modul());
        enter(f::doklad, series);
        // A payment whose series may not change its currency keeps the series, and with it its kind.
        if (head[f::doklad] != series && head[f::doklad] == before[f::doklad])
            head.set(f::modul, before[f::modul]);
    });
    followDateWithRate(*this);
    guardLocationCell(*this);
    allowOrClearCell(f::dph, hasVatRate);
    // These conditions match checkRow(), which skips a row whose total is zero and clears the cost
    // centre of one whose base is zero.
    requireCell(f::analytika, [](const Record& row) { return !row[f::celkem].isZero(); });
    requireCell(f::stredisko, [](const Record& row) { return !row[f::zaklad].isZero(); });
}

// Opening

void CashEntry::prepare(OpenMode mode, qint64 key)
{
    head.set(f::datum, newDate());
    switch (mode) {
    case OpenMode::FromStatement:
        return takeStatement();
    case OpenMode::FromTemplate: {
        const DocumentData from = source(kinds::sablony, key);
        takeSource(from);
        return awaitRateOfTemplate(*this, from.head);
    }
    case OpenMode::Copy:
        return takeSource(source(kind, key));
    default:
        head.copy(newestHead(), {f::modul, f::doklad});
        takeFirstRate(*this);
    }
}

void CashEntry::takeSource(const DocumentData& from)
{
    head.copy(from.head, address() + currencyFields
                             + Fields{f::modul, f::doklad, f::p_v, f::text, f::firma, f::sleva, f::nezbozi});
    // Needs the series just copied into the head.
    takeSeriesCurrency(*this, Quiet::No);
    // Each row is created anew and filled by the field names both tables share, as a template's
    // rows may come from another table. `spojeni` ties a row to its own document and must not be
    // carried over.
    for (const Record& row : from.rows)
        takeVatKind(*this, rows.emplace_back(t::denik_r).copyCommon(row, {f::spojeni}));
}

void CashEntry::takeStatement()
{
    head.set(f::modul, "B")
        .set(f::datum, m_statement.datum)
        .set(f::doklad, m_statement.doklad)
        .set(f::p_v, m_statement.p_v)
        .set(f::vypis, m_statement.vypis);
    // Waits until the date and the series of the statement are in the head, since the currency and
    // the rate depend on them.
    takeFirstRate(*this);
    for (const Parpole::Line& line : m_statement.lines)
        rows.emplace_back(t::denik_r)
            .set(f::text, line.text)
            .set(f::kusova, line.castka)
            .set(f::zaklad, line.castka);
    // The code below reads the first line, so a statement without lines has to stop here.
    if (rows.empty())
        return;
    const Parpole::Line& first = m_statement.lines.front();
    // The entry keeps the symbol of its lines, so that the import knows them posted when the statement
    // comes again.
    const auto sameSymbol = [&](const Parpole::Line& line) { return line.variabilni == first.variabilni; };
    if (std::ranges::all_of(m_statement.lines, sameSymbol))
        head.set(f::variabilni, first.variabilni.trimmed());
    // The statement is paired as a whole with the document of its first line: lines of 300 and 700
    // are compared with what is owed as 1000.
    dopln({first.parovano, first.variabilni}, sum(rows, f::zaklad));
}

void CashEntry::round(Money step)
{
    Record* row = roundTotal(*this, step);
    if (!row)
        return;
    // Both are emptied first, so the rounding row keeps no older assignment when there is no row
    // with its VAT rate to take them from.
    row->set(f::stredisko, {}).set(f::zakazka, {});
    if (const Record* largest = largestRow(rows, (*row)[f::dph_proc]))
        row->set(f::stredisko, (*largest)[f::stredisko]).set(f::zakazka, (*largest)[f::zakazka]);
}

// Paying

std::optional<Refusal> CashEntry::refusalToPay()
{
    // The checks report by throwing; here the first refusal becomes the return value, and an empty
    // result means that paying may go on.
    try {
        checkGiven(*this, f::datum, "Není zadáno datum dokladu.");
        checkGiven(*this, f::modul, kindMissing);
        checkGiven(*this, f::doklad, "Není zadán kód druhu dokladu (číselná řada).");
        checkDirection(*this);
        checkRateToPay(*this);
        return std::nullopt;
    } catch (const Refusal& refusal) {
        return refusal;
    }
}

// Ends in one of three ways. Of a total of 1000 with 600 still owed, a statement of 500 gives one
// row of 500 and a warning, and a statement of 600, or none, gives one row of 600 and a warning.
// With all 1000 owed and no differing statement, the rows come from the split.
void CashEntry::dopln(const PairingChoice& choice, std::optional<Money> onStatement)
{
    // Without what the entry paid of it as stored.
    const std::optional<PaidDocument> paid = paidAsFound(*this, head, choice.parovano);
    if (!paid || !mayConvertPayment(*this, choice))
        return;
    takePaidHead(*paid, choice);

    const PaymentSplit split = splitOf(context, *paid, choice.variabilni, rateOf(context, head));
    const int sign = paymentSign(*paid, direction());
    if (onStatement && *onStatement != sign * split.remainder) {
        // The amount on the statement already has the entry's sign, so it is passed with 1,
        // whereas amounts from the split still need `sign`.
        replaceRows(oneLine("částečná úhrada", *onStatement), 1);
        context.messagebox(splitByHand("Částka k úhradě na dokladu je jiná než na bankovním výpisu!"));
    } else if (split.remainder != split.total) {
        replaceRows(oneLine("částečná úhrada-doplatek", split.remainder), sign);
        context.messagebox(splitByHand("Doklad již byl částečně uhrazen!"));
    } else {
        replaceRows(split.lines, sign);
    }
}

void CashEntry::takePaidHead(const PaidDocument& paid, const PairingChoice& choice)
{
    head.set(f::parovano, choice.parovano)
        .set(f::variabilni, choice.variabilni)
        .set(f::firma, paid.partner());
    if (paid.head.has(f::firma1)) {
        head.copy(paid.head, address());
    } else {
        // Blanks the old address first, so that nothing of it stays beside what the partner's card
        // supplies. takePartner() relies on `firma` set above.
        head.copy(Record(t::denik_m), address());
        takePartner(*this, address());
    }
    // A text typed by the user survives unless the option asks for replacement. It is built from
    // the partner's name, so the address has to be in place by now.
    if (head[f::text].isEmpty() || context.oschook.prepparovani)
        head.set(f::text, paymentPrefix(paid) + " " + head[f::firma1]);
}

void CashEntry::replaceRows(Records lines, int sign)
{
    for (Record& line : lines) {
        // Each new line inherits the category and VAT kind of the present first row, so `rows`
        // must not be empty and may be replaced only after the loop.
        line.copy(rows.front(), {f::analytika, f::dph_radek}).set(f::kusova, line[f::zaklad]);
        takeVatKind(*this, line.set(f::zaklad, sign * line[f::zaklad]).set(f::dph, sign * line[f::dph]));
    }
    // An empty split leaves the old rows in place, so the entry keeps a first row for the next
    // pairing.
    if (!lines.empty())
        rows = std::move(lines);
    recompute();
    // Called directly because recompute() refreshes the difference only when the totals change,
    // and another paid document may come with the same totals.
    takeExchangeDifference();
}

void CashEntry::cancelPayment()
{
    if (cancelPairing(context, head))
        takeExchangeDifference();
}

// Unpaired entries get 0. If the paired document cannot be found, the difference already in the
// head is kept.
void CashEntry::takeExchangeDifference()
{
    if (!isPaired())
        head.set(f::rozdilkurz, 0);
    else if (const std::optional<PaidDocument> paid = findPaid(db(), head[f::parovano]))
        head.set(f::rozdilkurz, exchangeDifference(context, *paid, head[f::celkem], head));
}

// Saving

void CashEntry::check()
{
    checkGiven(*this, f::modul, kindMissing);
    checkSeries(*this);
    confirmRenumbering(*this);
    if (isCash())
        confirmRedirecting(*this, Footer::StoredNumber);
    checkKindOfGoods();
    checkPeriod(*this);
    checkDirection(*this);
    checkGiven(*this, f::text, "Není zadán text dokladu.");
    if (isCash())
        confirmHellers(*this);

    // The values are gathered over all rows and used last, so the reminders appear only once the
    // checks and the question about overpaying are behind.
    QStringList operations;
    for (Record& row : rows)
        operations << checkRow(row);
    confirmOverpaying(*this);
    remindOfAssets(context, operations);
}

void CashEntry::checkKindOfGoods()
{
    if (!anyGoods(*this))
        return;
    // Tested before the kind of entry, so a paired bank entry with goods is told about the
    // pairing.
    if (isPaired())
        object(inputError("Dokladem je párována faktura, nemůžete zároveň účtovat o zboží."));
    if (modul() == u"B")
        object(inputError("Bankovním výpisem nemůžete účtovat o zboží."));
    if (modul() == u"I")
        object(inputError("Interním dokladem nemůžete účtovat o zboží."));
}

/// Returns the `operace` of the row's category.
QString CashEntry::checkRow(Record& row)
{
    // Stands before the return for zero totals, since a row with base -21 and VAT 21 at the rate 0
    // adds up to 0 and would otherwise go unchecked.
    if (!hasVatRate(row) && !row[f::dph].isZero())
        object(inputError("Sazba DPH je nulová a částka DPH je nenulová."), row, f::dph_proc);
    if (row[f::celkem].isZero())
        return {};

    const QString operace = checkAnalytika(*this, row);
    checkVatKind(*this, row);
    if (row[f::dph_radek] == u"R" && !row[f::zaklad].isZero() && modul() != u"I")
        object(inputError("Druh DPH je vrácení daně, o základu lze účtovat jen interním dokladem."), row,
               f::dph_radek);

    // Money coming in means goods going out, so the quantity must be in stock at the row's
    // location.
    if (isMoneyIn(direction()))
        checkGoodsInStock(*this, row, row[f::lokace], row[f::mnozstvi]);
    else
        checkGoods(*this, row);
    checkLocation(*this, row);
    if (row[f::zaklad].isZero())
        row.set(f::stredisko, {});
    checkCostCentre(*this, row);
    checkJob(*this, row);
    return operace;
}

void CashEntry::complete()
{
    // Only a bank entry has a statement number; one left from before a change of kind is reset.
    if (modul() != u"B")
        head.set(f::vypis, 0);
}

} // namespace zepo
