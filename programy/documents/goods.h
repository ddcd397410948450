#pragma once

#include "programy/documents/document.h"

#include <functional>

// Rows that name a goods card.

namespace zepo {

namespace f {
/// On a row whose price the program took from its goods card in this editing, the rate it was converted by;
/// empty on a row whose price was typed or came with the document. Never stored.
inline constexpr Field<QString> kurz_ceny{"kurz_ceny"};
} // namespace f

/// Empty when there is none or several.
QString onlyOpenLocation(Database& db);

bool hasGoods(const Record& row);
bool anyGoods(const DocumentData& document);

/// Turns the price on a goods card into the document's currency. Asked only where the document has its rate.
using Conversion = std::function<Money(const Document& document, Money price)>;

/// Rounded to hellers.
Money roundedPrice(const Document& document, Money price);
/// To four places.
Money finePrice(const Document& document, Money price);

/// Sets the price of a row from its goods card and works out its amounts.
using Pricing = void (*)(const Document& document, Record& row, const Record& card,
                         const Conversion& convert);

/// The card's selling price, with the head's discount unless the card takes none.
void sellingPrice(const Document& document, Record& row, const Record& card, const Conversion& convert);
/// The card's purchase price, or else the price of its latest receipt.
void purchasePrice(const Document& document, Record& row, const Record& card, const Conversion& convert);
/// The selling price when money comes in, and on a row that took it so; what is paid out is left to the user.
void cashPrice(const Document& document, Record& row, const Record& card, const Conversion& convert);

/// The VAT rate of the card's goods, which a payer charges on them; a firm that pays no VAT charges none.
void takeVatRateOfGoods(const Document& document, Record& row, const Record& card);
/// Rows that came without their VAT rate, from a document that keeps none, take that of their goods, with
/// the VAT it gives; a row without goods keeps the rate it came with.
void takeVatRatesOfGoods(Document& document);

/// What the agenda's check makes of a row with a VAT rate and no VAT, such as a row without its price.
enum class UnpricedRow {
    Saved,
    Refused,
};

/// Chosen goods give the row their name, VAT rate and price, and the location if only one is open. The
/// price is the card's, in the firm's currency, and the row is marked so (`kurz_ceny`): whenever the
/// document's currency or rate changes, it is converted from the card again, while a price that the user
/// types keeps its number. In a document of another currency that has no rate yet the row stays without a
/// price, and the user is told: the card's price comes converted once the document has its rate. A row still
/// waiting at the save is asked about, or refused where the agenda refuses it for its VAT rate anyway.
void followGoods(Document& document, Pricing pricing, Conversion convert = roundedPrice,
                 UnpricedRow withVatRate = UnpricedRow::Saved);

/// Whether the row's price is its card's, as the program took it.
bool hasCardsPrice(const Record& row);

/// Rows of goods that a template in another currency kept without a price, since it had no rate, wait for the
/// rate of the document made from it, as the template's message promised.
void awaitRateOfTemplate(Document& document, const Record& pattern);

/// A row with goods needs a location; in any other the cell is emptied and skipped.
void guardLocationCell(Document& document, const Field<QString>& location = f::lokace);

/// Refuses an unknown card and asks about a closed one.
void checkGoods(Document& document, Record& row);
/// Also asks when the location does not hold the quantity `leaving` it. What this very row has taken
/// of the same goods from there, as it is stored, counts as given back.
void checkGoodsInStock(Document& document, Record& row, const QString& lokace, Decimal leaving);
/// The row's quantity from its location, or the card alone when the document moves no stock.
void checkSoldGoods(Document& document, Record& row);
/// A row with goods needs a valid location; any other loses it.
void checkLocation(Document& document, Record& row, const Field<QString>& location = f::lokace);
/// A row of a sale, on an invoice or a delivery note: its goods from their location, then its cost
/// centre and job.
void checkSoldRow(Document& document, Record& row);

} // namespace zepo
