#pragma once

#include "programy/documents/document.h"

// Rows that name a goods card.

namespace zepo {

bool hasGoods(const Record& row);
bool anyGoods(const DocumentData& document);

/// Sets the price of a row from its goods card and works out its amounts.
using Pricing = std::function<void(Document& document, Record& row, const Record& card)>;

/// The card's selling price, with the head's discount unless the card takes none.
void sellingPrice(Document& document, Record& row, const Record& card);
/// The card's purchase price, or else the price of its latest receipt.
void purchasePrice(Document& document, Record& row, const Record& card);

/// Chosen goods give the row their name, VAT rate and price, and the location if only one is open.
void followGoods(Document& document, Pricing pricing);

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

} // namespace zepo
