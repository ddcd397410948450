#include "programy/documents/exchange_rate.h"

#include "programy/documents/series.h"

namespace zepo {
namespace {

/// The rate that the head held for its currency before a change is no rate of another: left, it would
/// convert forints at the price of a euro wherever the list has none to replace it, or the user declines it.
void dropRateOfAnotherCurrency(Document& document)
{
    const Record& before = document.previous();
    if (document.head.has(f::kurz) && rateOf(document.context, before).isForeign()
        && before.orEmpty(f::mena) != document.head.orEmpty(f::mena))
        document.head.set(f::kurz, 0).set(f::kurzcz, 0);
}

} // namespace

const Fields currencyFields{f::mena, f::kurz, f::kurzcz};

void updateRate(Document& document, Quiet quiet)
{
    aktualizujKurz(document.context, document.head, document.date(), quiet);
}

void followCurrency(Document& document)
{
    document.onChange(f::mena, [&document] {
        dropRateOfAnotherCurrency(document);
        updateRate(document);
    });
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
        dropRateOfAnotherCurrency(document);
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
