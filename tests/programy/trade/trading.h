#pragma once

#include "core/stock.h"
#include "tests/programy/invoices/invoicing.h"
#include "tests/support/books.h"

namespace zepo::trading {

using namespace invoicing;

/// The partners and goods of the invoices' tests, with ten chairs in stock that Novák supplies.
inline void addStock(Context& context)
{
    addCodeLists(context.db());
    context.db().exec("UPDATE zbozi SET dodavatel = ? WHERE cislo = 'ZIDLE'", novak);
    storeDocument(
        context, kinds::zbpol,
        make(kinds::zbpol, "doklad=SK|datum=2026-01-02", {"id=1|zbozi=ZIDLE|lokace=HL|mnozstvi=10"}),
        Logged::No);
}

inline Decimal chairs(Database& db)
{
    return stockAt(db, "ZIDLE", "HL");
}

/// A new document for Novák with so many chairs in its first row.
inline void beginWithChairs(Document& document, Decimal quantity)
{
    document.nacti(OpenMode::New);
    document.enter(document.partnerField(), novak)
        .enter(0, f::zbozi, "ZIDLE")
        .enter(0, f::mnozstvi, quantity);
}

} // namespace zepo::trading
