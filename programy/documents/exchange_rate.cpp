#include "programy/documents/exchange_rate.h"

#include "programy/documents/series.h"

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

void followSeriesCurrency(Document& document)
{
    document.onChange(f::doklad, [&document] {
        document.head.copy(seriesOf(document), {f::mena});
        updateRate(document);
    });
}

void takeSeriesCurrency(Document& document, Quiet quiet)
{
    const Record series = seriesOf(document);
    if (series.isNew())
        return;
    document.head.copy(series, {f::mena});
    updateRate(document, quiet);
}

} // namespace zepo
