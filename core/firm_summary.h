#pragma once

#include "platform/decimal.h"

namespace zepo {

class Context;

/// The open firm's key figures as at today, in its own currency.
struct FirmSummary {
    Money pokladny;
    Money banky;
    Money pohledavky;
    Money zavazky;
    Money zbozi;
    Money majetek;
    Money dkp;
};

FirmSummary firmSummary(const Context& context);

} // namespace zepo
