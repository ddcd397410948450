/*
 * Drives foreign-currency documents through entry and save, one random scenario a round, and
 * checks the outcome: a document that would convert without a rate must be refused, and a saved
 * one must hold correctly converted amounts. Each round picks an agenda the firm's books allow, a
 * way of opening it and a rate case, then replaces combinations that do not apply. Source records
 * lose their rate in the database before the firm's bytes are taken for comparison, so that order
 * must hold. Filling, pairing and saving run inside bench.perform, and the checks read what that
 * run left behind.
 */
#include "tools/faults/foreign_documents.h"

#include "core/currency.h"
#include "core/pairing.h"
#include "programy/cashbank/bank_document.h"
#include "programy/cashbank/cash_document.h"
#include "programy/cashbank/row_payment.h"
#include "programy/invoices/issued_invoice.h"
#include "programy/invoices/received_invoice.h"
#include "programy/journals/cash_entry.h"
#include "programy/payments/debt.h"
#include "programy/trade/delivery_note.h"
#include "programy/trade/order.h"
#include "tools/faults/audit.h"

#include <array>

namespace zepo {
namespace {

enum class Books { Both, DoubleEntry, TaxRecords };

// One row of the table of documents to try. The kind is held by reference and compared with the
// kinds:: objects to tell which ways of opening apply.
struct Agenda {
    const char* name;
    const DocumentKind& kind;
    // Builds a fresh document that the caller owns; nothing is loaded into it until nacti is
    // called.
    std::unique_ptr<Document> (*make)(Context&);
    // Defaults to Both, so a table row names its books only when it is limited to one sort of
    // firm.
    Books books = Books::Both;
};

// Gives constructors that need only the context the one signature that Agenda::make can point to.
template <typename T>
std::unique_ptr<Document> plain(Context& context)
{
    return std::make_unique<T>(context);
}

// Debt serves two agendas and is told its kind when constructed, so plain cannot build it.
std::unique_ptr<Document> receivable(Context& context)
{
    return std::make_unique<Debt>(context, kinds::ost_pohledavky);
}

std::unique_ptr<Document> liability(Context& context)
{
    return std::make_unique<Debt>(context, kinds::ost_zavazky);
}

// A firm with double entry can use nine of these rows, all but the cash journal; one on tax
// records can use eight, all but the cash and bank documents.
const Agenda agendas[] = {
    {"issued invoice", kinds::fa_vydane, plain<IssuedInvoice>},
    {"received invoice", kinds::fa_prijate, plain<ReceivedInvoice>},
    {"cash document", kinds::pokladna, plain<CashDocument>, Books::DoubleEntry},
    {"bank document", kinds::banka, plain<BankDocument>, Books::DoubleEntry},
    {"entry of the cash journal", kinds::denik, plain<CashEntry>, Books::TaxRecords},
    {"other receivable", kinds::ost_pohledavky, receivable},
    {"other liability", kinds::ost_zavazky, liability},
    {"delivery note", kinds::dodaci, plain<DeliveryNote>},
    {"order sent", kinds::objednavky, plain<OrderSent>},
    {"order received", kinds::nabidka, plain<OrderReceived>},
};

// tryOne casts a random number from 0 to 5 to this type, so a new enumerator needs that range
// widened as well.
enum class Way { Typed, Copied, FromTemplate, FromOrder, FromStatement, Paying };
enum class RateCase { Declined, Cleared, BeforeTheFirst, Negative, Listed, OfAnotherCurrency, UnitBelowOne };
// Must equal the number of enumerators in RateCase, because tryOne casts round % rateCases to one
// of them: round 9 gives 2, BeforeTheFirst.
constexpr int rateCases = 7;

QString nameOf(Way way)
{
    switch (way) {
    case Way::Typed:
        return "typed";
    case Way::Copied:
        return "copied from one without a rate";
    case Way::FromTemplate:
        return "from a template without a rate";
    case Way::FromOrder:
        return "from an order without a rate";
    case Way::FromStatement:
        return "imported from a statement";
    case Way::Paying:
        return "paying an invoice";
    }
    // Reached only by a value outside the enumerators, which is undefined behaviour in a release
    // build; a new way needs its own case above.
    Q_UNREACHABLE();
}

QString nameOf(RateCase rate)
{
    switch (rate) {
    case RateCase::Declined:
        return "the rate declined";
    case RateCase::Cleared:
        return "the rate cleared";
    case RateCase::BeforeTheFirst:
        return "dated before the first rate";
    case RateCase::Negative:
        return "a negative rate";
    case RateCase::Listed:
        return "the rate of the list or typed";
    case RateCase::OfAnotherCurrency:
        return "the currency changed from one with a rate";
    case RateCase::UnitBelowOne:
        return "a unit below one";
    }
    Q_UNREACHABLE();
}

/// A stored head of the table at random, made as an older version made it: in `mena` without a rate.
/// Nothing where the table holds none.
std::optional<qint64> sourceWithoutRate(ReadingBench& bench, const Table& table, const QString& where,
                                        const QString& mena)
{
    // This writes to the firm's database, so it has to run before tryOne takes the bytes it
    // compares with later.
    Database& db = bench.context.db();
    const qint64 count = db.scalar<qint64>("SELECT count(*) FROM " + table.name() + " WHERE " + where);
    if (count == 0)
        return std::nullopt;
    // The fixed order makes the pick depend only on the random number and the stored keys. The
    // offset runs from 0 to count - 1, so a row is always found once the count is not zero.
    const qint64 key = db.scalar<qint64>("SELECT spojeni FROM " + table.name() + " WHERE " + where
                                             + " ORDER BY spojeni LIMIT 1 OFFSET ?",
                                         bench.random.between(0, int(count) - 1));
    // A zero kurz with one unit in kurzcz is how the missing rate is stored here.
    db.exec("UPDATE " + table.name() + " SET mena = ?, kurz = 0, kurzcz = 1 WHERE spojeni = ?", mena, key);
    return key;
}

bool fits(const Agenda& agenda, const Context& context)
{
    // For an agenda of one sort of books the two comparisons must agree: TaxRecords gives false on
    // the left, which matches a firm where isDoubleEntry is false.
    return agenda.books == Books::Both || (agenda.books == Books::DoubleEntry) == context.isDoubleEntry();
}

// Fills in an amount only where there is none yet, so amounts brought by a copy, a template, an
// order or a pairing are kept. A kind without rows takes it in the head, others in the base of the
// first row.
void enterAmount(Document& document, Random& random)
{
    // Drawn in hundredths: 1 gives 0.01 and 900,000 gives 9,000.00, so the amount is never zero.
    const Money amount = Money(random.between(1, 900'000)) / 100;
    if (!document.kind.rows) {
        if (document.head[f::celkem].isZero())
            document.enter(f::celkem, amount);
    } else if (document.rows.empty() || isBlankRow(document.rows.front())) {
        document.enter(0, f::zaklad, amount);
    }
}

/// A goods card at random, priced into a new row of the document as the user picks it; the row, or none where
/// the document takes no goods or the firm has none.
std::optional<int> takeGoods(Document& document, Random& random)
{
    if (!document.kind.rows || !document.kind.rows->has(f::zbozi))
        return std::nullopt;
    const Records cards = document.db().select(t::zbozi, "NOT uzavreno ORDER BY cislo");
    if (cards.empty())
        return std::nullopt;
    // A blank last row is used up before a new one is appended. The index is returned because
    // tryOne checks the same row again once the rate has been entered.
    const int row = isBlankRow(document.rows.back()) ? int(document.rows.size()) - 1 : document.appendRow();
    document.enter(row, f::zbozi, random.oneOf(cards)[f::cislo_text]);
    return row;
}

/// The price of a card is in the firm's currency: a row that took it while its document had no rate holds no
/// price until the document has one, and then the card's price converted at that rate, never that many of the
/// other currency. What is wrong, or nothing.
QString goodsPriceFault(const Context& context, const DocumentData& document, int at)
{
    const Record& row = document.rows.at(at);
    // A price of zero passes in either state, so without a rate any other price is reported as a
    // fault.
    if (row[f::kusova].isZero())
        return {};
    const Record card = context.db().find(t::zbozi, "cislo = ?", row[f::zbozi]).value();
    const Rate rate = rateOf(context, document.head);
    // lacksRate is asked first, so no conversion is tried while the rate is missing. The price may
    // come from any of three prices on the card and by either way of computing: a card price of
    // 250 at a rate of 25 for one unit must give 250 * 1 / 25 = 10.
    const bool converted =
        !lacksRate(context, document.head)
        && std::ranges::any_of(
            std::array{f::prod_zaklad, f::nakupni_cena, f::posl_porizeni}, [&](const Field<Money>& field) {
                return row[f::kusova] == prepoctiMenu(card[field], Rate(), rate)
                       || row[f::kusova] == Decimal::mulDiv(card[field], rate.kurzcz, rate.kurz);
            });
    return converted
               ? QString()
               : QString(
                     "goods %1 taken without a rate are priced %2 %3, no price of the card at the rate %4")
                     .arg(row[f::zbozi], row[f::kusova].toString(), document.head[f::mena],
                          lacksRate(context, document.head) ? "none" : rate.kurz.toString());
}

/// What a saved document must hold: a rate, and the worth of each row's base by it.
void expectConverted(ReadingBench& bench, const DocumentKind& kind, qint64 key, const QString& label)
{
    // Read back from the database, so the checks concern what was stored and not what the open
    // document still holds.
    const std::optional<DocumentData> stored = loadDocument(bench.context.db(), kind, key);
    expect(stored.has_value(), label + ": saved, and then not found");
    const Record& head = stored->head;
    expect(!convertsWithoutRate(bench.context, head, stored->rows),
           label + ": saved without a rate: kurz " + head[f::kurz].toString());
    // Fails only for a foreign rate above zero whose units are below one, for example 25 for -5
    // units.
    expect(!rateOf(bench.context, head).isForeign() || head.orEmpty(f::kurz) <= 0
               || head.orEmpty(f::kurzcz) >= 1,
           label + ": saved at a rate for " + QString::number(head.orEmpty(f::kurzcz)) + " units");
    // Heads with systemovy set are checked for their rate only, not for the worth of their rows.
    if (head.orEmpty(f::systemovy))
        return;
    const Rate rate = rateOf(bench.context, head);
    for (const Record& row : stored->rows) {
        // Only rows that carry the base in both currencies can be compared.
        if (!row.has(f::zaklad) || !row.has(f::zakladcz))
            continue;
        // Rate() stands for the firm's own currency: a base of 10.00 at 25 for one unit must be
        // stored as 250.00.
        const Money worth = prepoctiMenu(row[f::zaklad], rate, Rate());
        expect(row[f::zakladcz] == worth,
               QString("%1: a base of %2 %3 is worth %4 at the rate %5, not %6")
                   .arg(label, row[f::zaklad].toString(), head[f::mena], row[f::zakladcz].toString(),
                        rate.kurz.toString(), worth.toString()));
    }
}

/// The key of an open invoice at random, as the pairing picker gives it.
std::optional<PairingChoice> openInvoice(ReadingBench& bench)
{
    const DocumentKind& kind = bench.random.chance(50) ? kinds::fa_vydane : kinds::fa_prijate;
    // A balance other than zero marks the invoice as open, negative ones included.
    const Records open = bench.context.db().select(*kind.head, "zustatek <> 0 ORDER BY spojeni");
    if (open.empty())
        return std::nullopt;
    return PairingChoice{PairingKey::of(kind.letter, bench.random.oneOf(open)).text(), {}};
}

/// Pairs the document as its form does, and whether it now pays anything.
bool pay(Document& document, const PairingChoice& choice)
{
    // An entry of the cash journal is paired as a whole through its own dopln. The other paying
    // documents are paired at row 0, after which any paired row counts, since the result may not
    // stay in that row.
    if (auto* entry = dynamic_cast<CashEntry*>(&document)) {
        entry->dopln(choice);
        return entry->isPaired();
    }
    dopln(document, 0, choice);
    return std::ranges::any_of(document.rows, isPaired);
}

void tryOne(ReadingBench& bench, int round)
{
    Context& context = bench.context;
    Database& db = context.db();
    std::vector<const Agenda*> usable;
    for (const Agenda& agenda : agendas) {
        if (fits(agenda, context))
            usable.push_back(&agenda);
    }
    const Agenda& agenda = *bench.random.oneOf(usable);
    const QString mena = bench.random.oneOf(std::array<QString, 3>{"EUR", "USD", "GBP"});
    // Taken in turn and not at random, so seven successive rounds start from each rate case once;
    // the replacements below may still change it.
    RateCase rateCase = RateCase(round % rateCases);
    Way way = Way(bench.random.between(0, 5));
    // Only a received invoice is opened from an order here; other agendas fall back to a copy,
    // which may in turn fall back to typing.
    if (way == Way::FromOrder && agenda.kind != kinds::fa_prijate)
        way = Way::Copied;
    const bool pays =
        agenda.kind == kinds::banka || agenda.kind == kinds::pokladna || agenda.kind == kinds::denik;
    // An invoice is drawn only for agendas that can pay one. Without an open invoice the round
    // becomes a typed document, so paid holds a value whenever way is still Paying.
    const std::optional<PairingChoice> paid = way == Way::Paying && pays ? openInvoice(bench) : std::nullopt;
    if (way == Way::Paying && !paid)
        way = Way::Typed;
    // A statement of an account in another currency; its series gives the currency.
    const QString account =
        db.scalar<QString>("SELECT min(kod) FROM druhdokladu WHERE modul = 'B' AND mena > ''");
    if (way == Way::FromStatement && (agenda.kind != kinds::banka || account.isEmpty()))
        way = Way::Typed;
    // The currency of a cash or bank document is its series', which the user does not type.
    if (rateCase == RateCase::OfAnotherCurrency && (pays || way == Way::FromStatement))
        rateCase = RateCase::Declined;
    // Always differs from mena: GBP stands against EUR, and EUR against USD or GBP.
    const QString other = mena == u"EUR" ? "GBP" : "EUR";

    std::optional<qint64> source;
    OpenMode mode = OpenMode::New;
    if (way == Way::Copied) {
        source = sourceWithoutRate(bench, *agenda.kind.head, "1", mena);
        mode = OpenMode::Copy;
    } else if (way == Way::FromTemplate) {
        source = sourceWithoutRate(bench, t::sablony_m, QString("druh = '%1'").arg(agenda.kind.letter), mena);
        mode = OpenMode::FromTemplate;
    } else if (way == Way::FromOrder) {
        source = sourceWithoutRate(bench, t::objednavky_m, "1", mena);
        mode = OpenMode::FromOrderSent;
    } else if (way == Way::FromStatement) {
        // There is no stored source, but the zero keeps the optional filled so that the fallback
        // below does not turn the import into a typed document.
        source = 0;
        mode = OpenMode::FromStatement;
    }
    // An empty source table leaves nothing to copy, so the document is typed. Paying has no source
    // either, but keeps its way and opens as new.
    if (!source && way != Way::Paying) {
        way = Way::Typed;
        mode = OpenMode::New;
    }
    const QString currency =
        way == Way::FromStatement
            ? db.scalar<QString>("SELECT mena FROM druhdokladu WHERE modul = 'B' AND kod = ?", account)
            : mena;
    const QString label =
        QString("%1 in %2, %3, %4").arg(agenda.name, currency, nameOf(way), nameOf(rateCase));
    // Invalid when the currency has no dated rate; BeforeTheFirst then keeps today's date.
    const QDate firstRate =
        db.scalar<QDate>("SELECT min(datum) FROM kurzy WHERE mena = ? AND datum > ''", currency);
    const std::optional<Record> listed = findRate(db, currency, context.today());
    // Without a listed rate, 25 is typed, so the cases that type a rate still have one to work
    // with.
    const Decimal typedRate = listed ? (*listed)[f::kurz] : Decimal(25);
    // Taken after the source was changed and before the document is opened, so any later
    // difference comes from the trial itself.
    const QByteArray before = bench.firmBytes();

    bench.watch(label, [&] {
        const QDate day = rateCase == RateCase::BeforeTheFirst && firstRate.isValid()
                              ? firstRate.addDays(-bench.random.between(1, 40))
                              : context.today();
        // An imported statement gets its day, series and one line on construction, which is why
        // the date is not entered again below.
        const std::unique_ptr<Document> document =
            way == Way::FromStatement ? std::make_unique<BankDocument>(
                context, Parpole{.datum = day,
                                 .p_v = bench.random.chance(50) ? "P" : "V",
                                 .doklad = account,
                                 .vypis = bench.random.between(1, 999),
                                 .lines = {{.castka = Money(bench.random.between(1, 900'000)) / 100,
                                            .text = "Platba"}}})
                                      : agenda.make(context);
        // Declared outside the run because the steps fill them by reference and the checks after
        // it read them.
        std::optional<Refusal> refusal;
        bool withoutRate = false;
        bool pairedWithoutRate = false;
        QString goodsFault;
        const Verdict verdict = bench.perform([&] {
            document->nacti(mode, source.value_or(0));
            if (rateCase == RateCase::BeforeTheFirst && firstRate.isValid() && way != Way::FromStatement)
                document->enter(document->kind.date, day);
            // Sets 27 for one unit of the other currency and then changes back to mena, so a rate
            // left over from the first currency would show in the saved head.
            if (rateCase == RateCase::OfAnotherCurrency)
                document->enter(f::mena, other).enter(f::kurz, 27).enter(f::kurzcz, 1).enter(f::mena, mena);
            else if (way == Way::Typed || way == Way::Paying)
                document->enter(f::mena, mena);
            if (way != Way::Paying)
                enterAmount(*document, bench.random);
            std::optional<int> goods;
            // Goods are taken only while the rate is missing, since that is the state in which a
            // card's price could be copied unconverted.
            if (lacksRate(context, document->head) && bench.random.chance(50))
                goods = takeGoods(*document, bench.random);
            if (goods)
                goodsFault = goodsPriceFault(context, *document, *goods);
            // The rate comes after the goods, so their price has to follow it. Declined and
            // BeforeTheFirst type nothing here, and UnitBelowOne enters units from -100 to -1.
            if (rateCase == RateCase::Cleared)
                document->enter(f::kurz, typedRate).enter(f::kurz, 0);
            else if (rateCase == RateCase::Negative)
                document->enter(f::kurz, -typedRate);
            else if (rateCase == RateCase::Listed)
                document->enter(f::kurz, typedRate).enter(f::kurzcz, 1);
            else if (rateCase == RateCase::UnitBelowOne)
                document->enter(f::kurz, typedRate).enter(f::kurzcz, -bench.random.between(1, 100));
            // Runs only if the first check found nothing, so an earlier fault is not overwritten,
            // and only if the document has a rate by now.
            if (goods && goodsFault.isEmpty() && !lacksRate(context, document->head))
                goodsFault = goodsPriceFault(context, *document, *goods);
            if (way == Way::Paying) {
                // No amount of the invoice is converted into the payment as if at 1.
                const bool payingLacks = lacksRate(context, document->head);
                // payingLacks is read before pairing, so the result describes the state in which
                // pairing was tried, whatever it then puts in the head.
                pairedWithoutRate = pay(*document, *paid) && payingLacks;
                enterAmount(*document, bench.random);
            }
            // Asked just before the save, as this decides which outcome is demanded: a refusal, or
            // a correctly converted record.
            withoutRate = convertsWithoutRate(context, document->head, document->rows);
            refusal = document->save();
        });
        bench.expectClear(verdict, label);
        expect(goodsFault.isEmpty(), label + ": " + goodsFault);
        expect(!pairedWithoutRate, label + ": paired without its rate, so converted as if at 1");
        if (withoutRate) {
            expect(refusal.has_value(), label + ": saved without a rate");
            // A rate of less than one unit is mended at its unit.
            expect(refusal->field == f::kurz || refusal->field == f::kurzcz,
                   label + ": refused without a rate, but at "
                       + (refusal->field ? refusal->field->name() : "no field") + " first");
            const bool named = std::ranges::any_of(verdict.told, [&](const Message& message) {
                return message.instruction == u"Chybí kurs měny"
                       && message.text.contains("'" + currency + "'");
            });
            expect(named, label + ": the refusal does not name the currency: " + verdict.said());
            // A refused save must leave the firm's bytes as they were before the document was
            // opened.
            bench.expectSameFirm(before, verdict, label);
        } else if (!refusal) {
            expectConverted(bench, agenda.kind, document->key(), label);
            // Nothing was typed after the change: the rate is one that the list gives the currency.
            const Record head = loadDocument(db, agenda.kind, document->key()).value().head;
            // The rate 27 typed for the other currency passes only if the list also holds 27 for
            // the currency of the saved head.
            expect(rateCase != RateCase::OfAnotherCurrency
                       || db.scalar<qint64>("SELECT count(*) FROM kurzy WHERE mena = ? AND kurz = ?",
                                            head[f::mena], head[f::kurz])
                              > 0,
                   label + ": saved at the rate " + head[f::kurz].toString() + " of another currency");
        } else {
            // The document had what it needed to convert but was refused for another reason; that
            // is allowed as long as nothing was written.
            bench.expectSameFirm(before, verdict, label);
        }
    });
}

} // namespace

// Rounds count from 0 on each call, so fewer than seven leave out the last rate cases.
void readForeignDocuments(ReadingBench& bench, int rounds)
{
    for (int round = 0; round < rounds; ++round)
        tryOne(bench, round);
}

} // namespace zepo
