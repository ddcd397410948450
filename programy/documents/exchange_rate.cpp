#include "programy/documents/exchange_rate.h"

#include "core/pairing.h"
#include "core/payable.h"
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

/// The key of the first document that the document pays, whose amounts it took converted into its currency.
QString firstPaid(const Document& document)
{
    const auto pays = [&document](const Record& paying) {
        return paying.has(f::parovano) && findPaid(document.db(), paying[f::parovano]).has_value();
    };
    if (pays(document.head))
        return document.head[f::parovano];
    const auto row = std::ranges::find_if(document.rows, pays);
    return row == document.rows.end() ? QString() : (*row)[f::parovano];
}

/// A payment's amounts are of its currency: under a series of another they would count as that many of it.
bool mayTakeCurrencyOf(Document& document, const Record& series)
{
    const Context& context = document.context;
    const QString was = currencyOrFirms(context, document.previous().orEmpty(f::mena));
    const QString is = currencyOrFirms(context, series[f::mena]);
    const QString paid = series.isNew() || was == is ? QString() : firstPaid(document);
    if (paid.isEmpty())
        return true;
    document.context.messagebox(inputError(
        "Doklad hradí jiný doklad, nelze zvolit číselnou řadu v jiné měně.",
        QString("Částky úhrady jsou v měně '%1' a v řadě '%2' by se z nich stal stejný počet '%3'. Napřed "
                "zrušte úhradu, nebo zvolte řadu v měně '%1'.")
            .arg(was, series[f::kod], is),
        "Doklad " + shownPairedDocument(paid)));
    return false;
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
        const Record series = seriesOf(document);
        if (!mayTakeCurrencyOf(document, series)) {
            document.head.set(f::doklad, document.previous()[f::doklad]);
            return;
        }
        document.head.copy(series, {f::mena});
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
