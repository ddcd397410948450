#pragma once

#include "core/konfig.h"

namespace zepo {

/// The benchmark's books lie between these years, and its clock stands at the end of the last.
inline constexpr int benchFirstYear = 2017;
inline constexpr int benchLastYear = 2026;

inline const QString largeFirmName = "Velká firma s.r.o.";
inline const QString emptyFirmName = "Prázdná firma s.r.o.";

struct BenchSize {
    /// Invoices and bank documents, spread evenly over the years.
    int documents = 100'000;
    int partners = 5'000;
    int goods = 10'000;
};

/// Creates, in `context.pathdata`, a double-entry VAT payer with ten years of trade of that size,
/// saved through the real save code, and a firm of the same kind that holds only what one invoice
/// needs: a customer, a supplier and five goods cards. Reports its progress on standard error.
void createBenchFirms(Context& context, const BenchSize& size);

} // namespace zepo
