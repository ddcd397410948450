#pragma once

#include "platform/record.h"

namespace zepo {

enum class VatMethod {
    Rate,
    /// By rate / (100 + rate) rounded to four places. Only documents that pay out use it, and only
    /// in a firm whose setting `koeficient` is on.
    Coefficient,
};

struct VatTerms {
    /// In per cent.
    qint64 rate = 0;
    /// The VAT is worked out but is no part of the total.
    bool reverseCharge = false;
    VatMethod method = VatMethod::Rate;
};

struct VatAmounts {
    Money zaklad;
    Money dph;
    Money celkem;
};

enum class Given { Zaklad, Celkem };

/// Base, VAT and total from the base or from the total. The VAT is rounded to hellers.
VatAmounts dphCastky(Money amount, Given given, const VatTerms& terms);

/// What the user has changed in a row.
enum class RowChange {
    /// `kusova`, `sleva` or `mnozstvi`.
    Price,
    Zaklad,
    Celkem,
    RateKeepingZaklad,
    RateKeepingCelkem,
};

/// Brings the row's base, VAT and unit price into line with the change, as far as it has those
/// fields; an instalment has them in the firm's currency only. The total is left to `rowTotal`.
void prepoctiCastky(Record& row, RowChange change, VatMethod method = VatMethod::Rate);

/// Base plus VAT, or the base alone under reverse charge.
Money rowTotal(const Record& row);

bool isReverseCharge(const Record& row);

/// A quantity left at 0 means one piece.
inline Decimal quantityOrOne(Decimal mnozstvi)
{
    return mnozstvi.isZero() ? 1 : mnozstvi;
}

} // namespace zepo
