#include "programy/payments/payments.h"

#include "programy/payments/parovani.h"

namespace zepo {

void registerPayments(FormRegistry& registry)
{
    registerParovani(registry);
}

} // namespace zepo
