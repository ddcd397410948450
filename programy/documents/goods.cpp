#include "programy/documents/goods.h"

#include "core/checks.h"
#include "core/currency.h"
#include "core/stock.h"
#include "core/vat.h"

#include <algorithm>

namespace zepo {
namespace {

void setPrice(const Document& document, Record& row, Money inFirmCurrency)
{
    row.set(f::kusova, prepoctiMenu(inFirmCurrency, Rate(), rateOf(document.context, document.head)));
    prepoctiCastky(row, RowChange::Price);
}

QString onlyOpenLocation(Database& db)
{
    return db.scalar<QString>("SELECT min(kod) FROM lokace WHERE NOT uzavreno HAVING count(*) = 1");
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

bool hasGoods(const Record& row)
{
    return !row[f::zbozi].isEmpty();
}

bool anyGoods(const DocumentData& document)
{
    return std::ranges::any_of(document.rows, hasGoods);
}

void sellingPrice(Document& document, Record& row, const Record& card)
{
    row.set(f::sleva, card[f::nesleva] ? 0 : document.head.orEmpty(f::sleva));
    setPrice(document, row, card[f::prod_zaklad]);
}

void purchasePrice(Document& document, Record& row, const Record& card)
{
    setPrice(document, row, card[card[f::nakupni_cena].isZero() ? f::posl_porizeni : f::nakupni_cena]);
}

void followGoods(Document& document, Pricing pricing)
{
    document.onRowChange(f::zbozi, [&document, pricing = std::move(pricing)](Record& row) {
        const std::optional<Record> card = document.db().find(t::zbozi, "cislo = ?", row[f::zbozi]);
        if (!card)
            return;
        row.set(textField(row), (*card)[f::nazev]);
        if (row.has(f::dph_proc))
            row.set(f::dph_proc, document.context.isVatPayer() ? (*card)[f::dph_proc] : 0);
        pricing(document, row, *card);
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

} // namespace zepo
