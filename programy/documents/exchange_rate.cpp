#include "programy/documents/exchange_rate.h"

namespace zepo {

const Fields currencyFields{f::mena, f::kurz, f::kurzcz};

void updateRate(Document& document, Quiet quiet)
{
    aktualizujKurz(document.context, document.head, document.date(), quiet);
}

void followCurrency(Document& document)
{
    document.onChange(f::mena, [&document] { updateRate(document); });
}

void followDateWithRate(Document& document)
{
    document.onChange(document.kind.date, [&document] {
        if (document.date().isValid())
            updateRate(document);
    });
}

} // namespace zepo
