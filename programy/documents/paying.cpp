/*
 * Works out what paying does to the paid document: how much of it is open, how the payment is
 * signed and worded, and whether a save would overpay it. To avoid counting a payment twice, the
 * calculations start from the paid document without this document's stored payments and then apply
 * those its records hold now. Contracts take another path, by instalments. `followPaidRates` ties
 * the exchange differences to the document's recompute and save.
 */
#include "programy/documents/paying.h"

#include "core/allowed_range.h"
#include "core/pairing.h"
#include "platform/picture.h"
#include "platform/text.h"

#include <algorithm>
#include <map>

namespace zepo {
namespace {

// Width of each of the two parts in a packed choice. `parse` and `text` both depend on it.
constexpr int partWidth = 12;

struct Wording {
    // Compared with the letter of the paid document's kind.
    QChar letter;
    /// The kind of invoice; empty for any other.
    QStringView druh;
    const char* prefix;
    const char* subject;
};

// The first match wins and an empty `druh` matches whatever the head has, so the general entry of
// a letter must follow its specific ones. Letter F with "Z" stops at the third entry; with a value
// not listed it falls to the fourth.
constexpr Wording wordings[] = {
    {u'F', u"D", "úhrada PD", "úhrada přijatého dobropisu"},
    {u'F', u"V", "úhrada PF", "úhrada přijatého vrubopisu"},
    {u'F', u"Z", "úhrada PF", "úhrada přijaté záloh. faktury"},
    {u'F', u"", "úhrada PF", "úhrada přijaté faktury"},
    {u'Y', u"D", "úhrada VD", "úhrada vydaného dobropisu"},
    {u'Y', u"V", "úhrada VF", "úhrada vydaného vrubopisu"},
    {u'Y', u"Z", "úhrada VF", "úhrada vydané záloh. faktury"},
    {u'Y', u"", "úhrada VF", "úhrada vydané faktury"},
    {u'O', u"", "úhrada OP", "úhrada ostatní pohledávky"},
    {u'Z', u"", "úhrada OZ", "úhrada ostatního závazku"},
    {u'X', u"", "úhrada SPL", "úhrada splátky"},
};

const Wording& wordingOf(const PaidDocument& paid)
{
    // The result is dereferenced directly, so every letter that can be paid needs an entry with an
    // empty `druh`. The head's `druh` is read just for entries that name one, which spares O, Z
    // and X from having the field.
    return *std::ranges::find_if(wordings, [&](const Wording& wording) {
        return wording.letter == paid.payable.kind.letter
               && (wording.druh.isEmpty() || wording.druh == paid.head[f::druh]);
    });
}

// The payments as last read from the database, not as edited since. Without stored data there are
// none.
Payments storedPayments(const Document& document)
{
    const std::optional<DocumentData>& stored = document.asRead();
    return stored ? paymentsOf(document.context, document.kind, *stored) : Payments();
}

} // namespace

// Reverses `text()`: "F123" padded to 12 characters and followed by "4567" gives those two parts
// without the padding. A blank first part means that nothing was chosen.
std::optional<PairingChoice> PairingChoice::parse(const QString& cparovano)
{
    const QString key = trimRight(cparovano.left(partWidth));
    if (key.isEmpty())
        return std::nullopt;
    return PairingChoice{key, trimRight(cparovano.mid(partWidth))};
}

// `leftJustified` pads but does not cut, so a `parovano` longer than 12 characters would not be
// read back by `parse`.
QString PairingChoice::text() const
{
    return parovano.leftJustified(partWidth) + variabilni.leftJustified(partWidth);
}

OpenAmounts openAmounts(const Context& context, const PaidDocument& paid, const QString& variabilni)
{
    const Record& head = paid.head;
    // Other documents carry their total and both balances, in their currency and in crowns, in the
    // head.
    if (!paid.payable.isContract())
        return {rateOf(context, head), head[f::celkem], head[f::zustatek], head[f::zustatekcz]};
    const Records instalments =
        context.db().select(t::leasing_r, "spojeni = ? AND variabilni = ?", head[f::spojeni], variabilni);
    // Instalments are summed in crowns, so the default `Rate` goes with them and one sum serves as
    // both balances: 1 000 and 400 open give 1 400 twice.
    const Money open = sum(instalments, f::zustatekcz);
    return {Rate(), sum(instalments, f::celkemcz), open, open};
}

// Gives the paid document as `paying` finds it, with the other records' payments already applied.
// If 1 000 is open and another row pays 300, 700 is left. A contract is returned without that
// step.
std::optional<PaidDocument> paidAsFound(const Document& document, const Record& paying,
                                        const QString& parovano)
{
    const Context& context = document.context;
    std::optional<PaidDocument> paid = foundBeforePaying(context, parovano, storedPayments(document));
    if (!paid || paid->payable.isContract())
        return paid;
    for (const Record* other : payingRecords(document.kind, document)) {
        // Records are told apart by address, so `paying` must be the document's own record; a copy
        // would be counted as another payment.
        if (other != &paying && (*other)[f::parovano] == parovano)
            applyPayment(context, paid->head, paymentOf(context, document.kind, document.head, *other));
    }
    return paid;
}

// The first pass applies the payments to in-memory copies of the paid documents, the second
// compares the results and raises the questions. Several rows may pay the same document, so they
// are judged by their sum.
void confirmOverpaying(Document& document)
{
    const Context& context = document.context;
    const Payments stored = storedPayments(document);
    struct Paying {
        // `before` is the paid document as stored, with this document's earlier payments in it.
        // `after` starts without them and receives the present ones.
        std::optional<PaidDocument> before, after;
        // The last record whose payment was applied. It stays null for a contract or a document
        // not found, which the second pass then skips.
        const Record* last = nullptr;
        /// Payments converted from another currency, each of which may miss by a cent of the document's
        /// currency, or by what a heller of crowns is worth in it where that is more.
        int converted = 0;
    };
    std::map<QString, Paying> paid;
    // The map sorts by key; this keeps the order in which the rows first name the documents, and
    // the questions follow it.
    std::vector<QString> order;
    for (const Record* record : payingRecords(document.kind, document)) {
        const QString& parovano = (*record)[f::parovano];
        if (parovano.isEmpty())
            continue;
        const auto [entry, added] = paid.try_emplace(parovano);
        Paying& paying = entry->second;
        if (added) {
            order.push_back(parovano);
            // Saved again, a document that already overpaid it is asked about no more than it adds.
            if (std::optional<PaidDocument> found = findPaid(context.db(), parovano))
                paying.before.emplace(*found);
            if (std::optional<PaidDocument> found = foundBeforePaying(context, parovano, stored))
                paying.after.emplace(*found);
        }
        if (!paying.before || !paying.after || paying.after->payable.isContract())
            continue;
        const Payment payment = paymentOf(context, document.kind, document.head, *record);
        applyPayment(context, paying.after->head, payment);
        paying.last = record;
        if (payment.rate.mena != paying.after->head.orEmpty(f::mena))
            ++paying.converted;
    }
    for (const QString& parovano : order) {
        const Paying& paying = paid.at(parovano);
        if (!paying.last)
            continue;
        const Record& head = paying.after->head;
        // Beyond zero on the other side than the document's total.
        const int side = head[f::celkem].sign();
        // A total of 1 000 with a balance of -50 gives 50 over, and so does a total of -1 000 with
        // a balance of 50. A total of zero has no side, gives 0 and raises no question.
        const Money over = -side * head[f::zustatek];
        const Money overBefore = -side * paying.before->head[f::zustatek];
        const Money cent = Money::fromRaw(Money::scale / 100);
        // All the crowns open of 10 003 HUF at 6,297 for 100, 629,89, are 10 003,02 HUF: a heller is 0,16.
        const Money perConverted = std::max(cent, prepoctiMenu(cent, Rate(), rateOf(context, head)));
        // Without converted payments the allowance is zero. A document stored as 50 over passes
        // again at 50, but is asked about at 80.
        if (over <= perConverted * paying.converted || over <= overBefore)
            continue;
        const Message message =
            question("Přeplacení dokladu",
                     "Úhrada převyšuje neuhrazený zůstatek dokladu.\nPřesto chcete doklad uložit?",
                     QString("Po uložení bude doklad přeplacen o %1 %2.")
                         .arg(formatNumber(over), currencyOrFirms(context, head.orEmpty(f::mena))),
                     shownPairedDocument(parovano));
        // The amount to mend; an entry of the cash journal, whose rows make it, at its pairing.
        if (paying.last == &document.head)
            document.object(message, f::parovano);
        else
            document.object(message, *paying.last,
                            paying.last->has(f::castka) ? AnyField(f::castka) : AnyField(f::celkem));
    }
}

// Money in on a receivable, or money out on what is owed, gives 1; the opposite direction gives
// -1. A contract gives 1 either way.
int paymentSign(const PaidDocument& paid, const QString& direction)
{
    return paid.payable.isContract() || paid.payable.receivable == isMoneyIn(direction) ? 1 : -1;
}

QString paymentPrefix(const PaidDocument& paid)
{
    return wordingOf(paid).prefix;
}

// The prefix, such as "úhrada VF", followed by the partner's name as `adresar` has it now.
QString paymentText(Database& db, const PaidDocument& paid)
{
    return paymentPrefix(paid) + " "
           + db.scalar<QString>("SELECT firma FROM adresar WHERE cislo = ?", paid.partner());
}

QString paymentSubject(const PaidDocument& paid)
{
    return wordingOf(paid).subject;
}

// A contract's instalments are selected by their symbol, so the one picked counts and not one from
// the head.
QString paymentSymbol(const PaidDocument& paid, const PairingChoice& choice)
{
    return paid.payable.isContract() ? choice.variabilni : paid.variabilni();
}

Message differenceChangeQuestion(const std::vector<DifferenceChange>& changes)
{
    const auto figures = [](const DifferenceChange& change) {
        return QString("z %1 na %2 Kč").arg(formatNumber(change.held), formatNumber(change.workedOut));
    };
    // A message holds a few lines; of several payments each has a short one, after the question.
    QString text;
    if (changes.size() == 1) {
        text = QString("Kurzový rozdíl úhrady dokladu %1 se změní %2.\nChcete kurzový rozdíl změnit?")
                   .arg(shownPairedDocument(changes[0].parovano), figures(changes[0]));
    } else {
        // As many as the message box shows, and how many more.
        const auto more = [](qsizetype rest) {
            // Empty when nothing is left over, so the last line can be tried and added without a
            // special case.
            return rest > 0 ? QString("\nDalších úhrad: %1").arg(rest) : QString();
        };
        const auto count = qsizetype(changes.size());
        text = "Chcete změnit kurzové rozdíly úhrad?";
        qsizetype shown = 0;
        for (; shown < count; ++shown) {
            const QString line = QString("\nDoklad %1: %2")
                                     .arg(shownPairedDocument(changes[size_t(shown)].parovano),
                                          figures(changes[size_t(shown)]));
            // Room is kept for the closing count of the rest. If the fourth of 5 lines does not
            // fit, 3 are shown and the count says 2, which was already measured along with the
            // third.
            if ((text + line + more(count - shown - 1)).size() > longestMessageText)
                break;
            text += line;
        }
        text += more(count - shown);
    }
    // No is the default button, so confirming without a choice keeps the difference in the books.
    return {.instruction = "Změna kurzového rozdílu",
            .text = text,
            .expanded =
                "Kurzový rozdíl úhrady se počítá z kurzu hrazeného dokladu, jak je zadán nyní, a v "
                "účetnictví je jiný: kurs hrazeného dokladu byl od uložení úhrady zadán nebo opraven, "
                "nebo byl kurzový rozdíl zapsán ručně. Odpovědí Ne zůstane kurzový rozdíl, jaký je v "
                "účetnictví.",
            .buttons = Buttons::AnoNeDefaultNe,
            .icon = MessageIcon::Question};
}

// Registers two handlers that share `agreed`. It lives on the heap because both run after this
// function has returned.
void followPaidRates(Document& document)
{
    // Whether the user has agreed at the save to the differences that the rates give now.
    const auto agreed = std::make_shared<bool>(false);
    document.onRecompute([&document, agreed] {
        if (document.isViewOnly())
            return;
        const std::optional<DocumentData>& stored = document.asRead();
        // Stored data is passed along until the user agrees to the change. A new document, or one
        // agreed to, passes null and has no earlier differences to hold to.
        workOutDifferences(document.context, document.kind, document, storedPayments(document),
                           stored && !*agreed ? &*stored : nullptr);
    });
    // Each save starts with no consent and with the differences kept, so a yes given at an earlier
    // save does not carry over to this one.
    document.onSave([&document, agreed] {
        *agreed = false;
        document.setHeldDifferences(HeldDifferences::Kept);
        const std::optional<DocumentData>& stored = document.asRead();
        if (!stored)
            return;
        const std::vector<DifferenceChange> changes =
            changedDifferences(document.context, document.kind, document, *stored);
        // A document of a closed period changes nothing; its save is refused.
        if (changes.empty() || document.date().year() != document.context.obdobirok
            || !isInAllowedRange(document.db(), document.date()))
            return;
        // After a no, the flag and the `Kept` set above stay as they are.
        if (document.context.confirm(differenceChangeQuestion(changes))) {
            *agreed = true;
            document.setHeldDifferences(HeldDifferences::WorkedOut);
        }
    });
}

// Returns false and leaves the record untouched when the user declines.
bool cancelPairing(const Context& context, Record& paying)
{
    const Message message = question(
        "Zrušit úhradu", "Opravdu chcete zrušit úhradu dokladu ?",
        "Zrušením úhrady se stane cílový doklad pohledávky nebo závazku neuhrazeným, případně částečně uhrazeným (pokud je doklad hrazen více platbami).",
        shownPairedDocument(paying[f::parovano]));
    if (!context.confirm(message))
        return false;
    paying.set(f::parovano, {});
    // The exchange difference arose from this pairing, so it goes together with its account.
    // Records without `ucet_kurz` have neither to clear.
    if (paying.has(f::ucet_kurz))
        paying.set(f::rozdilkurz, 0).set(f::ucet_kurz, {});
    return true;
}

} // namespace zepo
