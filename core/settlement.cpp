#include "core/settlement.h"

#include "core/instalments.h"
#include "core/pairing.h"
#include "core/payable.h"

#include <map>
#include <set>
#include <type_traits>

namespace zepo {
namespace {

bool isInOtherCurrency(const Record& paid, const Payment& payment)
{
    return *payment.kind == kinds::interni && payment.rate.mena != paid[f::mena];
}

/// What the payment is worth in the currency of the paid document. Its exchange difference is in the firm's
/// currency, whatever the payment's own.
Money settledIn(const Rate& paidRate, const Payment& payment)
{
    if (*payment.kind == kinds::interni || payment.rate.mena == paidRate.mena)
        return payment.celkem;
    return prepoctiMenu(payment.celkem, payment.rate, paidRate)
           + prepoctiMenu(payment.rozdilkurz, {}, paidRate);
}

/// `sign` is 1 to apply the payment and -1 to take it back.
void lowerBalance(const Context& context, Record& paid, const Payment& payment, int sign)
{
    // Each balance moves in its own currency, in tax records as in double-entry books: one worked out from
    // the other by the rate would owe euros after a correction of the rate or a cent of each conversion.
    paid.set(f::zustatekcz, paid[f::zustatekcz] - sign * payment.settledcz());
    paid.set(f::zustatek, paid[f::zustatek] - sign * settledIn(rateOf(context, paid), payment));
}

void takeBackPayment(const Context& context, Record& paid, const Payment& payment)
{
    if (isInOtherCurrency(paid, payment))
        return;
    lowerBalance(context, paid, payment, -1);
    if (paid[f::zaplaceno] <= payment.datum)
        paid.set(f::zaplaceno, {});
}

/// How far the rounding of its rows and payments can take a document's worth in crowns from its remainder:
/// a heller, or a cent of its currency in crowns, for each.
Money roundingOfParts(const Context& context, const PaidDocument& paid, const Rate& booked)
{
    const DocumentKind& kind = paid.payable.kind;
    qint64 parts = 1 + std::ssize(paymentsTo(context, PairingKey::of(kind.letter, paid.head).text()));
    if (kind.rows)
        parts += context.db().scalar<qint64>(
            "SELECT count(*) FROM " + kind.rows->name() + " WHERE spojeni = ?", paid.head[kind.key]);
    const Money cent = Money::fromRaw(Money::scale / 100);
    const Money perPart = std::max(cent, prepoctiMenu(cent, booked, Rate()));
    return perPart * parts;
}

} // namespace

void applyPayment(const Context& context, Record& paid, const Payment& payment)
{
    if (isInOtherCurrency(paid, payment))
        return;
    lowerBalance(context, paid, payment, 1);
    paid.set(f::zaplaceno, std::max(paid[f::zaplaceno], payment.datum));
}

void settle(const Context& context, const Payments& takenBack, const Payments& applied)
{
    Database& db = context.db();
    std::set<qint64> contracts;
    const auto book = [&](const Payments& payments, auto change) {
        for (const Payment& payment : payments) {
            std::optional<PaidDocument> paid = findPaid(db, payment.parovano);
            if (!paid)
                continue;
            if (paid->payable.isContract()) {
                contracts.insert(paid->head[f::spojeni]);
            } else {
                change(context, paid->head, payment);
                db.update(paid->head);
            }
        }
    };
    book(takenBack, takeBackPayment);
    book(applied, applyPayment);
    for (const qint64 key : contracts) {
        DocumentData contract = loadDocument(db, kinds::leasing, key).value();
        settleContract(context, contract);
    }
}

namespace {

/// Whether a payment dated on or before `datum` has moved the crowns of the document and not its own
/// currency: a revaluation, such as an internal row of 0 EUR and 710 Kč at the year's end.
bool isRevalued(const Context& context, const PaidDocument& paid, QDate datum)
{
    const Record& head = paid.head;
    const QString key = PairingKey::of(paid.payable.kind.letter, head).text();
    return std::ranges::any_of(paymentsTo(context, key), [&](const Payment& payment) {
        return payment.datum <= datum && payment.celkem.isZero() && !payment.settledcz().isZero()
               && payment.rate.mena == head.orEmpty(f::mena);
    });
}

} // namespace

Money exchangeDifference(const Context& context, const PaidDocument& paid, Money amount, const Rate& rate,
                         QDate datum)
{
    if (paid.payable.isContract())
        return 0;
    const Rate booked = rateOf(context, paid.head);
    const Money open = paid.head[f::zustatek];
    const Money openCz = paid.head[f::zustatekcz];
    // Once the crowns were moved alone, what is open is worth what they stand at per unit of its currency,
    // which the revaluation made of the rate: 17 040 Kč for 710 EUR are 24 for each, and 710 EUR paid at 24
    // bring no second difference. A part of it keeps that price for the rest. The exact product is rounded
    // once, so that paying all that is open settles its crowns to the heller.
    if (booked.isForeign() && booked.mena == rate.mena && !open.isZero() && open.sign() == openCz.sign()
        && isRevalued(context, paid, datum))
        return Decimal::mulDiv(amount, openCz, open, 2) - prepoctiMenu(amount, rate, Rate());
    const Money byRates = kurzovyRozdil(amount, booked, rate);
    // The worths of several parts, each rounded to hellers, can miss the document's own worth by a heller
    // or a cent of its currency for each part, which the payment of all that is open makes up. A larger gap
    // is what another payment took at an earlier rate of the document; that payment's own save puts it
    // right, and this one keeps to the rates.
    if (booked.isForeign() && booked.mena == rate.mena && !open.isZero() && amount.abs() == open.abs()) {
        const Money toTheWorth =
            (open.sign() == amount.sign() ? openCz : -openCz) - prepoctiMenu(amount, rate, Rate());
        if ((toTheWorth - byRates).abs() <= roundingOfParts(context, paid, booked))
            return toTheWorth;
    }
    return byRates;
}

Money exchangeDifference(const Context& context, const PaidDocument& paid, Money amount, const Record& head)
{
    if (lacksRate(context, head) || lacksRate(context, paid.head))
        return 0;
    return exchangeDifference(context, paid, amount, rateOf(context, head),
                              head.has(f::datum) ? head[f::datum] : QDate());
}

std::optional<QString> differenceAccount(Database& db, const QString& mena, const QString& direction,
                                         Money difference)
{
    const std::optional<Record> currency = db.find(t::meny, "mena = ?", mena);
    if (!currency)
        return std::nullopt;
    if (difference.isZero())
        return QString();
    const bool isGain = isMoneyIn(direction) == (difference < 0);
    return (*currency)[isGain ? f::re_zisk : f::re_ztrata];
}

bool differenceFollowsRates(const Context& context, const Record& head, const Record& paying)
{
    const Rate rate = rateOf(context, head);
    const std::optional<PaidDocument> paid = rate.isForeign() && paying.has(f::parovano)
                                                 ? findPaid(context.db(), paying[f::parovano])
                                                 : std::nullopt;
    return paid && !paid->payable.isContract() && rateOf(context, paid->head).mena == rate.mena;
}

std::optional<PaidDocument> foundBeforePaying(const Context& context, const QString& parovano,
                                              const Payments& takenBack)
{
    std::optional<PaidDocument> paid = findPaid(context.db(), parovano);
    if (!paid || paid->payable.isContract())
        return paid;
    for (const Payment& payment : takenBack) {
        if (payment.parovano == parovano)
            takeBackPayment(context, paid->head, payment);
    }
    return paid;
}

namespace {

template <typename Data>
auto payingRecordsOf(const DocumentKind& kind, Data& document)
{
    std::vector<std::conditional_t<std::is_const_v<Data>, const Record*, Record*>> paying;
    if (kind.head->has(f::parovano)) {
        paying.push_back(&document.head);
    } else {
        for (auto& row : document.rows) {
            if (row.has(f::parovano))
                paying.push_back(&row);
        }
    }
    return paying;
}

} // namespace

std::vector<Record*> payingRecords(const DocumentKind& kind, DocumentData& document)
{
    return payingRecordsOf(kind, document);
}

std::vector<const Record*> payingRecords(const DocumentKind& kind, const DocumentData& document)
{
    return payingRecordsOf(kind, document);
}

namespace {

bool hasTheRateOf(const DocumentKind& kind, const Record& head, const Record& stored)
{
    return head.orEmpty(f::mena) == stored.orEmpty(f::mena)
           && head.orEmpty(f::kurz) == stored.orEmpty(f::kurz)
           && head.orEmpty(f::kurzcz) == stored.orEmpty(f::kurzcz)
           && (!kind.direction || head[*kind.direction] == stored[*kind.direction]);
}

/// For each paying record of `document`, the one of `stored` that it stands as: the same document paid by the
/// same amount, at the same rate and in the same direction. Each stored one stands for one record at most.
std::vector<const Record*> standingAsStored(const DocumentKind& kind, DocumentData& document,
                                            const DocumentData& stored)
{
    std::vector<Record*> paying = payingRecords(kind, document);
    std::vector<const Record*> found(paying.size(), nullptr);
    if (!hasTheRateOf(kind, document.head, stored.head))
        return found;
    std::vector<const Record*> held = payingRecords(kind, stored);
    for (size_t index = 0; index < paying.size(); ++index) {
        const Record& record = *paying[index];
        if (record[f::parovano].isEmpty())
            continue;
        const auto same = std::ranges::find_if(held, [&](const Record* candidate) {
            return candidate && (*candidate)[f::parovano] == record[f::parovano]
                   && (*candidate)[f::celkem] == record[f::celkem];
        });
        if (same != held.end())
            found[index] = std::exchange(*same, nullptr);
    }
    return found;
}

} // namespace

void workOutDifferences(const Context& context, const DocumentKind& kind, DocumentData& document,
                        const Payments& takenBack, const DocumentData* held)
{
    Record& head = document.head;
    const Rate rate = rateOf(context, head);
    if (!kind.direction || !rate.isForeign() || lacksRate(context, head) || head.orEmpty(f::systemovy))
        return;
    // Each paid document as this one finds it: without what it paid when stored, less its rows before.
    std::map<QString, std::optional<PaidDocument>> found;
    const auto openOf = [&](const QString& parovano) -> std::optional<PaidDocument>& {
        const auto [entry, added] = found.try_emplace(parovano);
        std::optional<PaidDocument>& paid = entry->second;
        if (added) {
            if (std::optional<PaidDocument> before = foundBeforePaying(context, parovano, takenBack))
                paid.emplace(*before);
        }
        return paid;
    };
    const auto workOut = [&](Record& paying, const Record* asHeld) {
        if (paying[f::parovano].isEmpty())
            return;
        std::optional<PaidDocument>& paid = openOf(paying[f::parovano]);
        if (!paid || paid->payable.isContract() || lacksRate(context, paid->head)
            || rateOf(context, paid->head).mena != rate.mena)
            return;
        if (asHeld) {
            paying.set(f::rozdilkurz, (*asHeld)[f::rozdilkurz]);
            if (paying.has(f::ucet_kurz))
                paying.set(f::ucet_kurz, (*asHeld)[f::ucet_kurz]);
            applyPayment(context, paid->head, paymentOf(context, kind, head, paying));
            return;
        }
        const Money difference = exchangeDifference(context, *paid, paying[f::celkem], rate, head[kind.date]);
        if (paying.has(f::ucet_kurz) && difference.sign() != paying[f::rozdilkurz].sign()) {
            if (const auto account =
                    differenceAccount(context.db(), rate.mena, head[*kind.direction], difference))
                paying.set(f::ucet_kurz, *account);
        }
        paying.set(f::rozdilkurz, difference);
        applyPayment(context, paid->head, paymentOf(context, kind, head, paying));
    };
    const std::vector<Record*> paying = payingRecords(kind, document);
    const std::vector<const Record*> asHeld =
        held ? standingAsStored(kind, document, *held) : std::vector<const Record*>(paying.size(), nullptr);
    for (size_t index = 0; index < paying.size(); ++index)
        workOut(*paying[index], asHeld[index]);
}

std::vector<DifferenceChange> changedDifferences(const Context& context, const DocumentKind& kind,
                                                 const DocumentData& document, const DocumentData& stored)
{
    DocumentData workedOut = document;
    workOutDifferences(context, kind, workedOut, paymentsOf(context, kind, stored));
    const std::vector<Record*> paying = payingRecords(kind, workedOut);
    const std::vector<const Record*> asHeld = standingAsStored(kind, workedOut, stored);
    std::vector<DifferenceChange> changes;
    for (size_t index = 0; index < paying.size(); ++index) {
        const Record& record = *paying[index];
        if (asHeld[index] && (*asHeld[index])[f::rozdilkurz] != record[f::rozdilkurz])
            changes.push_back({record[f::parovano], (*asHeld[index])[f::rozdilkurz], record[f::rozdilkurz]});
    }
    return changes;
}

void takePaidPartner(Database& db, Record& entry)
{
    const std::optional<PaidDocument> paid = findPaid(db, entry[f::parovano]);
    if (!paid)
        return;
    entry.set(f::firma, paid->partner());
    if (!paid->payable.isContract())
        entry.set(f::variabilni, paid->variabilni());
}

std::optional<Message> paidWithoutRate(const Context& context, const DocumentKind& payingKind,
                                       const QString& parovano)
{
    if (payingKind == kinds::interni)
        return std::nullopt;
    const std::optional<PaidDocument> paid = findPaid(context.db(), parovano);
    if (!paid || paid->payable.isContract() || !lacksRate(context, paid->head))
        return std::nullopt;
    return paidRateRequired(paid->head[f::mena], "Doklad " + shownPairedDocument(parovano));
}

CurrencyMismatch::CurrencyMismatch(int rowIndex, const Record& row)
    : Error("Lze hradit jen doklady ve stejné měně."),
      m_rowIndex(rowIndex),
      m_footer("Doklad " + row[f::parovano].mid(1) + "\nMěna '" + row[f::mena] + "'")
{}

Message CurrencyMismatch::message() const
{
    return {.instruction = "Musí být stejná měna",
            .text = text(),
            .expanded = "Interním dokladem lze hradit jen doklady ve stejné měně jakou má hrazený doklad.",
            .buttons = Buttons::Storno,
            .icon = MessageIcon::Error,
            .footer = m_footer};
}

std::optional<CurrencyMismatch> findCurrencyMismatch(Database& db, const Records& rows)
{
    for (int index = 0; index < std::ssize(rows); ++index) {
        const std::optional<PaidDocument> paid = findPaid(db, rows[index][f::parovano]);
        if (paid && !paid->payable.isContract() && paid->head[f::mena] != rows[index][f::mena])
            return CurrencyMismatch(index, rows[index]);
    }
    return std::nullopt;
}

} // namespace zepo
