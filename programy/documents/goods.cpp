#include "programy/documents/goods.h"

#include "core/checks.h"
#include "core/currency.h"
#include "core/stock.h"
#include "core/vat.h"
#include "programy/documents/amounts.h"
#include "programy/documents/document_checks.h"
#include "programy/documents/row_vat.h"

#include <algorithm>

namespace zepo {
namespace {

/// The mark of a row that a template kept without a price, since it had no rate: not a rate, so that the
/// first recompute that finds one prices the row.
const QString templateHadNoRate = "bez kursu";

/// Whether the row holds the card's price as the program took it into this document.
bool tookCardsPrice(const Record& row)
{
    return hasCardsPrice(row) && row[f::kurz_ceny] != templateHadNoRate;
}

Decimal takenAsStored(const Document& document, const Record& row, const QString& lokace)
{
    if (row.isNew())
        return 0;
    Decimal taken;
    for (const Record& movement :
         stockMovements(document.context, document.kind, {document.head.storedCopy(), {row.storedCopy()}})) {
        if (movement[f::zbozi] == row[f::zbozi] && movement[f::lokace] == lokace)
            taken -= movement[f::mnozstvi];
    }
    return taken;
}

} // namespace

QString onlyOpenLocation(Database& db)
{
    return db.scalar<QString>("SELECT min(kod) FROM lokace WHERE NOT uzavreno HAVING count(*) = 1");
}

bool hasGoods(const Record& row)
{
    return !row[f::zbozi].isEmpty();
}

bool anyGoods(const DocumentData& document)
{
    return std::ranges::any_of(document.rows, hasGoods);
}

Money roundedPrice(const Document& document, Money price)
{
    return prepoctiMenu(price, Rate(), rateOf(document.context, document.head));
}

Money finePrice(const Document& document, Money price)
{
    const Rate rate = rateOf(document.context, document.head);
    return rate.isForeign() ? Decimal::mulDiv(price, rate.kurzcz, rate.kurz) : price;
}

void sellingPrice(const Document& document, Record& row, const Record& card, const Conversion& convert)
{
    row.set(f::sleva, card[f::nesleva] ? 0 : document.head.orEmpty(f::sleva));
    row.set(f::kusova, convert(document, card[f::prod_zaklad]));
    prepoctiCastky(row, RowChange::Price);
}

void purchasePrice(const Document& document, Record& row, const Record& card, const Conversion& convert)
{
    row.set(f::kusova,
            convert(document, card[card[f::nakupni_cena].isZero() ? f::posl_porizeni : f::nakupni_cena]));
    prepoctiCastky(row, RowChange::Price);
}

void cashPrice(const Document& document, Record& row, const Record& card, const Conversion& convert)
{
    // A price taken while money came in is still the card's once the document pays out, and follows its rate.
    if (isMoneyIn(document.direction()) || tookCardsPrice(row))
        sellingPrice(document, row, card, convert);
}

void takeVatRateOfGoods(const Document& document, Record& row, const Record& card)
{
    row.set(f::dph_proc, document.context.isVatPayer() ? card[f::dph_proc] : 0);
}

void takeVatRatesOfGoods(Document& document)
{
    for (Record& row : document.rows) {
        if (!hasGoods(row))
            continue;
        if (const std::optional<Record> card = document.db().find(t::zbozi, "cislo = ?", row[f::zbozi])) {
            takeVatRateOfGoods(document, row, *card);
            prepoctiCastky(row, RowChange::RateKeepingZaklad, vatMethod(document));
        }
    }
}

namespace {

/// The card's price is in the firm's currency: taken as it is into a row of euros, 600 Kč would be 600 EUR.
void tellPriceAwaitsRate(const Document& document)
{
    document.context.messagebox(
        {.instruction = "Aktualizace kursu měny",
         .text =
             "Nelze přepočítat cenu zboží podle měny. Není zadán kurs měny.\nŘádek zůstane bez ceny; cena "
             "zboží se do něj přepočte, jakmile doklad dostane kurs.",
         .expanded =
             "Kurs měny můžete zadat ručně na stránce Statistika. Zadáte-li do řádku cenu v měně dokladu "
             "sami, zůstane taková, jakou jste zadali.",
         .icon = MessageIcon::Error});
}

/// The rate that a price taken from a card now would be converted by; the waiting of a document in
/// another currency without its rate has its own.
QString rateOfPrice(const Document& document)
{
    const Rate rate = worthRate(document.context, document.head);
    if (!rate.isForeign())
        return "domácí";
    return QString("%1 %2/%3").arg(rate.mena, rate.kurz.toString()).arg(rate.kurzcz);
}

void dropCardsPrice(Record& row)
{
    if (row.has(f::kurz_ceny))
        row.set(f::kurz_ceny, {});
}

enum class Priced {
    No,
    AtRate,
    Waits,
};

/// Prices the row from its card at the document's rate, or leaves it without a price while the document lacks
/// one, and marks it so.
Priced priceFromCard(const Document& document, Record& row, const Record& card, Pricing pricing,
                     const Conversion& convert)
{
    const bool waits = lacksRate(document.context, document.head);
    bool priced = false;
    pricing(document, row, card, [&priced, waits, &convert](const Document& of, Money price) {
        priced = true;
        return waits ? Money() : convert(of, price);
    });
    if (!priced) {
        dropCardsPrice(row);
        return Priced::No;
    }
    row.put(f::kurz_ceny, rateOfPrice(document));
    return waits ? Priced::Waits : Priced::AtRate;
}

/// The rate changed since the row took its card's price: the card's worth is converted again. The row's
/// discount, the partner's or typed, is a share and stays.
Priced repriceFromCard(const Document& document, Record& row, Pricing pricing, const Conversion& convert)
{
    const std::optional<Record> card = document.db().find(t::zbozi, "cislo = ?", row[f::zbozi]);
    if (!card) {
        dropCardsPrice(row);
        return Priced::No;
    }
    const std::optional<Decimal> discount = row.has(f::sleva) ? std::optional(row[f::sleva]) : std::nullopt;
    const Priced priced = priceFromCard(document, row, *card, pricing, convert);
    if (discount && row[f::sleva] != *discount) {
        row.set(f::sleva, *discount);
        prepoctiCastky(row, RowChange::Price);
    }
    return priced;
}

} // namespace

bool hasCardsPrice(const Record& row)
{
    return row.has(f::kurz_ceny) && !row[f::kurz_ceny].isEmpty();
}

void awaitRateOfTemplate(Document& document, const Record& pattern)
{
    if (!document.kind.rows->has(f::zbozi) || !lacksRate(document.context, pattern))
        return;
    for (Record& row : document.rows) {
        if (hasGoods(row) && row[f::kusova].isZero() && row[f::zaklad].isZero())
            row.put(f::kurz_ceny, templateHadNoRate);
    }
}

void followGoods(Document& document, Pricing pricing, Conversion convert, UnpricedRow withVatRate)
{
    document.onRowChange(f::zbozi, [&document, pricing, convert](Record& row) {
        const std::optional<Record> card = document.db().find(t::zbozi, "cislo = ?", row[f::zbozi]);
        if (!card) {
            dropCardsPrice(row);
            return;
        }
        row.set(textField(row), (*card)[f::nazev]);
        if (row.has(f::dph_proc))
            takeVatRateOfGoods(document, row, *card);
        // The price of the goods the row held before is no longer the card's.
        dropCardsPrice(row);
        if (priceFromCard(document, row, *card, pricing, convert) == Priced::Waits)
            tellPriceAwaitsRate(document);
        if (row.has(f::lokace) && row[f::lokace].isEmpty())
            row.set(f::lokace, onlyOpenLocation(document.db()));
    });
    // A price that the user gives is the document's own, in its currency.
    for (const AnyField& typed : Fields{f::kusova, f::zaklad, f::celkem, f::cena})
        document.onRowChange(typed, dropCardsPrice);
    document.onRecompute([&document, pricing, convert] {
        const QString rate = rateOfPrice(document);
        bool waits = false;
        for (Record& row : document.rows) {
            if (!hasCardsPrice(row) || row[f::kurz_ceny] == rate)
                continue;
            const bool hadPrice = !row[f::kusova].isZero();
            if (repriceFromCard(document, row, pricing, convert) == Priced::Waits && hadPrice)
                waits = true;
        }
        if (waits)
            tellPriceAwaitsRate(document);
    });
    // Saved so, the row would keep no price: once stored, nothing tells it from a row given away for nothing.
    document.onSave([&document, withVatRate] {
        if (document.isTemplate() || !lacksRate(document.context, document.head))
            return;
        // The rows keep waiting: a later check may still stop the save, and the rate given then prices them.
        QSet<QString> asked;
        for (int index = 0; index < int(document.rows.size()); ++index) {
            const Record& row = document.rows[index];
            if (!hasCardsPrice(row) || asked.contains(row[f::zbozi]))
                continue;
            const QString waits =
                QString("Řádek %1: zboží %2 je bez ceny, protože doklad nemá kurs měny '%3'.")
                    .arg(index + 1)
                    .arg(row[f::zbozi], document.head[f::mena]);
            // Answered Ano, the save would only stop at the row's VAT, which a row without its price lacks.
            if (withVatRate == UnpricedRow::Refused && hasVatRate(row)) {
                Message refused =
                    inputError(waits, "Řádek se sazbou DPH nelze uložit bez ceny. Kurs měny zadejte "
                                      "na stránce Statistika, nebo zadejte cenu do řádku sami.");
                refused.instruction = "Cena zboží čeká na kurs";
                document.object(refused, row, f::kusova);
            }
            document.object(question("Cena zboží čeká na kurs", waits + "\nChcete doklad přesto uložit ?",
                                     "Po uložení se cena do řádku už sama nepřepočte. Kurs měny zadejte na "
                                     "stránce Statistika, nebo zadejte cenu do řádku sami."),
                            row, f::kusova);
            asked.insert(row[f::zbozi]);
        }
    });
}

void guardLocationCell(Document& document, const Field<QString>& location)
{
    document.allowOrClearCell(location, hasGoods);
    document.requireCell(location);
}

void checkGoods(Document& document, Record& row)
{
    document.require(kontZbozi(document.context, row[f::zbozi]), row, f::zbozi);
}

void checkGoodsInStock(Document& document, Record& row, const QString& lokace, Decimal leaving)
{
    const StockIssue issue{lokace, leaving, takenAsStored(document, row, lokace)};
    document.require(kontZbozi(document.context, row[f::zbozi], issue), row, f::zbozi);
}

void checkSoldGoods(Document& document, Record& row)
{
    if (document.head[f::nezbozi])
        checkGoods(document, row);
    else
        checkGoodsInStock(document, row, row[f::lokace], row[f::mnozstvi]);
}

void checkLocation(Document& document, Record& row, const Field<QString>& location)
{
    if (hasGoods(row))
        document.require(kontLokace(document.context, row[location]), row, location);
    else
        row.set(location, {});
}

void checkSoldRow(Document& document, Record& row)
{
    checkSoldGoods(document, row);
    checkLocation(document, row);
    checkCostCentre(document, row);
    checkJob(document, row);
}

} // namespace zepo
