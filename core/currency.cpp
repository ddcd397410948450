/*
 * Converts amounts between currencies and fills the rate of a document head from the `kurzy`
 * table. A rate is the price `kurz` of `kurzcz` units, so an amount is multiplied by the first and
 * divided by the second to reach the firm's currency. `rateOf` fills gaps with 1 to keep the
 * arithmetic possible, so whether a rate is really there must be asked of `lacksRate`.
 * `aktualizujKurz` looks a rate up by date and passes it to `takeRate`, or leaves the head to
 * `doWithoutRate`.
 */
#include "core/currency.h"

#include "platform/picture.h"
#include "schema/fields.h"
#include "schema/tables.h"

#include <algorithm>

namespace zepo {
namespace {

const char* const updateInstruction = "Aktualizace kursu měny";
const char* const mayBeTyped = "Kurs měny můžete zadat ručně.";

Message rateMissing(const QString& text, Buttons buttons)
{
    return {.instruction = updateInstruction,
            .text = text,
            .expanded = QString("Zadejte kurs do agendy Měny.\n") + mayBeTyped,
            .buttons = buttons,
            .icon = MessageIcon::Error};
}

Message rateFound(const Record& rate, const QString& text, Buttons buttons, MessageIcon icon)
{
    return {.instruction = updateInstruction,
            .text = text.arg(rate[f::mena]),
            .expanded = mayBeTyped,
            .buttons = buttons,
            .icon = icon,
            .footer = "kurs ze dne " + formatDate(rate[f::datum]) + "\n" + formatNumber(rate[f::kurz], 4)};
}

void takeRate(Context& context, Record& head, const Record& rate, Quiet quiet)
{
    // After a change of currency the old rate belongs to another currency, so it is replaced
    // without a question and the user is told afterwards. In a new head, or one whose currency
    // stayed, a differing rate may be the user's own and is replaced only with consent, unless
    // quiet.
    const bool currencyChanged = !head.isNew() && head.changed(f::mena);
    if (!currencyChanged) {
        if (head[f::kurz] == rate[f::kurz])
            return;
        const Message offer =
            rateFound(rate, "Aktualizovat kurs měny '%1' ?", Buttons::AnoNe, MessageIcon::Question);
        if (quiet == Quiet::No && !context.confirm(offer))
            return;
    }
    head.set(f::kurz, rate[f::kurz]).set(f::kurzcz, rate[f::jednotka_kurzu]);
    if (currencyChanged && quiet == Quiet::No)
        context.messagebox(
            rateFound(rate, "Kurs měny '%1' byl aktualizován.", Buttons::OK, MessageIcon::Warning));
}

/// Returns what the user should be told.
Message doWithoutRate(Database& db, Record& head, QDate date)
{
    // Takes no account of the day, since this row serves only for its unit count and not for its
    // price.
    const std::optional<Record> latest =
        db.find(t::kurzy, "mena = ? AND jednotka >= 1 ORDER BY datum DESC", head[f::mena]);
    if (!latest)
        return rateMissing("V agendě Měny nebyl nalezen kurs měny.", Buttons::OK);
    // The zero makes `lacksRate` true until a rate is given. The unit count is filled in all the
    // same, so for a currency listed per 100 units a typed 6.5 is read as the price of 100.
    head.set(f::kurz, 0).set(f::kurzcz, (*latest)[f::datum].isValid() ? (*latest)[f::jednotka_kurzu] : 1);
    return rateMissing(QString("V agendě Měny nebyl nalezen kurs měny '%1' s datem menším než '%2'.")
                           .arg(head[f::mena], formatDate(date)),
                       Buttons::Storno);
}

/// Each amount of a document's own currency beside its worth in the firm's.
const std::pair<Field<Money>, Field<Money>> convertedAmounts[] = {
    {f::zaklad, f::zakladcz},     {f::dph, f::dphcz},       {f::celkem, f::celkemcz},
    {f::zustatek, f::zustatekcz}, {f::castka, f::castkacz},
};

const char* const rateInstruction = "Chybí kurs měny";

} // namespace

bool lacksRate(const Context& context, const Record& head)
{
    // Tests the head's own fields, because `rateOf` has already turned an empty rate into 1. A
    // unit count of zero is let through; only a negative one counts as lacking.
    return rateOf(context, head).isForeign() && (head.orEmpty(f::kurz) <= 0 || head.orEmpty(f::kurzcz) < 0);
}

bool holdsConvertedAmount(const Record& record)
{
    // Both fields of a pair must exist in the record, so heads and rows with different columns can
    // go through the same list.
    return std::ranges::any_of(convertedAmounts, [&](const auto& pair) {
        return record.has(pair.first) && record.has(pair.second) && !record[pair.first].isZero();
    });
}

bool convertsWithoutRate(const Context& context, const Record& head, const Records& rows)
{
    // The rows are examined only when the head lacks its rate and holds no converted amount
    // itself.
    return lacksRate(context, head)
           && (holdsConvertedAmount(head) || std::ranges::any_of(rows, holdsConvertedAmount));
}

Message rateRequired(const QString& mena)
{
    return {.instruction = rateInstruction,
            .text = QString("Doklad v měně '%1' nelze uložit bez kursu.\nKurs zadejte na stránce Statistika.")
                        .arg(mena),
            .expanded =
                "Bez kursu by se částky v cizí měně zaúčtovaly jako koruny. Kurs opište z kursového lístku "
                "ČNB. Aby jej další doklady vzaly samy, zapište kursy do agendy Měny ručně nebo je tam "
                "stáhněte.",
            .buttons = Buttons::Storno,
            .icon = MessageIcon::Error};
}

Message payingRateRequired(const QString& mena)
{
    return {.instruction = rateInstruction,
            .text = QString("Doklad v měně '%1' nemá kurs, úhradu nelze přepočítat.\nKurs zadejte na stránce "
                            "Statistika.")
                        .arg(mena),
            .expanded = "Bez kursu by se částka hrazeného dokladu převedla do měny dokladu jedna ku jedné. "
                        "Po zadání kursu doklad spárujte znovu.",
            .buttons = Buttons::Storno,
            .icon = MessageIcon::Error};
}

Message paidRateRequired(const QString& mena, const QString& paid)
{
    return {.instruction = rateInstruction,
            .text = QString("Hrazený doklad v měně '%1' nemá kurs, úhradu nelze přepočítat.").arg(mena),
            .expanded = "Zadejte kurs na stránce Statistika hrazeného dokladu, uložte jej a pak uložte i "
                        "úhradu.",
            .buttons = Buttons::Storno,
            .icon = MessageIcon::Error,
            .footer = paid};
}

// The base class is initialised before the member, so the text is read before `message` is moved
// from.
RateMissing::RateMissing(Message message) : Error(message.text), m_message(std::move(message)) {}

Rate rateOf(const Context& context, const Record& head)
{
    const QString mena = head.orEmpty(f::mena);
    // A head that names the firm's currency by its code gets the same empty `mena` as one that
    // names none, so `prepoctiMenu` sees the two as one currency.
    if (mena.isEmpty() || mena == context.oschook.menafirmykod)
        return {};
    const Decimal kurz = head.orEmpty(f::kurz);
    const qint64 kurzcz = head.orEmpty(f::kurzcz);
    // The ones keep `prepoctiMenu` from dividing by zero. A negative `kurz` is passed on as it
    // stands, and `lacksRate` reports it.
    return {mena, kurz.isZero() ? 1 : kurz, kurzcz < 1 ? 1 : kurzcz};
}

QString currencyOrFirms(const Context& context, const QString& mena)
{
    const QString own = mena.trimmed();
    return own.isEmpty() ? context.oschook.menafirmykod : own;
}

Rate worthRate(const Context& context, const Record& head)
{
    Rate rate = rateOf(context, head);
    // A zero price makes the product in `prepoctiMenu` zero. As its target rate it would be the
    // divisor, hence the one permitted direction.
    if (lacksRate(context, head))
        rate.kurz = 0;
    return rate;
}

Money prepoctiMenu(Money amount, const Rate& from, const Rate& to)
{
    if (from.mena == to.mena)
        return amount;
    // The way leads through the firm's currency. 200 units at 6.5 per 100 are worth 200 * 6.5 /
    // 100 = 13, and at 25 per 1 unit of the target that makes 13 * 1 / 25 = 0.52.
    const Money inFirmCurrency = amount * from.kurz / from.kurzcz;
    return (inFirmCurrency * to.kurzcz / to.kurz).rounded(2);
}

Money kurzovyRozdil(Money amount, const Rate& from, const Rate& to)
{
    if (from.mena != to.mena)
        return 0;
    // The two worths as documents hold them, in hellers: a payment's own worth and its difference then add up
    // to what it settles of the paid document, which a product of the amount and the difference of the rates,
    // rounded once, misses by a heller now and then.
    return prepoctiMenu(amount, from, Rate()) - prepoctiMenu(amount, to, Rate());
}

std::optional<Record> findRate(Database& db, const QString& mena, QDate date)
{
    // Descending order puts the nearest earlier day first: with rates of 3 and 10 May, 8 May gets
    // that of 3 May.
    return db.find(t::kurzy, "mena = ? AND datum > '' AND datum <= ? AND jednotka >= 1 ORDER BY datum DESC",
                   mena, date);
}

qint64 listedUnit(Database& db, const QString& mena, QDate date)
{
    if (const std::optional<Record> rate = findRate(db, mena, date))
        return (*rate)[f::jednotka_kurzu];
    // Reached when no rate holds on the day, for example when the list begins later; the unit is
    // then taken from the latest row.
    const auto latest = db.scalar<qint64>(
        "SELECT jednotka FROM kurzy WHERE mena = ? AND jednotka >= 1 ORDER BY datum DESC", mena);
    // The query admits only units from 1 up, so a smaller value means that no row was found.
    return latest >= 1 ? latest : 1;
}

void completeRateUnit(const Context& context, Record& head, QDate date)
{
    // A unit count already present is kept, and a negative one stays for `lacksRate` to report.
    // With 6.5 typed, no count and a list quoting per 100, the head gets 100, so 200 units are
    // worth 13 and not 1300.
    if (!head.has(f::kurzcz) || head.orEmpty(f::kurzcz) != 0 || head.orEmpty(f::kurz) <= 0
        || !rateOf(context, head).isForeign())
        return;
    head.set(f::kurzcz, listedUnit(context.db(), head[f::mena], date.isValid() ? date : context.today()));
}

void aktualizujKurz(Context& context, Record& head, QDate date, Quiet quiet)
{
    if (!rateOf(context, head).isForeign()) {
        // A document in the firm's own currency is stored without a code or a rate, even if the
        // user typed the firm's code.
        head.set(f::mena, {}).set(f::kurz, 0).set(f::kurzcz, 0);
        return;
    }
    if (!date.isValid())
        date = context.today();
    if (const std::optional<Record> rate = findRate(context.db(), head[f::mena], date)) {
        takeRate(context, head, *rate, quiet);
        return;
    }
    // The head is changed in quiet mode too; only the message is left out.
    const Message message = doWithoutRate(context.db(), head, date);
    if (quiet == Quiet::No)
        context.messagebox(message);
}

} // namespace zepo
