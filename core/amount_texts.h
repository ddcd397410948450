#pragma once

#include "platform/decimal.h"

#include <QString>

namespace zepo {

class Context;

/// "1 234,50 Kč" or "$ 12,00": the amount with its currency's symbol. An empty code is the firm's
/// currency, an empty picture two decimals. Zero is the empty text unless `showZero`.
QString vmene(const Context& context, Money amount, const QString& mena, const QString& picture = {},
              bool showZero = false);

/// "dvanáct 05/100": the whole units in words and the hundredths as a fraction, which a printout follows
/// with the currency: "dvanáct 05/100 Kč".
QString slovy(Money amount);

} // namespace zepo
