#pragma once

#include "core/context.h"

// A goods card has its selling price without VAT (`prod_zaklad`) and with it (`prod_cena`).

namespace zepo {

Money netPrice(Money gross, qint64 rate);
Money grossPrice(Money net, qint64 rate, int decimals = 2);

/// Works out the price with VAT.
void followNetPrice(Record& card);
/// Works out the price without VAT.
void followGrossPrice(Record& card);
/// What a firm that pays no VAT stores: the rate 0 and equal prices.
void makeVatFree(Record& card);

enum class KeptPrice { Gross = 1, Net = 2 };

/// Gives every card of one rate another.
void changeVatRate(Database& db, qint64 from, qint64 to, KeptPrice kept);

} // namespace zepo
