#include "programy/documents/goods.h"

#include "core/checks.h"
#include "core/currency.h"
#include "core/stock.h"
#include "core/vat.h"
#include "programy/documents/document_checks.h"

#include <algorithm>

namespace zepo {
namespace {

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

namespace {

/// A price in the firm's currency stays one where the document has no rate to convert it by.
Money unconverted(const Document& document, Money price)
{
    document.context.messagebox({.instruction = "Aktualizace kursu měny",
                                 .text = "Nelze přepočítat cenu zboží podle měny. Není zadán kurs měny.",
                                 .expanded = "Kurs měny můžete zadat ručně.",
                                 .icon = MessageIcon::Error});
    return price;
}

} // namespace

Money roundedPrice(const Document& document, Money price)
{
    if (lacksRate(document.context, document.head))
        return unconverted(document, price);
    return prepoctiMenu(price, Rate(), rateOf(document.context, document.head));
}

Money finePrice(const Document& document, Money price)
{
    const Rate rate = rateOf(document.context, document.head);
    if (!rate.isForeign())
        return price;
    if (lacksRate(document.context, document.head))
        return unconverted(document, price);
    return Decimal::mulDiv(price, rate.kurzcz, rate.kurz);
}

void sellingPrice(const Document& document, Record& row, const Record& card, Conversion convert)
{
    row.set(f::sleva, card[f::nesleva] ? 0 : document.head.orEmpty(f::sleva));
    row.set(f::kusova, convert(document, card[f::prod_zaklad]));
    prepoctiCastky(row, RowChange::Price);
}

void purchasePrice(const Document& document, Record& row, const Record& card, Conversion convert)
{
    row.set(f::kusova,
            convert(document, card[card[f::nakupni_cena].isZero() ? f::posl_porizeni : f::nakupni_cena]));
    prepoctiCastky(row, RowChange::Price);
}

void cashPrice(const Document& document, Record& row, const Record& card, Conversion convert)
{
    if (isMoneyIn(document.direction()))
        sellingPrice(document, row, card, convert);
}

void followGoods(Document& document, Pricing pricing, Conversion convert)
{
    document.onRowChange(f::zbozi, [&document, pricing, convert](Record& row) {
        const std::optional<Record> card = document.db().find(t::zbozi, "cislo = ?", row[f::zbozi]);
        if (!card)
            return;
        row.set(textField(row), (*card)[f::nazev]);
        if (row.has(f::dph_proc))
            row.set(f::dph_proc, document.context.isVatPayer() ? (*card)[f::dph_proc] : 0);
        pricing(document, row, *card, convert);
        if (row.has(f::lokace) && row[f::lokace].isEmpty())
            row.set(f::lokace, onlyOpenLocation(document.db()));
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
