#pragma once

#include "platform/database.h"
#include "programy/closings/closed_period.h"

namespace zepo {

/// Which documents enter the VAT return. In tax records the first three divide the cash journal.
struct VatSources {
    bool pokladna = true;
    bool banka = true;
    bool interni = true;
    bool prijate = true;
    bool vydane = true;
    bool leasingy = true;
};

/// `TempDph1`: the rows of the period's documents summed by document, VAT code and rate, in the order of date
/// and number. A line has `datum` (the day that decides the period), `doklad`, `cislo`, `modul`, `spojeni`,
/// `lodkazy`, `p_v`, `dph_radek`, `dph_proc`, `zakladcz` and `dphcz`. The amount of an internal row is in
/// `zakladcz`, whatever its code makes of it.
Records vatSourceLines(Database& db, const VatSources& sources, ClosedPeriod period);

} // namespace zepo
