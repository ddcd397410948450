#include "programy/documents/paying.h"

#include "core/allowed_range.h"
#include "core/pairing.h"
#include "platform/picture.h"
#include "platform/text.h"

#include <algorithm>

namespace zepo {
namespace {

constexpr int partWidth = 12;

struct Wording {
    QChar letter;
    /// The kind of invoice; empty for any other.
    QStringView druh;
    const char* prefix;
    const char* subject;
};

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
    return *std::ranges::find_if(wordings, [&](const Wording& wording) {
        return wording.letter == paid.payable.kind.letter
               && (wording.druh.isEmpty() || wording.druh == paid.head[f::druh]);
    });
}

} // namespace

std::optional<PairingChoice> PairingChoice::parse(const QString& cparovano)
{
    const QString key = trimRight(cparovano.left(partWidth));
    if (key.isEmpty())
        return std::nullopt;
    return PairingChoice{key, trimRight(cparovano.mid(partWidth))};
}

QString PairingChoice::text() const
{
    return parovano.leftJustified(partWidth) + variabilni.leftJustified(partWidth);
}

OpenAmounts openAmounts(const Context& context, const PaidDocument& paid, const QString& variabilni)
{
    const Record& head = paid.head;
    if (!paid.payable.isContract())
        return {rateOf(context, head), head[f::celkem], head[f::zustatek], head[f::zustatekcz]};
    const Records instalments =
        context.db().select(t::leasing_r, "spojeni = ? AND variabilni = ?", head[f::spojeni], variabilni);
    const Money open = sum(instalments, f::zustatekcz);
    return {Rate(), sum(instalments, f::celkemcz), open, open};
}

int paymentSign(const PaidDocument& paid, const QString& direction)
{
    return paid.payable.isContract() || paid.payable.receivable == isMoneyIn(direction) ? 1 : -1;
}

QString paymentPrefix(const PaidDocument& paid)
{
    return wordingOf(paid).prefix;
}

QString paymentText(Database& db, const PaidDocument& paid)
{
    return paymentPrefix(paid) + " "
           + db.scalar<QString>("SELECT firma FROM adresar WHERE cislo = ?", paid.partner());
}

QString paymentSubject(const PaidDocument& paid)
{
    return wordingOf(paid).subject;
}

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
        text = "Chcete změnit kurzové rozdíly úhrad?";
        for (const DifferenceChange& change : changes)
            text += QString("\nDoklad %1: %2").arg(shownPairedDocument(change.parovano), figures(change));
    }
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

void followPaidRates(Document& document)
{
    // Whether the user has agreed at the save to the differences that the rates give now.
    const auto agreed = std::make_shared<bool>(false);
    document.onRecompute([&document, agreed] {
        if (document.isViewOnly())
            return;
        const std::optional<DocumentData>& stored = document.asRead();
        workOutDifferences(document.context, document.kind, document,
                           stored ? paymentsOf(document.context, document.kind, *stored) : Payments(),
                           stored && !*agreed ? &*stored : nullptr);
    });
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
        if (document.context.confirm(differenceChangeQuestion(changes))) {
            *agreed = true;
            document.setHeldDifferences(HeldDifferences::WorkedOut);
        }
    });
}

bool cancelPairing(const Context& context, Record& paying)
{
    const Message message = question(
        "Zrušit úhradu", "Opravdu chcete zrušit úhradu dokladu ?",
        "Zrušením úhrady se stane cílový doklad pohledávky nebo závazku neuhrazeným, případně částečně uhrazeným (pokud je doklad hrazen více platbami).",
        shownPairedDocument(paying[f::parovano]));
    if (!context.confirm(message))
        return false;
    paying.set(f::parovano, {});
    if (paying.has(f::ucet_kurz))
        paying.set(f::rozdilkurz, 0).set(f::ucet_kurz, {});
    return true;
}

} // namespace zepo
